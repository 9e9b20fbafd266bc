#pragma once
// Keeps the window from drawing faster than the display can show. Where presenting waits for the
// display (swap-interval sync) the pacer stays out of the way; where it does not, or where a driver
// claims the sync but still presents far faster than the display refreshes (software GL under a
// virtual display does), each frame waits for its turn at the display's rate.
//
//   FramePacer pacer(window->refreshRate());
//   ... present ...
//   std::this_thread::sleep_for(pacer.afterPresent(Clock::now(), window->swapSynced()));
#include <chrono>

namespace fd {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The display's refresh rate in hertz; 0 or less when unknown, which paces at 60.
    explicit FramePacer(int refreshHz);

    // Called once a frame is shown: how long to wait before the next frame starts.
    Clock::duration afterPresent(Clock::time_point now, bool swapSynced);

    Clock::duration interval() const { return interval_; }
    // Whether the frames are being held back (no sync, or a sync that does not wait).
    bool pacing() const { return pacing_; }

private:
    // Frames measured before a claimed sync is judged to work or not.
    static constexpr int kSyncProbeFrames = 30;

    Clock::duration interval_;
    Clock::time_point due_{};
    bool started_ = false;
    bool pacing_ = false;
    bool syncDisproved_ = false;
    Clock::time_point probeStart_{};
    int probeFrames_ = 0;
};

}  // namespace fd
