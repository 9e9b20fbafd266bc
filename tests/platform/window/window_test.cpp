// The window on SDL's offscreen video driver: no display needed, events are pushed by hand.
#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/keep_gl_drivers.h"

namespace fd {
namespace {

// Gives each test a hidden 320 x 180 window with an empty event queue. Tests push raw SDL events,
// call pump() and compare what the window makes of them.
class WindowTest : public ::testing::Test {
protected:
    // The driver is chosen through the environment when SDL starts its video, so the variable is
    // set before the window is created. Offscreen counts as an invisible driver, so the options
    // must accept it explicitly.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.hidden = true;
        options.acceptInvisibleDrivers = true;
        options.vsync = false;
        options.size = {320, 180};
        std::string error;
        testing_support::compileShadersWithoutTheDiskCache();
        window_ = Window::create(options, &error);
        // GTEST_SKIP returns from SetUp, so nothing below runs without a window. The test body is
        // skipped, but TearDown still runs and resets an empty pointer, which does nothing.
        if (!window_) GTEST_SKIP() << "no window: " << error;
        testing_support::keepGlDriversLoaded();
        pump();  // drop the events of the window's creation
    }
    void TearDown() override {
        window_.reset();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    // Handles what is queued and returns the events the window forwarded, in order. Pass `open` to
    // also learn whether the window wants to go on; it turns false on a quit.
    std::vector<WindowEvent> pump(bool* open = nullptr) {
        std::vector<WindowEvent> events;
        const bool stillOpen = window_->pumpEvents([&](const WindowEvent& e) { events.push_back(e); });
        if (open) *open = stillOpen;
        return events;
    }
    // Fills in the fields a real key press would carry. SDL_PushEvent copies the event into the
    // queue, so the local one may go out of scope.
    static void pushKey(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, KeysArriveByTheirLayoutFreeNames) {
    pushKey(SDL_SCANCODE_W, true);
    // A repeat is forwarded like a first press and told apart only by its flag, so four events are
    // expected, not three.
    pushKey(SDL_SCANCODE_W, true, true);
    pushKey(SDL_SCANCODE_LSHIFT, true);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    const auto events = pump();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, WindowEventKind::KeyDown);
    EXPECT_EQ(events[0].name, "W");
    EXPECT_FALSE(events[0].repeat);
    EXPECT_TRUE(events[1].repeat);
    EXPECT_EQ(events[2].name, "Left Shift");
    EXPECT_EQ(events[3].kind, WindowEventKind::KeyUp);
    EXPECT_EQ(events[3].name, "Escape");
}

TEST_F(WindowTest, F3AndF11SwitchTheirDisplaysAndAreStillForwarded) {
    EXPECT_FALSE(window_->frameTimeVisible());
    EXPECT_FALSE(window_->fullscreen());
    pushKey(SDL_SCANCODE_F3, true);
    pushKey(SDL_SCANCODE_F3, true, true);  // a held key repeats; it must not flip back
    pushKey(SDL_SCANCODE_F11, true);
    const auto events = pump();
    EXPECT_TRUE(window_->frameTimeVisible());
    EXPECT_TRUE(window_->fullscreen());
    // The repeat that did not flip the display is still delivered, which puts F11 at index 2.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "F3");
    EXPECT_EQ(events[2].name, "F11");

    // A second fresh press of each key switches its display off again.
    pushKey(SDL_SCANCODE_F3, true);
    pushKey(SDL_SCANCODE_F11, true);
    pump();
    EXPECT_FALSE(window_->frameTimeVisible());
    EXPECT_FALSE(window_->fullscreen());
}

TEST_F(WindowTest, MouseAndTouchComeInDrawablePixelsWithoutDoubles) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    // SDL's mouse copy of a touch must not arrive as a second click.
    e.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so the mouse fields have to be cleared before the touch fields are
    // written over them.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 5;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);

    const auto events = pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, WindowEventKind::MouseDown);
    EXPECT_EQ(events[0].button, 3);
    EXPECT_EQ(events[0].position, glm::vec2(30, 40));
    EXPECT_EQ(events[1].kind, WindowEventKind::TouchDown);
    EXPECT_EQ(events[1].finger, 5);
    const glm::vec2 size(window_->drawableSize());
    // SDL gives touches as fractions of the window. With a 320 x 180 drawable, (0.5, 0.25) lands
    // at (160, 45).
    EXPECT_EQ(events[1].position, glm::vec2(0.5f, 0.25f) * size);
}

