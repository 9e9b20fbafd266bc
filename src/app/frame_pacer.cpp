#include "app/frame_pacer.h"

namespace fd {

FramePacer::FramePacer(int refreshHz)
    : interval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : 60)))) {}

FramePacer::Clock::duration FramePacer::afterPresent(Clock::time_point now, bool swapSynced) {
    if (swapSynced && !syncDisproved_) {
        // A sync that works keeps the frames at most one a refresh; one that lets twice as many
        // through over the probe does not wait, and is paced from then on.
        if (probeFrames_ == 0) probeStart_ = now;
        if (++probeFrames_ > kSyncProbeFrames) {
            if (now - probeStart_ < interval_ * kSyncProbeFrames / 2) syncDisproved_ = true;
            probeFrames_ = 0;
        }
        if (!syncDisproved_) {
            pacing_ = false;
            started_ = false;
            return Clock::duration::zero();
        }
    }
    pacing_ = true;
    if (!started_ || now >= due_) {
        // The first paced frame, or one that came late: the next is due a whole interval from now,
        // so a stall is not followed by a burst of frames catching up.
        started_ = true;
        due_ = now + interval_;
        return Clock::duration::zero();
    }
    const Clock::duration wait = due_ - now;
    due_ += interval_;
    return wait;
}

}  // namespace fd
