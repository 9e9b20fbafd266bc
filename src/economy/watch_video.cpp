#include "economy/watch_video.h"

#include "economy/ad_manager.h"
#include "economy/rewarded_video_listener.h"

namespace fd {

void WatchVideo::describe(Schema<WatchVideo>& s) {
    s.op("WatchVideoClicked", &WatchVideo::WatchVideoClicked)
        .op("IfVideoWatched", &WatchVideo::IfVideoWatched)
        .op("IfVideoNotWatched", &WatchVideo::IfVideoNotWatched);
}

void WatchVideo::started() {
    instance = this;
}

void WatchVideo::WatchVideoClicked() {
    // The outcome belongs to the screen that asked, not to whichever screen started last.
    if (Ref<WatchVideo> self(this); self) instance = self;
    // A scene entered without passing a menu has no manager: nothing could be shown.
    if (AdManager* manager = AdManager::instance.get())
        manager->ShowRewardedAd();
    else
        IfVideoNotWatched();
}

void WatchVideo::IfVideoWatched() {
    if (auto* screen = object().get<RewardedVideoListener>()) screen->videoWatched();
}

void WatchVideo::IfVideoNotWatched() {
    if (auto* screen = object().get<RewardedVideoListener>()) screen->videoNotWatched();
}

}  // namespace fd
