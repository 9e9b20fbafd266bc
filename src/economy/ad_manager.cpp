/*
 * Keeps a rewarded video in a loop of load, show and reload. started() initialises the service,
 * requests the first video and subscribes; ShowRewardedAd() plays a loaded one, and the close
 * event requests the next. Rewards and refusals both go to the current WatchVideo, which passes
 * for the screen that asked.
 */
#include "economy/ad_manager.h"

#include "economy/ad_ids.h"
#include "economy/ad_platform.h"
#include "economy/store_links.h"
#include "economy/watch_video.h"
#include "platform/core/helpers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

void AdManager::describe(Schema<AdManager>& s) {
    s.op("ShowRewardedAd", &AdManager::ShowRewardedAd)
        .op("RequestRewardBasedVideo", &AdManager::RequestRewardBasedVideo)
        .op("HandleRewardBasedVideoClosed", &AdManager::HandleRewardBasedVideoClosed)
        .op("RateUs", &AdManager::RateUs)
        .op("MoreGames", &AdManager::MoreGames);
}

void AdManager::created() {
    claimOncePerRun(*this, instance);
}

void AdManager::started() {
    AdService& ads = AdPlatform::of(world()).service();
    ads.initialise(AdIds::AD_APP_ID());
    // The request comes before the subscriptions because it sets rewardBasedVideo, which is null
    // until then.
    RequestRewardBasedVideo();
    // The handlers find the manager by its handle: an event after its removal reaches nothing.
    Ref<AdManager> self(this);
    closed_ = rewardBasedVideo->onClosed([self] {
        if (AdManager* m = self.get()) m->HandleRewardBasedVideoClosed();
    });
    rewarded_ = rewardBasedVideo->onRewarded([self](const AdReward& reward) {
        if (AdManager* m = self.get()) m->HandleRewardBasedVideoRewarded(reward);
    });
}

void AdManager::removed() {
    // Still null when the manager goes before started() has run; then there are no subscriptions
    // to end.
    if (rewardBasedVideo) {
        rewardBasedVideo->unsubscribe(closed_);
        rewardBasedVideo->unsubscribe(rewarded_);
    }
    // Only the manager held in `instance` clears it, so the removal of a duplicate leaves the
    // first one reachable.
    if (instance.get() == this) instance = Ref<AdManager>();
}

void AdManager::RequestRewardBasedVideo() {
    AdService& ads = AdPlatform::of(world()).service();
    rewardBasedVideo = &ads.rewardedVideo();
    rewardBasedVideo->load(ads.buildRequest(), AdIds::AD_REWARDEDVIDEO_ID());
}

void AdManager::ShowRewardedAd() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    // With no video loaded the screen hears of it at once, in the same call.
    if (WatchVideo* w = WatchVideo::instance.get()) w->IfVideoNotWatched();
}

void AdManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    log::info("economy: HandleRewardBasedVideoRewarded event received for " +
              detail::formatFloat(float(reward.amount)) + " " + reward.type);
    // No screen may have asked (the manager outlives every screen); then nobody is owed anything.
    if (WatchVideo* w = WatchVideo::instance.get()) w->IfVideoWatched();
}

void AdManager::HandleRewardBasedVideoClosed() {
    // Runs on each close, with or without a reward, so that a later press can find a video ready.
    RequestRewardBasedVideo();
}

void AdManager::RateUs() {
    openStorePageLink(AdIds::GAME_BUNDLE_ID());
}

void AdManager::MoreGames() {
    openPublisherLink(settings().publisherName);
}

}  // namespace fd
