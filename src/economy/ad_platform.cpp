#include "economy/ad_platform.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"

namespace fd {

AdPlatform::AdPlatform(const SimulatedAdSettings& settings) : ads_(settings) {}

void AdPlatform::frameUpdate(World& world, float) {
    // Videos and their loading run in real time: a frozen game still watches its video.
    ads_.update(world.time().unscaledDeltaTime);
}

AdPlatform& AdPlatform::of(World& world) {
    if (auto* p = world.service<AdPlatform>()) return *p;
    return world.addService(std::make_unique<AdPlatform>(settingsForRun()));
}

SimulatedAdSettings AdPlatform::settingsForRun() {
    SimulatedAdSettings s;
    s.loadSeconds = settings().adFillDelaySeconds;
    s.fill = !settings().adNeverFill;
    Runtime* run = Runtime::current();
    s.headless = run ? run->options().headless : true;
    return s;
}

}  // namespace fd
