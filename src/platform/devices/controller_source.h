#pragma once
// Game controllers as an input source (every connected pad counts; the one pushed furthest
// wins): the left stick and the d-pad drive "Horizontal" and "Vertical", the right stick turns
// the camera through "Mouse X" and "Mouse Y", A is "Jump", X or a shoulder "Sprint", the right
// trigger "Fire1", and B or Back the back key (Escape). Feed it the window's controller events.
#include <map>

#include "platform/devices/tap_latch.h"
#include "platform/input/input_source.h"

namespace fd {

struct WindowEvent;

class ControllerSource : public InputSource {
public:
    // Sticks inside this much of their travel read as centred (worn pads drift).
    static constexpr float kDeadZone = 0.18f;
    // "Mouse" movement per sample of a right stick pushed all the way.
    static constexpr float kLookSpeed = 6.0f;

    void handle(const WindowEvent& event);
    void releaseAll();
    void contribute(InputContribution& frame) override;

private:
    struct Pad {
        float leftX = 0, leftY = 0, rightX = 0, rightY = 0, rightTrigger = 0;
        TapLatch jump, sprint, fire, back, up, down, left, right;
    };
    std::map<int, Pad> pads_;
};

}  // namespace fd
