#pragma once
// The one advertising manager of the run: keeps one rewarded video loaded and shows it on request,
// and opens the game's store page and the publisher's list. Created by the first scene that holds
// one and kept across scene loads; a copy in a later scene removes itself.
//
// The service raises its events from its per-frame tick (AdPlatform), so the handlers below run on
// the frame loop and may touch panels and the wallet directly.
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/reflect.h"

namespace fd {

class AdManager : public Behaviour {
public:
    static inline Ref<AdManager> instance;
    // The service's rewarded-video object, taken again on every load request.
    RewardedVideo* rewardBasedVideo = nullptr;

    static void describe(Schema<AdManager>& s);

    void ShowRewardedAd();
    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void RateUs();
    void MoreGames();

    void created() override;
    void started() override;
    void removed() override;

private:
    AdSubscription closed_ = 0;
    AdSubscription rewarded_ = 0;
};

}  // namespace fd
