#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// Presents `frames` frames that each take `work` to make, as the window loop does: work, present,
// wait what the pacer says. Returns the time they took.
Clock::duration run(FramePacer& pacer, int frames, Clock::duration work, bool synced,
                    Clock::time_point& now) {
    const Clock::time_point start = now;
    for (int i = 0; i < frames; ++i) {
        now += work;
        now += pacer.afterPresent(now, synced);
    }
    return now - start;
}

TEST(FramePacer, WithoutSyncFramesComeAtTheDisplayRate) {
    struct Case {
        int refreshHz;
        Clock::duration expectedInterval;
    };
    const Case cases[] = {
        {60, milliseconds(16)}, {0, milliseconds(16)}, {-5, milliseconds(16)}, {144, milliseconds(6)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refreshHz);
        FramePacer pacer(c.refreshHz);
        EXPECT_EQ(std::chrono::duration_cast<milliseconds>(pacer.interval()), c.expectedInterval);
        Clock::time_point now{};
        // Fast frames (1 ms of work) are held back: 120 of them take 119 intervals after the first.
        const auto took = run(pacer, 121, milliseconds(1), false, now);
        EXPECT_TRUE(pacer.pacing());
        EXPECT_GE(took, pacer.interval() * 120);
        EXPECT_LT(took, pacer.interval() * 121 + milliseconds(2));
    }
}

TEST(FramePacer, SlowFramesAreNeitherDelayedNorFollowedByABurst) {
    FramePacer pacer(60);
    Clock::time_point now{};
    EXPECT_EQ(run(pacer, 10, milliseconds(40), false, now), milliseconds(400));
    // Fast frames after the stall keep the display's rate instead of catching up on lost frames.
    const auto took = run(pacer, 60, milliseconds(1), false, now);
    EXPECT_GE(took, pacer.interval() * 60 - milliseconds(1));
}

TEST(FramePacer, AWorkingSyncIsLeftAloneAndAFalseOneIsPaced) {
    FramePacer working(60);
    Clock::time_point now{};
    // A sync that waits: each present returns a refresh later, and the pacer adds nothing.
    for (int i = 0; i < 200; ++i) {
        now += working.interval();
        EXPECT_EQ(working.afterPresent(now, true), Clock::duration::zero());
    }
    EXPECT_FALSE(working.pacing());

    // A driver that claims the sync but presents at once.
    FramePacer claimed(60);
    now = {};
    run(claimed, 40, milliseconds(1), true, now);
    EXPECT_TRUE(claimed.pacing());
    const auto took = run(claimed, 60, milliseconds(1), true, now);
    EXPECT_GE(took, claimed.interval() * 59);
}

}  // namespace
}  // namespace fd
