/*
 * Owns an SDL window with its OpenGL context and renderer, and stands between SDL and the game.
 * create() brings the parts up in order and returns null on failure, leaving the destructor to
 * undo whatever was reached. After that, pumpEvents() turns SDL's queue into WindowEvents measured
 * in drawable pixels, while present() draws a frame with its overlays, swaps and records the
 * frame's time. post() runs the other way, pushing a made-up event into SDL's queue for a later
 * pump to translate. SDL expects window and event calls on the thread that set up video.
 */
#include "platform/window/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/core/log.h"
#include "platform/render/bitmap.h"

namespace fd {

namespace {
// Number of frames in the running average: about one second's worth at 60 fps.
constexpr int kFrameTimeSamples = 60;

// An icon is optional: a failure here is logged and the window carries on without one.
void setIcon(SDL_Window* window, const std::string& file) {
    BitmapResult icon = loadPng(file);
    if (!icon.image) {
        log::info("window: no icon: " + icon.error);
        return;
    }
    Bitmap& image = *icon.image;
    // The surface borrows the bitmap's pixels instead of copying them, so `icon` must outlive it.
    // The pitch is in bytes: a 64 pixel wide icon has rows of 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::info(std::string("window: no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Whether the controller subsystem started, so the destructor quits only what was begun.
    bool controllersReady = false;
    std::unique_ptr<Renderer> renderer;
    // Open handles owned by the window, keyed by the instance id that button, axis and removal
    // events carry.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    bool showFrameTime = false;
    // Set by a quit event and not reset, so later pumpEvents() calls keep returning false.
    bool closeRequested = false;
    // Performance counter reading taken just after the last swap; create() gives it its first
    // value.
    std::uint64_t lastPresent = 0;
    // A ring buffer: frameTimeNext is the slot to overwrite next, and frameTimeCount grows to the
    // array's size and stays there.
    std::array<float, kFrameTimeSamples> frameTimes{};
    int frameTimeCount = 0;
    int frameTimeNext = 0;
    // The frame time display, built when first shown. The label must stay last, because present()
    // writes its text through back().
    std::vector<UiElement> overlay;
    std::vector<UiElement> note;
    // Performance counter reading at which the note stops being drawn.
    std::uint64_t noteUntil = 0;

    // Scales window coordinates to drawable pixels, which differ on high-DPI displays: with a
    // window 1280 wide and a drawable 2560 wide, x = 100 becomes 200. There is no offset, so it
    // serves for movements as well as positions. The max() keeps a zero window size from dividing
    // by zero.
    glm::vec2 toDrawable(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {x * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)),
                y * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1))};
    }

    glm::ivec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// Also cleans up after a create() that stopped halfway, which is why each handle is tested before
