#pragma once
// Game controllers as an input source (every connected pad counts; the one pushed furthest
// wins): the left stick and the d-pad drive "Horizontal" and "Vertical", the right stick turns
// the camera through "Mouse X" and "Mouse Y", A is "Jump", X or the right shoulder "Sprint", the
// right trigger "Fire1", and B or Back the back key (Escape). Every button is also held as its own
// pad key (Key::PadA...), and the left stick pushed well over holds the d-pad's key on that side,
// so the menus' focus moves with either. Feed it the window's controller events.
#include <array>
#include <map>

#include "platform/devices/tap_latch.h"
#include "platform/input/input_source.h"
#include "platform/input/key.h"

namespace fd {

struct WindowEvent;

class ControllerSource : public InputSource {
public:
    // Sticks inside this much of their travel read as centred (worn pads drift).
    static constexpr float kDeadZone = 0.18f;
    // "Mouse" movement per sample of a right stick pushed all the way.
    static constexpr float kLookSpeed = 6.0f;
    // A left stick pushed this far holds the d-pad key on its side.
    static constexpr float kStickAsPad = 0.6f;

    void handle(const WindowEvent& event);
    void releaseAll();
    void contribute(InputContribution& frame) override;

private:
    static constexpr std::size_t kPadKeys =
        static_cast<std::size_t>(Key::PadBack) - static_cast<std::size_t>(Key::PadA) + 1;
    struct Pad {
        float leftX = 0, leftY = 0, rightX = 0, rightY = 0, rightTrigger = 0;
        TapLatch fire;
        // By pad key, from Key::PadA on.
        std::array<TapLatch, kPadKeys> keys;
    };
    std::map<int, Pad> pads_;
};

}  // namespace fd
