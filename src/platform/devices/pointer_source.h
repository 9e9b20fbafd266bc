#pragma once
// Mouse and touch as an input source, the way a phone game reads them:
//   - a press on a UI button presses it (buttonAt(): interactable flags and groups respected)
//     and the rest of that drag does nothing else, except holding the button's input button
//     (its `inputButton`, e.g. "Jump") until the finger lifts;
//   - a press on a UI scrollbar drags it: its value follows the finger along the track, and its
//     release calls run when the finger lifts (or the window loses focus);
//   - a drag that starts on a joystick place (a live TouchStick) is the on-screen joystick, feeding
//     "Horizontal" and "Vertical" (up the screen is forward); with no joystick place live, one
//     that starts on the left half of the screen is;
//   - any other drag turns the camera, feeding "Mouse X" and "Mouse Y";
//   - the left mouse button, when it is not pressing a button, is also "Fire1".
// Positions are the window's drawable pixels from the top-left; `screenSize` is the drawable size.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/math.h"
#include "platform/core/refs.h"
#include "platform/devices/tap_latch.h"
#include "platform/input/input_source.h"

namespace fd {

class Scrollbar;
class World;
struct WindowEvent;

class PointerSource : public InputSource {
public:
    // How far, in pixels of a 720 pixel high screen, a joystick drag goes to be fully pushed.
    static constexpr float kJoystickRadius = 90.0f;
    // "Mouse" units per pixel of a look drag on a 720 pixel high screen.
    static constexpr float kLookPerPixel = 0.12f;

    // Presses buttons of `world` at once, from inside this call.
    void handle(const WindowEvent& event, World& world, Vec2 screenSize);
    void releaseAll();
    void contribute(InputContribution& frame) override;

    // The joystick as the game will read it at the next sample (for drawing a knob).
    Vec2 joystick() const { return joystick_; }
    bool joystickHeld() const { return joystickOwner_ != kNobody; }

private:
    enum class Role { Button, Scrollbar, Joystick, Look, Nothing };
    struct Pointer {
        Role role = Role::Nothing;
        Vec2 origin{0};
        std::string holds;   // the input button this pointer holds down, if any
        Ref<Scrollbar> bar;  // the scrollbar it drags, if any
    };
    static constexpr std::int64_t kMouse = INT64_MIN;
    static constexpr std::int64_t kNobody = INT64_MIN + 1;

    void down(std::int64_t id, Vec2 at, World& world, bool mouse);
    void move(std::int64_t id, Vec2 at, Vec2 delta);
    void up(std::int64_t id);
    void drag(const Pointer& p, Vec2 at) const;

    std::map<std::int64_t, Pointer> pointers_;
    Vec2 screen_{1280, 720};
    Vec2 joystick_{0};
    // A joystick flick released before the next sample still counts for that sample.
    Vec2 joystickUnseen_{0};
    std::int64_t joystickOwner_ = kNobody;
    Vec2 look_{0};
    TapLatch fire_;
    // Input buttons held through on-screen buttons, by name.
    std::map<std::string, TapLatch, std::less<>> held_;
};

}  // namespace fd