// it is released.
Window::~Window() {
    Impl& w = *impl_;
    if (w.context) {
        // The renderer goes first, with the context current, since releasing GL objects needs a
        // live context. The context in turn goes before its window.
        SDL_GL_MakeCurrent(w.window, w.context);
        w.renderer.reset();
        SDL_GL_DeleteContext(w.context);
    }
    for (auto& [id, controller] : w.controllers) SDL_GameControllerClose(controller);
    if (w.window) SDL_DestroyWindow(w.window);
    if (w.controllersReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Pairs with the successful video start in create(). SDL counts these starts, so a Window may
    // be constructed only after one.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can settle for a driver that displays nothing. That counts as a failure here unless the
    // caller accepts it, as a run without a screen might.
    if (!options.acceptInvisibleDrivers && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        const char* display = std::getenv("DISPLAY");
        if (error)
            *error = std::string("SDL reached no display") +
                     (display ? " at DISPLAY=" + std::string(display) : "") + " and chose its " + driver +
                     " video driver, which shows nothing";
        // Called after the message is built, because `driver` points at a string owned by SDL's
        // video side. No Window exists yet, so its destructor cannot do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on a plain return of null is enough: `result` destroys the partly built window,
    // which also quits the video subsystem.
    std::unique_ptr<Window> result(new Window());
    Impl& w = *result->impl_;
    // Controllers are welcome but not needed: a machine without the subsystem still plays.
    w.controllersReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!w.controllersReady) log::info(std::string("window: no game controller support: ") + SDL_GetError());

    // These must be set before the window and context are created, since SDL reads them at that
    // point.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.size.x, options.size.y, flags);
    if (!w.window) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.iconFile.empty()) setIcon(w.window, options.iconFile);
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        if (error) *error = std::string("SDL GL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    // Needs the current context. A refusal matters only when vsync was asked for, and even then
    // the window goes on without it.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        log::info(std::string("window: no vsync: ") + SDL_GetError());
    w.renderer = Renderer::create(options.renderer, error);
    if (!w.renderer) return nullptr;
    // Starts the frame clock, so the first sample measures from here and not from the counter's
    // own origin.
    w.lastPresent = SDL_GetPerformanceCounter();
    return result;
}

// Drains SDL's queue, translating events one at a time and passing them to `forward`. Events the
// game has no use for clear `pass`. An empty `forward` is allowed: quitting, shortcuts and
// controller opening still work.
bool Window::pumpEvents(const std::function<void(const WindowEvent&)>& forward) {
    Impl& w = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        bool pass = true;
        switch (e.type) {
            case SDL_QUIT:
                out.kind = WindowEventKind::Quit;
                w.closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for a resize by the user and for one made through setSize()
                // alike. The size passed on is the drawable's, not the window's.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.kind = WindowEventKind::Resized;
                    out.size = w.drawable();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                           e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Minimised is a focus loss to the game, whether or not the desktop also
                    // reports one.
                    out.kind = WindowEventKind::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.kind = WindowEventKind::FocusGained;
                } else {
                    pass = false;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.kind = e.type == SDL_KEYDOWN ? WindowEventKind::KeyDown : WindowEventKind::KeyUp;
                // Scancodes name a key by its place on the keyboard, so the name does not follow
                // the layout. post() looks keys up by the same names.
                out.name = SDL_GetScancodeName(e.key.keysym.scancode);
                out.repeat = e.key.repeat != 0;
                // Skipping repeats keeps a held F11 from flipping the window back and forth. The
                // shortcut keys are still forwarded to the game.
                if (e.type == SDL_KEYDOWN && !out.repeat) {
                    if (e.key.keysym.scancode == SDL_SCANCODE_F11) setFullscreen(!fullscreen());
                    if (e.key.keysym.scancode == SDL_SCANCODE_F3) w.showFrameTime = !w.showFrameTime;
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as a mouse; those arrive below as touches already.
                if (e.motion.which == SDL_TOUCH_MOUSEID) {
                    pass = false;
                    break;
                }
                out.kind = WindowEventKind::MouseMove;
                out.position = w.toDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                out.delta =
                    w.toDrawable(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) {
                    pass = false;
                    break;
                }
                out.kind =
                    e.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::MouseDown : WindowEventKind::MouseUp;
                out.button = e.button.button;
                out.position = w.toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                    pass = false;
                    break;
                }
                out.kind = WindowEventKind::MouseWheel;
                // Wheel movement is in scroll steps, possibly fractional, so it is not scaled to
                // pixels.
                out.delta = {e.wheel.preciseX, e.wheel.preciseY};
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                out.kind = e.type == SDL_FINGERDOWN ? WindowEventKind::TouchDown
                           : e.type == SDL_FINGERUP ? WindowEventKind::TouchUp
                                                    : WindowEventKind::TouchMove;
                // SDL gives touches as fractions of the window, so they are multiplied by the
                // drawable size directly: 0.5 across a 2560 pixel drawable is 1280.
                const glm::vec2 size(w.drawable());
                out.position = glm::vec2(e.tfinger.x, e.tfinger.y) * size;
                out.delta = glm::vec2(e.tfinger.dx, e.tfinger.dy) * size;
                out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // Controllers send nothing until opened; the event carries a device index.
                SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
                if (!controller) {
                    pass = false;
                    break;
                }
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                w.controllers[id] = controller;
                out.kind = WindowEventKind::ControllerAdded;
                out.controller = id;
                const char* name = SDL_GameControllerName(controller);
                out.name = name ? name : "";
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                // The id may be absent, for instance when opening the controller failed; the
                // removal is forwarded either way.
                auto found = w.controllers.find(e.cdevice.which);
                if (found != w.controllers.end()) {
                    SDL_GameControllerClose(found->second);
                    w.controllers.erase(found);
                }
                out.kind = WindowEventKind::ControllerRemoved;
                out.controller = e.cdevice.which;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventKind::ControllerButtonDown
                                                              : WindowEventKind::ControllerButtonUp;
                out.controller = e.cbutton.which;
                // SDL returns null for a button it has no name for, and a std::string cannot be
                // built from null.
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                out.name = name ? name : "";
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                out.kind = WindowEventKind::ControllerAxis;
                out.controller = e.caxis.which;
                const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                out.name = name ? name : "";
                // The raw range is -32768..32767, so the lowest value divides to just below -1 and
                // needs the clamp.
                out.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                break;
            }
            default:
                pass = false;
                break;
        }
        // Runs while the queue is still being drained, so an event posted from inside `forward`
        // can be handled by this same call.
        if (pass && forward) forward(out);
    }
    return !w.closeRequested;
}