TEST_F(WindowTest, PostedEventsComeBackThroughThePumpAsTheirDevicesSendThem) {
    struct Case {
        WindowEvent posted;
        bool accepted;
    };
    WindowEvent key;
    key.kind = WindowEventKind::KeyDown;
    key.name = "Left Shift";
    // A copy of the valid key with only the name changed, so the name alone is the reason for
    // refusing it.
    WindowEvent unknownKey = key;
    unknownKey.name = "no such key";
    WindowEvent click;
    click.kind = WindowEventKind::MouseUp;
    click.button = 1;
    click.position = {30, 40};
    WindowEvent move;
    move.kind = WindowEventKind::MouseMove;
    move.position = {12, 7};
    move.delta = {2, -3};
    WindowEvent quit;
    quit.kind = WindowEventKind::Quit;
    // A quit is refused as well: post() returns false for it and nothing reaches the queue.
    const Case cases[] = {{key, true}, {unknownKey, false}, {click, true}, {move, true}, {quit, false}};
    for (const auto& c : cases) {
        // Mouse events have no name, so the kind's number is what identifies their case in a
        // failure.
        SCOPED_TRACE(c.posted.name + " kind " + std::to_string(static_cast<int>(c.posted.kind)));
        EXPECT_EQ(window_->post(c.posted), c.accepted);
        const auto events = pump();
        ASSERT_EQ(events.size(), c.accepted ? 1u : 0u);
        // A refused event has nothing to compare. For the others all fields are compared, so those
        // that do not belong to the kind must come back at their defaults.
        if (!c.accepted) continue;
        EXPECT_EQ(events[0].kind, c.posted.kind);
        EXPECT_EQ(events[0].name, c.posted.name);
        EXPECT_EQ(events[0].button, c.posted.button);
        EXPECT_EQ(events[0].position, c.posted.position);
        EXPECT_EQ(events[0].delta, c.posted.delta);
    }
}

TEST_F(WindowTest, ResizingReportsTheNewDrawableSize) {
    // The window under test made its GL context current, so SDL can name the SDL_Window behind it
    // without an accessor on Window.
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 400, 300);
    const auto events = pump();
    bool resized = false;
    for (const WindowEvent& e : events) {
        // A resize may bring other window events with it; they are passed over, but at least one
        // Resized must be among them.
        if (e.kind != WindowEventKind::Resized) continue;
        resized = true;
        EXPECT_EQ(e.size, glm::ivec2(400, 300));
    }
    EXPECT_TRUE(resized);
    EXPECT_EQ(window_->drawableSize(), glm::ivec2(400, 300));
}

TEST_F(WindowTest, ControllerAxesAreScaledToOne) {
    struct Case {
        Sint16 raw;
        float value;
    };
    // The raw range is lopsided: -32768 / 32767 is slightly below -1. The tolerance of 1e-3
    // accepts that as well as a clamped -1, and 16384 / 32767 = 0.50002 as a half.
    for (const Case c : {Case{32767, 1.0f}, Case{-32768, -1.0f}, Case{0, 0.0f}, Case{16384, 0.5f}}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = c.raw;
        SDL_PushEvent(&e);
        const auto events = pump();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "leftx");
        EXPECT_EQ(events[0].controller, 7);
        EXPECT_NEAR(events[0].value, c.value, 1e-3f) << c.raw;
    }
}

TEST_F(WindowTest, QuitEndsThePumpAndPresentKeepsFrameTimes) {
    RenderFrame frame;
    window_->setFrameTimeVisible(true);
    // A frame time is the gap between two presents, so one call alone gives nothing to average.
    // The 5 ms delay is checked against 4 to leave some slack.
    window_->present(frame);
    SDL_Delay(5);
    window_->present(frame);
    EXPECT_GT(window_->averageFrameMilliseconds(), 4.0f);

    bool open = false;
    // Shows that an ordinary pump reports the window as open, so the false below is due to the
    // quit event.
    pump(&open);
    EXPECT_TRUE(open);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto events = pump(&open);
    EXPECT_FALSE(open);
    EXPECT_TRUE(window_->closeRequested());
    ASSERT_FALSE(events.empty());
    // The quit is also forwarded as an event, and comes last.
    EXPECT_EQ(events.back().kind, WindowEventKind::Quit);
}

// With no display SDL settles on a driver that shows nothing; a window there is refused unless
// the caller accepts it, so the game can fall back on something a player can see.
TEST(WindowDrivers, InvisibleDriversAreRefusedUnlessAccepted) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        // acceptInvisibleDrivers keeps its default here, so refusing is what a caller gets without
        // asking. The error must name the driver SDL chose.
        WindowOptions options;
        options.hidden = true;
        std::string error;
        EXPECT_EQ(Window::create(options, &error), nullptr);
        EXPECT_NE(error.find(std::string("chose its ") + driver + " video driver"), std::string::npos)
            << error;
        ::unsetenv("SDL_VIDEODRIVER");
    }
}

}  // namespace
}  // namespace fd
