#pragma once
// How to use: the window front end keeps one beside its Input and hands it every window event.
//   Devices devices(runtime.input());
//   window->pumpEvents([&](const WindowEvent& e) { devices.handle(e, world, size); });
// The sources stay registered with the input until the Devices object goes.
#include "platform/core/math.h"
#include "platform/devices/controller_source.h"
#include "platform/devices/keyboard_source.h"
#include "platform/devices/pointer_source.h"
#include "platform/devices/window_focus_source.h"

namespace fd {

class Input;
class World;
struct WindowEvent;

class Devices {
public:
    explicit Devices(Input& input);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    void handle(const WindowEvent& event, World& world, Vec2 screenSize);

    KeyboardSource& keyboard() { return keyboard_; }
    PointerSource& pointer() { return pointer_; }
    ControllerSource& controllers() { return controllers_; }

private:
    Input& input_;
    KeyboardSource keyboard_;
    PointerSource pointer_;
    ControllerSource controllers_;
    WindowFocusSource focus_;
};

}  // namespace fd