// Queues an event as if SDL had produced it, so it takes the same path through pumpEvents() as
// real input, shortcuts included. Returns false for an unknown key name, an unsupported kind or an
// event SDL does not queue.
bool Window::post(const WindowEvent& event) {
    Impl& w = *impl_;
    // Window coordinates from drawable pixels, as pumpEvents() turns them back.
    const glm::vec2 scale = w.toDrawable(1.0f, 1.0f);
    // Rounding to whole window units loses detail when the scale is above 1: at scale 2, pixel 301
    // becomes 151 and comes back as 302. The small floor avoids dividing by zero when the drawable
    // has no size.
    const auto windowX = [&](float x) {
        return static_cast<Sint32>(std::lround(x / std::max(scale.x, 1e-6f)));
    };
    const auto windowY = [&](float y) {
        return static_cast<Sint32>(std::lround(y / std::max(scale.y, 1e-6f)));
    };
    // Zeroed so that the mouse's `which` is 0 and not SDL_TOUCH_MOUSEID, which pumpEvents() would
    // drop.
    SDL_Event e{};
    switch (event.kind) {
        case WindowEventKind::KeyDown:
        case WindowEventKind::KeyUp: {
            const SDL_Scancode code = SDL_GetScancodeFromName(event.name.c_str());
            if (code == SDL_SCANCODE_UNKNOWN) return false;
            const bool down = event.kind == WindowEventKind::KeyDown;
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = SDL_GetWindowID(w.window);
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.repeat = event.repeat ? 1 : 0;
            e.key.keysym.scancode = code;
            e.key.keysym.sym = SDL_GetKeyFromScancode(code);
            break;
        }
        case WindowEventKind::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = SDL_GetWindowID(w.window);
            e.motion.x = windowX(event.position.x);
            e.motion.y = windowY(event.position.y);
            e.motion.xrel = windowX(event.delta.x);
            e.motion.yrel = windowY(event.delta.y);
            break;
        case WindowEventKind::MouseDown:
        case WindowEventKind::MouseUp: {
            const bool down = event.kind == WindowEventKind::MouseDown;
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(w.window);
            e.button.button = static_cast<Uint8>(event.button);
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = windowX(event.position.x);
            e.button.y = windowY(event.position.y);
            break;
        }
        case WindowEventKind::FocusLost:
        case WindowEventKind::FocusGained:
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(w.window);
            e.window.event = event.kind == WindowEventKind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST
                                                                      : SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        default:
            return false;
    }
    // SDL returns 0 when an event filter drops the event and a negative value on failure, so only
    // 1 means it was queued.
    return SDL_PushEvent(&e) == 1;
}

