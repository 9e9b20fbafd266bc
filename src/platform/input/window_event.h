#pragma once
// The player's device events as the window delivers them, with no SDL types: the window module
// makes them, the device sources (platform/devices) turn them into input, and scripts can post them.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace fd {

enum class WindowEventKind : std::uint8_t {
    Quit,
    Resized,
    FocusLost,
    FocusGained,
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    TouchDown,
    TouchUp,
    TouchMove,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxis,
};

// One device event, with no SDL types: the input layer maps names to its own keys and buttons.
struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Quit;
    // Keys: the layout-independent key name ("W", "Escape", "Left Shift", "Space", "Return",
    // "Up", "F3"). Controllers: the button or axis name ("a", "start", "leftx", "righttrigger").
    std::string name;
    bool repeat = false;       // a key held down and repeating
    glm::vec2 position{0.0f};  // mouse and touch, drawable pixels from the top-left
    glm::vec2 delta{0.0f};     // mouse motion and wheel, touch motion (pixels)
    int button = 0;            // mouse: 1 left, 2 middle, 3 right
    std::int64_t finger = 0;   // touch finger id
    int controller = 0;        // controller instance id
    float value = 0.0f;        // controller axis, -1..1 (triggers 0..1)
    glm::ivec2 size{0};        // Resized: new drawable size
};

}  // namespace fd
