/*
 * Hands out references to strings held by the run's settings, so nothing is copied on the way.
 */
#include "economy/ad_ids.h"

#include "platform/runtime/services.h"

namespace fd {

const std::string& AdIds::GAME_BUNDLE_ID() {
    return settings().storeId;
}

const std::string& AdIds::AD_APP_ID() {
    return settings().adAppId;
}

const std::string& AdIds::AD_REWARDEDVIDEO_ID() {
    return settings().adRewardedVideoId;
}

}  // namespace fd
