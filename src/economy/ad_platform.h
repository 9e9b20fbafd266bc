#pragma once
// The advertising service of a world. Until a real provider exists this is the local simulated one,
// set up from the settings (fill delay, never fill). It is ticked in the frame's service step, so
// every "rewarded" and "closed" event reaches the game on the frame loop, between the per-frame
// calls and the timed sequences, and never from another thread.
#include "platform/ads/simulated_ad_service.h"
#include "platform/core/service.h"

namespace fd {

class AdPlatform : public Service {
public:
    explicit AdPlatform(const SimulatedAdSettings& settings);

    AdService& service() { return ads_; }
    SimulatedAdService& simulated() { return ads_; }
    void frameUpdate(World& world, float dt) override;

    // The world's platform, created on first use from the run's settings.
    static AdPlatform& of(World& world);
    // What the run's settings ask of the local provider; headless runs show videos at once.
    static SimulatedAdSettings settingsForRun();

private:
    SimulatedAdService ads_;
};

}  // namespace fd
