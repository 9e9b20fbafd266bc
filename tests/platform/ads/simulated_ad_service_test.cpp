/*
 * Feeds a simulated rewarded-video service its time by hand and checks what it reports, and when.
 * Time passes only through update(): a load is settled as loaded or failed during an update,
 * show() uses up the loaded video, and the reward and the closing reach their handlers in a later
 * update. Harness does the setup in the order the service is used, from initialise() through the
 * handlers to load(), and keeps the events as text so that their order can be compared. Tests that
 * need other handlers or ids build the service themselves.
 */
#include "platform/ads/simulated_ad_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Wires a service the way the game's advertising manager does and writes down every event.
struct Harness {
    SimulatedAdService ads;
    std::vector<std::string> events;

    // The handlers capture this, so a Harness must stay where it was built: a copied handler would
    // still write into the first object's events. They are registered before load(), so no event
    // of the first video can be missed.
    explicit Harness(SimulatedAdSettings settings) : ads(settings) {
        log::setEcho(false);
        ads.initialise("app-1");
        RewardedVideo& video = ads.rewardedVideo();
        video.onRewarded([this](const AdReward& r) {
            events.push_back("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        video.onClosed([this] { events.push_back("closed"); });
        video.load(ads.buildRequest(), "unit-1");
    }
    // Steps whole frames until their sum reaches the wanted time, so it can overshoot by about a
    // frame; run(0.9f) makes about 54 updates. Keep checks a few frames away from a deadline.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) ads.update(kFrame);
    }
};

TEST(SimulatedAds, FillsAfterTheDelayThenHeadlessShowCompletesOnTheNextUpdate) {
    Harness h({.loadSeconds = 1.0f, .rewardType = "coins", .rewardAmount = 100});
    EXPECT_EQ(h.ads.unitId(), "unit-1");
    h.run(0.9f);
    EXPECT_FALSE(h.ads.rewardedVideo().isLoaded());
    EXPECT_EQ(h.ads.rewardedVideo().loadState(), AdLoadState::Loading);
    h.run(0.2f);
    ASSERT_TRUE(h.ads.rewardedVideo().isLoaded());

    h.ads.rewardedVideo().show();
    EXPECT_TRUE(h.events.empty()) << "nothing may arrive from inside show()";
    EXPECT_FALSE(h.ads.rewardedVideo().isLoaded()) << "a shown video is used up";
    // Zero seconds are enough: a headless show waits for the next update, not for time to pass.
    h.ads.update(0.0f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"rewarded coins 100", "closed"}));
    h.ads.update(kFrame);
    EXPECT_EQ(h.events.size(), 2u) << "each event comes once";
}

TEST(SimulatedAds, NoFillFailsForGoodAndShowDoesNothing) {
    Harness h({.loadSeconds = 0.5f, .fill = false});
    h.run(2.0f);
    EXPECT_EQ(h.ads.rewardedVideo().loadState(), AdLoadState::Failed);
    EXPECT_FALSE(h.ads.rewardedVideo().isLoaded());
    h.ads.rewardedVideo().show();
    // Far longer than the load delay, so a late retry or a stray event from the ignored show()
    // would turn up here.
    h.run(10.0f);
    EXPECT_TRUE(h.events.empty());
    EXPECT_FALSE(h.ads.isShowing());
}

TEST(SimulatedAds, WindowedVideoCountsDownBeforeRewarding) {
    Harness h({.loadSeconds = 0.0f, .headless = false, .videoSeconds = 3.0f});
    // Even a delay of zero needs one update before the video counts as loaded.
    h.ads.update(kFrame);
    ASSERT_TRUE(h.ads.rewardedVideo().isLoaded());
    h.ads.rewardedVideo().show();
    EXPECT_TRUE(h.ads.isShowing());
    EXPECT_FLOAT_EQ(h.ads.secondsLeft(), 3.0f);
    h.run(2.0f);
    EXPECT_TRUE(h.ads.isShowing());
    // After 2 of the 3 seconds about 1 is left; the 0.05 of tolerance is three frames, for the
    // rounding in run().
    EXPECT_NEAR(h.ads.secondsLeft(), 1.0f, 0.05f);
    EXPECT_TRUE(h.events.empty());
    h.run(1.1f);
    EXPECT_FALSE(h.ads.isShowing());
    // Compared exactly: 3.1 seconds have been fed to a 3 second video, and the remainder must stop
    // at zero instead of going negative.
    EXPECT_EQ(h.ads.secondsLeft(), 0.0f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"rewarded coins 100", "closed"}));
}

