#include "platform/ads/ad_service.h"

#include <algorithm>

namespace fd {

AdSubscription RewardedVideo::onRewarded(RewardedHandler handler) {
    rewarded_.push_back({next_, std::move(handler)});
    return next_++;
}

AdSubscription RewardedVideo::onClosed(ClosedHandler handler) {
    closed_.push_back({next_, std::move(handler)});
    return next_++;
}

void RewardedVideo::unsubscribe(AdSubscription subscription) {
    std::erase_if(rewarded_, [&](const Rewarded& r) { return r.id == subscription; });
    std::erase_if(closed_, [&](const Closed& c) { return c.id == subscription; });
}

// Handlers are copied first: one may subscribe or unsubscribe while the event is going round.
// One that was unsubscribed by an earlier handler of the same event is still skipped.
void RewardedVideo::raiseRewarded(const AdReward& reward) {
    auto handlers = rewarded_;
    for (auto& h : handlers) {
        bool still =
            std::any_of(rewarded_.begin(), rewarded_.end(), [&](const Rewarded& r) { return r.id == h.id; });
        if (still && h.handler) h.handler(reward);
    }
}

void RewardedVideo::raiseClosed() {
    auto handlers = closed_;
    for (auto& h : handlers) {
        bool still =
            std::any_of(closed_.begin(), closed_.end(), [&](const Closed& c) { return c.id == h.id; });
        if (still && h.handler) h.handler();
    }
}

}  // namespace fd