// Draws the frame, then the frame time and the note over it, swaps, and records how long the whole
// cycle took.
void Window::present(const RenderFrame& frame) {
    Impl& w = *impl_;
    // GL calls go to whichever context is current, and another window may have made its own
    // current since the last frame.
    SDL_GL_MakeCurrent(w.window, w.context);
    w.renderer->targetDefaultFramebuffer();
    const glm::ivec2 size = w.drawable();
    w.renderer->render(frame, size);
    if (w.showFrameTime) {
        char text[64];
        // The average covers earlier frames only, as this one is not yet timed. It is 0 before the
        // first sample, hence the guard on the division; 16.7 ms shows as 60 fps.
        const float ms = averageFrameMilliseconds();
        std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", ms, ms > 0.0f ? 1000.0f / ms : 0.0f);
        // Panel and label are built once and kept; later frames change only the text.
        if (w.overlay.empty()) {
            const UiPlacement corner = UiPlacement::anchored({1, 0}, {1, 0}, {210, 34}, {-8, 8});
            UiImage panel;
            panel.rect = corner;
            panel.colour = {0, 0, 0, 0.6f};
            w.overlay.emplace_back(panel);
            UiText label;
            label.rect = corner;
            label.size = 20;
            label.bold = true;
            label.align = UiTextAlign::Center;
            label.verticalAlign = UiTextVAlign::Middle;
            w.overlay.emplace_back(label);
        }
        w.overlay.back().text.text = text;
        w.renderer->renderUi(w.overlay, UiCanvas{}, size);
    }
    if (!w.note.empty() && SDL_GetPerformanceCounter() < w.noteUntil)
        w.renderer->renderUi(w.note, UiCanvas{}, size);
    SDL_GL_SwapWindow(w.window);

    // Taken after the swap, so a wait for vsync counts towards the frame. At 10,000,000 ticks per
    // second, a difference of 166,667 ticks is 16.7 ms.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float ms = static_cast<float>(static_cast<double>(now - w.lastPresent) * 1000.0 /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    w.lastPresent = now;
    w.frameTimes[w.frameTimeNext] = ms;
    // Wraps from slot 59 to 0, so the newest sample replaces the oldest.
    w.frameTimeNext = (w.frameTimeNext + 1) % kFrameTimeSamples;
    w.frameTimeCount = std::min(w.frameTimeCount + 1, kFrameTimeSamples);
}

// Makes this window's context current first, so the caller can use the renderer straight away. The
// reference is good only while the window lives.
Renderer& Window::renderer() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    return *impl_->renderer;
}

glm::ivec2 Window::drawableSize() const {
    return impl_->drawable();
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit too, so the test holds for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Uses the desktop's own resolution instead of switching the display mode. A failure is only
// logged, so ask fullscreen() for the actual state.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("window: fullscreen not switched: ") + SDL_GetError());
    }
}

// `why` is written only on failure; on success it keeps what the caller had in it.
bool openUrlOnDesktop(const std::string& link, std::string& why) {
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    why = SDL_GetError();
    return false;
}

void Window::setSize(glm::ivec2 size) {
    // SDL rejects sizes below 1, so smaller requests are raised to it.
    SDL_SetWindowSize(impl_->window, std::max(size.x, 1), std::max(size.y, 1));
}

// False means only that turning vsync on was refused; a request to turn it off returns true
// whatever SDL answers.
bool Window::setVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        log::info(std::string("window: no vsync: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Replaces any note still showing and restarts the time. present() does the drawing, so the text
// appears with the next frame.
void Window::showNote(const std::string& text, float seconds) {
    Impl& w = *impl_;
    const UiPlacement foot = UiPlacement::anchored({0.5f, 1}, {0.5f, 1}, {1040, 56}, {0, -24});
    UiImage panel;
    panel.rect = foot;
    panel.colour = {0.55f, 0.1f, 0.08f, 0.9f};
    UiText label;
    label.rect = foot;
    label.text = text;
    label.size = 22;
    label.bold = true;
    label.wrap = true;
    label.align = UiTextAlign::Center;
    label.verticalAlign = UiTextVAlign::Middle;
    w.note.clear();
    w.note.emplace_back(panel);
    w.note.emplace_back(label);
    // The deadline is in counter ticks: 3 seconds at 10,000,000 ticks per second lies 30,000,000
    // ticks ahead.
    w.noteUntil = SDL_GetPerformanceCounter() +
                  static_cast<std::uint64_t>(static_cast<double>(seconds) *
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
}

bool Window::frameTimeVisible() const {
    return impl_->showFrameTime;
}
void Window::setFrameTimeVisible(bool on) {
    impl_->showFrameTime = on;
}

// Averages only the slots filled so far: after frames of 10, 20 and 30 ms it gives 20. The order
// in the ring does not matter to a sum.
float Window::averageFrameMilliseconds() const {
    const Impl& w = *impl_;
    if (w.frameTimeCount == 0) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < w.frameTimeCount; ++i) sum += w.frameTimes[i];
    return sum / static_cast<float>(w.frameTimeCount);
}

// Asks for the window's display mode first, then for the current mode of the display it is on. 0
// means the rate is unknown.
int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return std::max(mode.refresh_rate, 0);
    return 0;
}

bool Window::swapSynced() const {
    // Adaptive sync is reported as -1 and so counts as synced.
    return SDL_GL_GetSwapInterval() != 0;
}

bool Window::closeRequested() const {
    return impl_->closeRequested;
}

}  // namespace fd
