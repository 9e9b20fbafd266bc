#pragma once
// How to use: the game window with its GL context and renderer.
//   auto window = Window::create({}, &error);            // 1280 x 720, resizable, vsync
//   while (window->pumpEvents([&](const WindowEvent& e) { input.forward(e); })) {
//       ... run one frame, fill `frame` ...
//       window->present(frame);                           // draws, then shows the frame
//   }
// F11 toggles fullscreen and F3 the frame-time display; both keys are still forwarded. Sizes are
// drawable pixels (HiDPI-aware); the UI scales through the frame's UiCanvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/window_event.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace fd {

struct WindowOptions {
    std::string title = "Family Day";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // A window that never shows (tests, or an app that only wants the GL context).
    bool hidden = false;
    // SDL falls back on its offscreen video driver when no display answers (a stale DISPLAY), and
    // a window there is never seen. Only callers that want exactly that (tests pushing events by
    // hand) accept the offscreen and dummy drivers; for everyone else create() fails.
    bool acceptInvisibleDrivers = false;
    // A PNG the desktop shows for the window (task bar, switcher); none when empty. One that cannot
    // be read is logged and the window opens without it.
    std::string iconFile;
    RendererOptions renderer;
};

// Opens a link with the desktop's handler for it (SDL_OpenURL); false with the reason when none did.
bool openUrlOnDesktop(const std::string& link, std::string& why);

class Window {
public:
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every waiting event and passes each on; false once the window was asked to close.
    bool pumpEvents(const std::function<void(const WindowEvent&)>& forward);
    // Puts a key (KeyDown, KeyUp: by its name), mouse (MouseMove, MouseDown, MouseUp: drawable
    // pixels) or focus event (FocusLost, FocusGained) in the window's event queue, so the next pumpEvents()
    // hands it on as if a device had sent it; false for other kinds or a key the window does not know. For
    // tests that play the game in a window without hands.
    bool post(const WindowEvent& event);
    // Draws the frame (and the frame-time display when on) and shows it.
    void present(const RenderFrame& frame);

    Renderer& renderer();
    glm::ivec2 drawableSize() const;
    // The window's size as the window system has it, in window units.
    glm::ivec2 size() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    // The window's size while not fullscreen, in window units (drawable pixels where they match).
    void setSize(glm::ivec2 size);
    // Turns swap-interval sync on or off; false, logged, when the driver refuses to turn it on.
    bool setVsync(bool on);
    // A short line at the foot of the window over everything, for `seconds` (a warning the player
    // should not miss, such as progress that cannot be saved). A new note replaces the old one.
    void showNote(const std::string& text, float seconds);
    bool frameTimeVisible() const;
    void setFrameTimeVisible(bool on);
    // Mean time between the last presents, in milliseconds.
    float averageFrameMilliseconds() const;
    // The refresh rate of the display the window is on, in hertz; 0 when the display does not say.
    int refreshRate() const;
    // Whether presenting waits for the display (swap-interval sync is in force).
    bool swapSynced() const;
    bool closeRequested() const;

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
