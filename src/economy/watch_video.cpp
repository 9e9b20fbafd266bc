#include "economy/watch_video.h"

#include "economy/ad_manager.h"
#include "economy/in_app_purchase.h"

namespace fd {

FD_COMPONENT(WatchVideo);

void WatchVideo::describe(Schema<WatchVideo>& s) {
    s.op("WatchVideoClicked", &WatchVideo::WatchVideoClicked)
        .op("IfVideoWatched", &WatchVideo::IfVideoWatched)
        .op("IfVideoNotWatched", &WatchVideo::IfVideoNotWatched);
}

void WatchVideo::started() {
    instance = this;
}

void WatchVideo::WatchVideoClicked() {
    // A scene entered without passing a menu has no manager: nothing could be shown.
    if (AdManager* manager = AdManager::instance.get())
        manager->ShowRewardedAd();
    else
        IfVideoNotWatched();
}

void WatchVideo::IfVideoWatched() {
    if (auto* shop = object().get<InAppPurchase>()) shop->WatchVideoDone();
}

void WatchVideo::IfVideoNotWatched() {
    if (auto* shop = object().get<InAppPurchase>()) shop->NoVideoPopUp();
}

}  // namespace fd
