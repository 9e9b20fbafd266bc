#pragma once
// The window's focus as input: a focus loss (another window took the keyboard, or the window was
// minimised) reads as "window left" for exactly the next sample, even when the focus came back
// before it, so a quick switch away still pauses a level.
#include "platform/input/input_source.h"
#include "platform/input/window_event.h"

namespace fd {

class WindowFocusSource : public InputSource {
public:
    void handle(const WindowEvent& event) {
        if (event.kind == WindowEventKind::FocusLost) left_ = true;
    }

    void contribute(InputContribution& frame) override {
        if (left_) frame.leaveWindow();
        left_ = false;
    }

private:
    bool left_ = false;
};

}  // namespace fd