TEST(SimulatedAds, ClosedEarlyRaisesOnlyClosed) {
    Harness h({.loadSeconds = 0.0f, .headless = false});
    h.ads.update(kFrame);
    h.ads.rewardedVideo().show();
    h.run(1.0f);
    h.ads.close();
    EXPECT_FALSE(h.ads.isShowing());
    EXPECT_TRUE(h.events.empty());
    // close() only marks the end; like show(), it leaves the handler call to the next update.
    h.ads.update(kFrame);
    EXPECT_EQ(h.events, (std::vector<std::string>{"closed"}));
}

TEST(SimulatedAds, ClosedHandlerLoadsTheNextVideo) {
    // The advertising manager reloads on every close; the next video fills a delay later.
    SimulatedAdService ads({.loadSeconds = 1.0f});
    ads.initialise("app-1");
    RewardedVideo& video = ads.rewardedVideo();
    int rewards = 0;
    video.onRewarded([&](const AdReward&) { ++rewards; });
    // This runs inside update(), so the service has to accept a new load() while it is still
    // delivering the old video's events.
    video.onClosed([&] { video.load(ads.buildRequest(), "unit-1"); });
    video.load(ads.buildRequest(), "unit-1");
    for (int round = 0; round < 3; ++round) {
        // 61 frames make about 1.017 seconds; the extra frame keeps rounding in the sum from
        // leaving the 1 second load just short.
        for (int i = 0; i < 61; ++i) ads.update(kFrame);
        ASSERT_TRUE(video.isLoaded()) << round;
        video.show();
        ads.update(kFrame);
        EXPECT_FALSE(video.isLoaded()) << "still loading the next one";
        EXPECT_EQ(video.loadState(), AdLoadState::Loading);
    }
    EXPECT_EQ(rewards, 3);
}

TEST(SimulatedAds, LoadsThatCannotStartFail) {
    log::setEcho(false);
    struct Case {
        const char* name;
        const char* appId;
        const char* unitId;
    };
    Case cases[] = {{"not initialised", "", "unit-1"}, {"no unit", "app-1", ""}};
    for (auto& c : cases) {
        // With no delay, one update would finish a load that could start, so Failed here cannot be
        // mistaken for a load still waiting.
        SimulatedAdService ads({.loadSeconds = 0.0f});
        ads.initialise(c.appId);
        ads.rewardedVideo().load(ads.buildRequest(), c.unitId);
        ads.update(kFrame);
        EXPECT_EQ(ads.rewardedVideo().loadState(), AdLoadState::Failed) << c.name;
    }
}

TEST(SimulatedAds, DelaysThatAreNotNumbersDoNotHangTheVideo) {
    // Comparisons with NaN are false, so a plain countdown to zero would never end. Both delays
    // are expected to act as if they had run out: one update loads the video and one finishes it.
    const float nan = std::nanf("");
    Harness h({.loadSeconds = nan, .headless = false, .videoSeconds = nan});
    h.ads.update(kFrame);
    ASSERT_TRUE(h.ads.rewardedVideo().isLoaded());
    h.ads.rewardedVideo().show();
    h.ads.update(kFrame);
    EXPECT_FALSE(h.ads.isShowing());
    EXPECT_EQ(h.events, (std::vector<std::string>{"rewarded coins 100", "closed"}));
}

TEST(SimulatedAds, HandlersMayUnsubscribeThemselvesAndEachOther) {
    SimulatedAdService ads({.loadSeconds = 0.0f});
    ads.initialise("app-1");
    RewardedVideo& video = ads.rewardedVideo();
    std::vector<std::string> calls;
    // Declared before the first handler so that it can be captured; the captures are by reference
    // because both ids get their values only after that lambda is made.
    AdSubscription second = 0;
    AdSubscription first = video.onClosed([&] {
        calls.push_back("first");
        video.unsubscribe(first);
        video.unsubscribe(second);
    });
    second = video.onClosed([&] { calls.push_back("second"); });
    video.onClosed([&] { calls.push_back("third"); });
    for (int round = 0; round < 2; ++round) {
        video.load(ads.buildRequest(), "unit-1");
        ads.update(kFrame);
        video.show();
        ads.update(kFrame);
    }
    // In round one the first handler removes itself and the second, which is skipped although
    // delivery has already begun, while the third still runs. In round two only the third is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

}  // namespace
}  // namespace fd
