#pragma once
// A button: its bound calls run, in order, when it is pressed. A press reaches it only when its
// object is active in the hierarchy, the component is enabled, it is interactable, and no
// non-interactable group covers it. The press works at any time scale.
#include <string>
#include <vector>

#include "platform/core/bound_call.h"
#include "platform/core/reflect.h"

namespace fd {

class Button final : public Component {
public:
    bool interactable = true;
    std::vector<BoundCall> onClick;
    std::string clickSound;  // optional clip played at clickVolume on press
    float clickVolume = 1;
    // The input button ("Jump", "Sprint") a finger or the mouse holds while it is down on this
    // button: how the on-screen action buttons feed the same buttons as the keyboard.
    std::string inputButton;
    // Takes the keyboard and controller focus when it comes within reach, and is where the focus
    // goes first on its screen (a popup's OK, the car door's button).
    bool focusFirst = false;

    static void describe(Schema<Button>& s) {
        s.field("interactable", &Button::interactable)
            .field("onClick", &Button::onClick)
            .field("clickSound", &Button::clickSound)
            .field("clickVolume", &Button::clickVolume)
            .field("inputButton", &Button::inputButton)
            .field("focusFirst", &Button::focusFirst)
            .op("Press", &Button::Press);
    }
    // Why a press would be refused, or empty when it would go through.
    std::string whyNotPressable() const;
    // Presses it if it can be pressed; true when it was.
    bool press();
    void Press() { press(); }
    // The button whose bound calls are running, or null outside a press: how a behaviour bound to
    // several buttons tells which of them was pressed.
    static Button* current() { return current_; }

    // Frames of the pressed look after a press (the renderer reads it).
    int pressedFrames = 0;
    void update() override {
        if (pressedFrames > 0) --pressedFrames;
    }
    // Tell the focus (if the world has one) that the button can now be reached, or no longer.
    void enabled() override;
    void disabled() override;

private:
    static inline Button* current_ = nullptr;
};

}  // namespace fd
