#pragma once
// A screen that offers a rewarded video for something: it carries a WatchVideo beside itself on
// the same object, asks through it, and hears the outcome here, on the frame loop. Whoever asked
// last hears it, so a screen pays only for a video it asked for.
namespace fd {

class RewardedVideoListener {
public:
    // The video was watched to the end.
    virtual void videoWatched() = 0;
    // No video could be shown.
    virtual void videoNotWatched() = 0;

protected:
    ~RewardedVideoListener() = default;
};

}  // namespace fd
