#pragma once
// The store and advertising identifiers, read from the run's settings each time they are asked for,
// so a settings override in the player's folder takes effect without a rebuild.
#include <string>

namespace fd {

struct AdIds {
    // The game's own store identifier.
    static const std::string& GAME_BUNDLE_ID();
    // Given to the advertising service when it starts.
    static const std::string& AD_APP_ID();
    // The ad unit of the rewarded video.
    static const std::string& AD_REWARDEDVIDEO_ID();
};

}  // namespace fd
