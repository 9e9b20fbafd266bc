#pragma once
// An advertising service that serves pretend rewarded videos, for desktop and headless runs.
//
// How to use:
//   SimulatedAdService ads({.loadSeconds = 1.0f, .fill = true, .headless = false});
//   ... use it through AdService (ad_service.h) ...
//   if (ads.isShowing()) drawCountdown(ads.secondsLeft());   // in the window
//   ads.close();   // the overlay's close button: closed without a reward
//
// A load fills after loadSeconds of update() time, or fails for good with fill off. Shown headless,
// a video completes at once: rewarded and closed come on the next update(). In the window it runs
// videoSeconds of countdown first.
#include <string>

#include "platform/ads/ad_service.h"

namespace fd {

struct SimulatedAdSettings {
    float loadSeconds = 1.0f;
    bool fill = true;
    bool headless = true;
    float videoSeconds = 5.0f;
    std::string rewardType = "coins";
    double rewardAmount = 100;
};

class SimulatedAdService : public AdService {
public:
    explicit SimulatedAdService(const SimulatedAdSettings& settings = {});

    void initialise(std::string_view appId) override;
    bool isInitialised() const override { return !appId_.empty(); }
    RewardedVideo& rewardedVideo() override { return video_; }
    void update(float dt) override;
    bool isShowing() const override { return video_.showing; }
    float secondsLeft() const override { return video_.showing ? video_.left : 0.0f; }

    // Ends the video on screen before its end.
    void close();
    SimulatedAdSettings& settings() { return video_.settings; }
    const std::string& appId() const { return appId_; }
    // The unit the last load asked for.
    const std::string& unitId() const { return video_.unitId; }

private:
    enum class Pending { None, Completed, ClosedEarly };

    struct Video : RewardedVideo {
        SimulatedAdService* service = nullptr;
        SimulatedAdSettings settings;
        std::string unitId;
        AdLoadState state = AdLoadState::Idle;
        float loading = 0;
        bool showing = false;
        float left = 0;
        Pending pending = Pending::None;

        void load(const AdRequest& request, std::string_view unit) override;
        bool isLoaded() const override { return state == AdLoadState::Loaded; }
        AdLoadState loadState() const override { return state; }
        void show() override;
        void deliver();
    };

    std::string appId_;
    Video video_;
};

}  // namespace fd
