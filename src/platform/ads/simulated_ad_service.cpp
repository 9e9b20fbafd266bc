/*
 * Plays pretend rewarded videos as a small state machine that update() advances. A load goes from
 * Loading to Loaded or Failed, show() uses up the loaded video, and the end of a video is only
 * noted in `pending`. deliver(), the last step of update(), turns that note into events, so
 * load(), show() and close() raise none themselves.
 */
#include "platform/ads/simulated_ad_service.h"

#include <algorithm>

#include "platform/core/log.h"

namespace fd {

SimulatedAdService::SimulatedAdService(const SimulatedAdSettings& settings) {
    video_.service = this;
    video_.settings = settings;
}

void SimulatedAdService::initialise(std::string_view appId) {
    if (appId.empty()) {
        log::warning("ads: initialised without an application id; videos will not load");
        return;
    }
    appId_ = std::string(appId);
    log::info("ads: initialised for " + appId_);
}

void SimulatedAdService::Video::load(const AdRequest&, std::string_view unit) {
    // A request while a video is loading or ready is dropped, so the wait does not start over.
    // From Idle or Failed a new load begins.
    if (state == AdLoadState::Loading || state == AdLoadState::Loaded) return;
    unitId = std::string(unit);
    if (!service->isInitialised() || unit.empty()) {
        log::warning(unit.empty() ? "ads: a rewarded video was asked for without a unit id"
                                  : "ads: a rewarded video was asked for before the service was initialised");
        state = AdLoadState::Failed;
        return;
    }
    state = AdLoadState::Loading;
    loading = 0;
}

void SimulatedAdService::Video::show() {
    if (state != AdLoadState::Loaded || showing) {
        log::warning("ads: show() with no rewarded video loaded");
        return;
    }
    // Idle from here on, so the next video can already load while this one is on screen.
    state = AdLoadState::Idle;
    if (settings.headless) {
        pending = Pending::Completed;
        return;
    }
    showing = true;
    left = settings.videoSeconds > 0 ? settings.videoSeconds : 0.0f;  // NaN too
}

void SimulatedAdService::close() {
    if (!video_.showing) return;
    video_.showing = false;
    video_.pending = Pending::ClosedEarly;
}

void SimulatedAdService::update(float dt) {
    // A negative or NaN step counts as no time; otherwise it would run the timers backwards or
    // spoil them for good.
    if (!(dt >= 0)) dt = 0;
    Video& v = video_;
    if (v.state == AdLoadState::Loading) {
        v.loading += dt;
        // With loadSeconds 1 and steps of 0.4 the sum goes 0.4, 0.8, 1.2, so the third update
        // settles the load.
        if (!(v.loading < v.settings.loadSeconds)) {  // a delay that is not a number fills at once
            v.state = v.settings.fill ? AdLoadState::Loaded : AdLoadState::Failed;
            if (!v.settings.fill) log::info("ads: no rewarded video to fill unit " + v.unitId);
        }
    }
    if (v.showing) {
        v.left -= dt;
        if (v.left <= 0) {
            v.showing = false;
            v.pending = Pending::Completed;
        }
    }
    v.deliver();
}

void SimulatedAdService::Video::deliver() {
    Pending what = pending;
    // Cleared before the events go out: a handler may call show(), which when headless sets
    // `pending` again, and that result must survive until the next update().
    pending = Pending::None;
    if (what == Pending::Completed) raiseRewarded({settings.rewardType, settings.rewardAmount});
    if (what != Pending::None) raiseClosed();
}

}  // namespace fd
