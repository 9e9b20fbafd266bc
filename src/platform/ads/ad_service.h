#pragma once
// Rewarded video advertising: the interface the game's advertising manager talks to.
//
// How to use:
//   service.initialise(appId);
//   RewardedVideo& video = service.rewardedVideo();          // one shared handle
//   video.onRewarded([](const AdReward& r) { ... r.type, r.amount ... });
//   video.onClosed([&] { video.load(service.buildRequest(), unitId); });   // load the next one
//   video.load(service.buildRequest(), unitId);
//   ...
//   if (video.isLoaded()) video.show();
//   service.update(realDt);   // every frame, unscaled time: events are raised from here only
//
// A video watched to the end raises "rewarded" and then "closed"; one closed early raises only
// "closed". Events never arrive from another thread or from inside load() or show(): they wait
// for the next update(). A handler may load, show or unsubscribe freely.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

struct AdRequest {
    std::vector<std::string> keywords{};
};

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdLoadState { Idle, Loading, Loaded, Failed };

using AdSubscription = uint64_t;

class RewardedVideo {
public:
    using RewardedHandler = std::function<void(const AdReward&)>;
    using ClosedHandler = std::function<void()>;

    virtual ~RewardedVideo() = default;

    virtual void load(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual AdLoadState loadState() const = 0;
    // Does nothing (logged) when no video is loaded.
    virtual void show() = 0;

    AdSubscription onRewarded(RewardedHandler handler);
    AdSubscription onClosed(ClosedHandler handler);
    void unsubscribe(AdSubscription subscription);

protected:
    // For providers, from their update() only.
    void raiseRewarded(const AdReward& reward);
    void raiseClosed();

private:
    struct Rewarded {
        AdSubscription id;
        RewardedHandler handler;
    };
    struct Closed {
        AdSubscription id;
        ClosedHandler handler;
    };
    std::vector<Rewarded> rewarded_;
    std::vector<Closed> closed_;
    AdSubscription next_ = 1;
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual void initialise(std::string_view appId) = 0;
    virtual bool isInitialised() const = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
    AdRequest buildRequest() const { return {}; }
    virtual void update(float dt) = 0;

    // A video on screen, for the renderer's full-screen overlay.
    virtual bool isShowing() const = 0;
    virtual float secondsLeft() const = 0;
};

}  // namespace fd
