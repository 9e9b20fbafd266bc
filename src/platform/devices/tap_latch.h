#pragma once
// A held switch that cannot lose a quick press: a press and release that both arrive between two
// samples still read as held for exactly the next sample, as the input layer promises.
namespace fd {

class TapLatch {
public:
    void press() {
        down_ = true;
        pressedSinceSample_ = true;
    }
    void release() { down_ = false; }
    // Forgets a press, as when the window loses focus.
    void reset() { down_ = pressedSinceSample_ = false; }
    // Held for this sample; then only the physical state carries over.
    bool sample() {
        const bool held = down_ || pressedSinceSample_;
        pressedSinceSample_ = false;
        return held;
    }
    bool down() const { return down_; }

private:
    bool down_ = false;
    bool pressedSinceSample_ = false;
};

}  // namespace fd
