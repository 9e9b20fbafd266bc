#include "platform/devices/devices.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/window_event.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/scrollbar_axes.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_rect.h"

namespace fd {
namespace {

WindowEvent key(WindowEventKind kind, const char* name) {
    WindowEvent e;
    e.kind = kind;
    e.name = name;
    return e;
}
WindowEvent pointer(WindowEventKind kind, Vec2 at, Vec2 delta = {0, 0}, std::int64_t finger = 1) {
    WindowEvent e;
    e.kind = kind;
    e.position = at;
    e.delta = delta;
    e.finger = finger;
    e.button = 1;
    return e;
}
WindowEvent pad(WindowEventKind kind, const char* name, float value = 0) {
    WindowEvent e;
    e.kind = kind;
    e.name = name;
    e.value = value;
    e.controller = 7;
    return e;
}

class DevicesTest : public ::testing::Test {
protected:
    DevicesTest() : devices(input) { world.makeCurrent(); }

    // A button in the bottom-left corner of a 1280 x 720 canvas: x 100..300, y 50..130 from the
    // bottom, so y 590..670 from the top of a 720 pixel screen.
    Button& button(const char* name, GameObject* parent = nullptr) {
        GameObject& o = world.create(name, parent ? parent : &canvas);
        auto* r = o.add<UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->position = {100, 50};
        r->size = {200, 80};
        o.add<Image>();
        return *o.add<Button>();
    }
    void send(const WindowEvent& e, Vec2 screen = {1280, 720}) { devices.handle(e, world, screen); }
    void click(Vec2 at, Vec2 screen = {1280, 720}) {
        send(pointer(WindowEventKind::MouseDown, at), screen);
        send(pointer(WindowEventKind::MouseUp, at), screen);
    }

    World world;
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& c = world.create("Canvas");
        c.add<Canvas>();
        return c;
    }();
    Input input;
    Devices devices;
};

TEST_F(DevicesTest, ClickAtAButtonsScreenPositionPressesIt) {
    Button& play = button("Play");
    // A press starts the pressed look, which is how these checks see it.
    click({200, 630});
    EXPECT_GT(play.pressedFrames, 0);
    play.pressedFrames = 0;

    // The same button at 800 x 480 sits two thirds as far in and up.
    click({200 * 2 / 3.0f, 480 - 90 * 2 / 3.0f}, {800, 480});
    EXPECT_GT(play.pressedFrames, 0);
    play.pressedFrames = 0;

    // Just above it (y counted down from the top, so a smaller y) misses.
    click({200, 585});
    EXPECT_EQ(play.pressedFrames, 0);
}

TEST_F(DevicesTest, ClickOnAButtonUnderANonInteractableGroupDoesNotPressIt) {
    GameObject& popup = world.create("Popup", &canvas);
    auto* group = popup.add<CanvasGroup>();
    group->interactable = false;
    Button& ok = button("Ok", &popup);
    click({200, 630});
    EXPECT_EQ(ok.pressedFrames, 0);
    // Nor does a touch, nor a click on a button that is itself not interactable.
    send(pointer(WindowEventKind::TouchDown, {200, 630}));
    send(pointer(WindowEventKind::TouchUp, {200, 630}));
    EXPECT_EQ(ok.pressedFrames, 0);
    group->interactable = true;
    ok.interactable = false;
    click({200, 630});
    EXPECT_EQ(ok.pressedFrames, 0);

    ok.interactable = true;
    send(pointer(WindowEventKind::TouchDown, {200, 630}));
    EXPECT_GT(ok.pressedFrames, 0);
}

TEST_F(DevicesTest, LeftHalfDragIsTheJoystickUnlessItStartedOnAButton) {
    Button& jump = button("Jump");
    send(pointer(WindowEventKind::TouchDown, {200, 630}, {}, 1));
    send(pointer(WindowEventKind::TouchMove, {400, 400}, {200, -230}, 1));
    input.sample();
    EXPECT_GT(jump.pressedFrames, 0);
    EXPECT_EQ(input.axis("Horizontal"), 0);
    EXPECT_EQ(input.axis("Vertical"), 0);
    send(pointer(WindowEventKind::TouchUp, {400, 400}, {}, 1));

    // Right and up the screen is right and forward; pushed past the rim it stays at full tilt.
    send(pointer(WindowEventKind::TouchDown, {300, 300}, {}, 2));
    send(pointer(WindowEventKind::TouchMove, {300 + 45, 300}, {45, 0}, 2));
    input.sample();
    EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-5f);
    send(pointer(WindowEventKind::TouchMove, {300, 300 - 400}, {-45, -400}, 2));
    input.sample();
    EXPECT_NEAR(input.axis("Horizontal"), 0, 1e-5f);
    EXPECT_NEAR(input.axis("Vertical"), 1, 1e-5f);
    send(pointer(WindowEventKind::TouchUp, {300, -100}, {}, 2));
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(DevicesTest, AJoystickFlickBetweenSamplesIsSeenOnce) {
    send(pointer(WindowEventKind::TouchDown, {300, 300}));
    send(pointer(WindowEventKind::TouchMove, {300, 210}, {0, -90}));
    send(pointer(WindowEventKind::TouchUp, {300, 210}));
    input.sample();
    EXPECT_NEAR(input.axis("Vertical"), 1, 1e-5f);
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(DevicesTest, RightHalfDragTurnsTheCameraPerSample) {
    send(pointer(WindowEventKind::TouchDown, {1000, 300}));
    send(pointer(WindowEventKind::TouchMove, {1010, 290}, {10, -10}));
    send(pointer(WindowEventKind::TouchMove, {1020, 280}, {10, -10}));
    input.sample();
    EXPECT_NEAR(input.axis("Mouse X"), 20 * PointerSource::kLookPerPixel, 1e-5f);
    EXPECT_NEAR(input.axis("Mouse Y"), 20 * PointerSource::kLookPerPixel, 1e-5f);
    EXPECT_EQ(input.axis("Horizontal"), 0);
    input.sample();
    EXPECT_EQ(input.axis("Mouse X"), 0);
    // A mouse moving with no button held turns nothing.
    send(pointer(WindowEventKind::TouchUp, {1020, 280}));
    send(pointer(WindowEventKind::MouseMove, {900, 300}, {50, 0}));
    input.sample();
    EXPECT_EQ(input.axis("Mouse X"), 0);
}

TEST_F(DevicesTest, LeftMouseIsFireOneWhenItPressesNoButton) {
    Button& b = button("B");
    click({200, 630});
    input.sample();
    EXPECT_GT(b.pressedFrames, 0);
    EXPECT_FALSE(input.button("Fire1"));
    click({900, 100});
    input.sample();
    EXPECT_TRUE(input.buttonDown("Fire1"));
    input.sample();
    EXPECT_FALSE(input.button("Fire1"));
}

TEST_F(DevicesTest, KeysFeedAxesButtonsAndThemselves) {
    struct Case {
        const char* name;
        const char* axis;
        float value;
        const char* button;
        Key key;
    };
    const Case cases[] = {
        {"W", "Vertical", 1, nullptr, Key::W},        {"Up", "Vertical", 1, nullptr, Key::Up},
        {"S", "Vertical", -1, nullptr, Key::S},       {"Down", "Vertical", -1, nullptr, Key::Down},
        {"A", "Horizontal", -1, nullptr, Key::A},     {"Left", "Horizontal", -1, nullptr, Key::Left},
        {"D", "Horizontal", 1, nullptr, Key::D},      {"Right", "Horizontal", 1, nullptr, Key::Right},
        {"Space", nullptr, 0, "Jump", Key::Space},    {"Left Shift", nullptr, 0, "Sprint", Key::LeftShift},
        {"Escape", nullptr, 0, nullptr, Key::Escape}, {"7", nullptr, 0, nullptr, Key::Digit7},
    };
    for (const Case& c : cases) {
        send(key(WindowEventKind::KeyDown, c.name));
        input.sample();
        EXPECT_TRUE(input.keyDown(c.key)) << c.name;
        if (c.axis) {
            EXPECT_EQ(input.axis(c.axis), c.value) << c.name;
        }
        if (c.button) {
            EXPECT_TRUE(input.buttonDown(c.button)) << c.name;
        } else {
            EXPECT_FALSE(input.button("Sprint") || input.button("Jump")) << c.name;
        }
        send(key(WindowEventKind::KeyUp, c.name));
        input.sample();
        EXPECT_TRUE(input.keyUp(c.key)) << c.name;
        EXPECT_EQ(input.axis("Vertical"), 0) << c.name;
        EXPECT_EQ(input.axis("Horizontal"), 0) << c.name;
    }
    send(key(WindowEventKind::KeyDown, "Right Shift"));
    input.sample();
    EXPECT_FALSE(input.button("Sprint"));
}

TEST_F(DevicesTest, APressAndReleaseBetweenSamplesIsATap) {
    send(key(WindowEventKind::KeyDown, "Space"));
    send(key(WindowEventKind::KeyUp, "Space"));
    send(key(WindowEventKind::KeyDown, "W"));
    send(key(WindowEventKind::KeyUp, "W"));
    input.sample();
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_EQ(input.axis("Vertical"), 1);
    input.sample();
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(DevicesTest, OppositeKeysCancelAndRepeatsChangeNothing) {
    send(key(WindowEventKind::KeyDown, "A"));
    send(key(WindowEventKind::KeyDown, "Right"));
    input.sample();
    EXPECT_EQ(input.axis("Horizontal"), 0);
    send(key(WindowEventKind::KeyUp, "A"));
    WindowEvent repeat = key(WindowEventKind::KeyDown, "A");
    repeat.repeat = true;
    send(repeat);
    input.sample();
    EXPECT_EQ(input.axis("Horizontal"), 1);
}

TEST_F(DevicesTest, LosingFocusReleasesEverythingAndIsHeardOnce) {
    send(key(WindowEventKind::KeyDown, "W"));
    send(pointer(WindowEventKind::TouchDown, {300, 300}));
    send(pointer(WindowEventKind::TouchMove, {400, 300}, {100, 0}));
    send(pad(WindowEventKind::ControllerButtonDown, "a"));
    input.sample();
    EXPECT_FALSE(input.windowLeft());
    // Lost and back between two samples: the next sample still hears of it, and only that one.
    send(key(WindowEventKind::FocusLost, ""));
    send(key(WindowEventKind::FocusGained, ""));
    input.sample();
    EXPECT_TRUE(input.windowLeft());
    EXPECT_FALSE(input.key(Key::W));
    EXPECT_EQ(input.axis("Horizontal"), 0);
    EXPECT_FALSE(input.button("Jump"));
    input.sample();
    EXPECT_FALSE(input.windowLeft());
}

TEST_F(DevicesTest, ControllerSticksAndButtons) {
    send(pad(WindowEventKind::ControllerAdded, ""));
    send(pad(WindowEventKind::ControllerAxis, "leftx", 0.1f));   // inside the dead zone
    send(pad(WindowEventKind::ControllerAxis, "lefty", -1.0f));  // pushed away: forward
    send(pad(WindowEventKind::ControllerAxis, "rightx", 1.0f));
    send(pad(WindowEventKind::ControllerButtonDown, "a"));
    send(pad(WindowEventKind::ControllerButtonUp, "a"));
    send(pad(WindowEventKind::ControllerAxis, "righttrigger", 0.9f));
    input.sample();
    EXPECT_EQ(input.axis("Horizontal"), 0);
    EXPECT_NEAR(input.axis("Vertical"), 1, 1e-5f);
    EXPECT_NEAR(input.axis("Mouse X"), ControllerSource::kLookSpeed, 1e-4f);
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.button("Fire1"));
    // The menus' focus reads the buttons as pad keys, and the pushed stick as the d-pad's.
    EXPECT_TRUE(input.keyDown(Key::PadA));
    EXPECT_TRUE(input.key(Key::PadUp));
    EXPECT_FALSE(input.key(Key::PadLeft) || input.key(Key::PadRight) || input.key(Key::PadDown));
    send(pad(WindowEventKind::ControllerButtonDown, "b"));
    input.sample();
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_TRUE(input.keyDown(Key::Escape));
    EXPECT_TRUE(input.key(Key::PadB));
    send(pad(WindowEventKind::ControllerButtonDown, "leftshoulder"));
    input.sample();
    EXPECT_TRUE(input.keyDown(Key::PadLeftShoulder));
    EXPECT_FALSE(input.button("Sprint")) << "the left shoulder moves the focus in play";
    // A pad unplugged mid-push lets go.
    send(pad(WindowEventKind::ControllerRemoved, ""));
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 0);
    EXPECT_FALSE(input.button("Fire1"));
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

TEST_F(DevicesTest, OnScreenActionButtonsHoldTheirInputButtonWhileTouched) {
    Button& jump = button("Jump");
    jump.inputButton = "Jump";
    send(pointer(WindowEventKind::TouchDown, {200, 630}, {0, 0}, 4));
    input.sample();
    EXPECT_TRUE(input.buttonDown("Jump"));
    input.sample();
    EXPECT_TRUE(input.button("Jump")) << "held while the finger stays down";
    // A second finger on the same button, then the first lifts: still held.
    send(pointer(WindowEventKind::TouchDown, {210, 630}, {0, 0}, 5));
    send(pointer(WindowEventKind::TouchUp, {200, 630}, {0, 0}, 4));
    input.sample();
    EXPECT_TRUE(input.button("Jump"));
    send(pointer(WindowEventKind::TouchUp, {210, 630}, {0, 0}, 5));
    input.sample();
    EXPECT_TRUE(input.buttonUp("Jump"));
    // A tap between two samples is held for one.
    send(pointer(WindowEventKind::TouchDown, {200, 630}, {0, 0}, 6));
    send(pointer(WindowEventKind::TouchUp, {200, 630}, {0, 0}, 6));
    input.sample();
    EXPECT_TRUE(input.button("Jump"));
    input.sample();
    EXPECT_FALSE(input.button("Jump"));
}

// An upright lever in the bottom-left corner: x 100..140, y 50..290 from the bottom. Its handle is
// 48 pixels high, so its middle travels from y 74 (value 0) to y 266 (value 1).
Scrollbar& lever(World& world, GameObject& canvas) {
    GameObject& o = world.create("Lever", &canvas);
    auto* r = o.add<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->position = {100, 50};
    r->size = {40, 240};
    o.add<Image>();
    auto* bar = o.add<Scrollbar>();
    bar->value = 0.5f;
    // Springs back to the middle when let go, as the scene's levers do.
    BoundCall back;
    back.target = o;
    back.type = "Scrollbar";
    back.call = "SetValue";
    back.arg = CallArg{0.5f};
    bar->onRelease.push_back(back);
    return *bar;
}

TEST_F(DevicesTest, AFingerDragsAScrollbarAlongItsTrackAndLiftingReleasesIt) {
    Scrollbar& bar = lever(world, canvas);
    struct Step {
        WindowEventKind kind;
        float fromBottom;  // the finger's height above the screen's bottom edge
        float value;
    };
    const Step steps[] = {
        {WindowEventKind::TouchDown, 122, 0.25f},  // the press itself moves the handle there
        {WindowEventKind::TouchMove, 266, 1.0f},
        {WindowEventKind::TouchMove, 400, 1.0f},  // past the end of the track: held at the end
        {WindowEventKind::TouchMove, 20, 0.0f},
        {WindowEventKind::TouchMove, 218, 0.75f},
        {WindowEventKind::TouchUp, 218, 0.5f},  // its release call puts it back
    };
    for (const Step& s : steps) {
        send(pointer(s.kind, {120, 720 - s.fromBottom}, {0, 0}, 3));
        EXPECT_NEAR(bar.value, s.value, 1e-4f) << s.fromBottom;
        input.sample();
        EXPECT_EQ(input.axis("Vertical"), 0) << "a drag on a lever is not the joystick";
    }
    // Losing the window's focus mid-drag lets the lever go as well.
    send(pointer(WindowEventKind::TouchDown, {120, 720 - 266}, {0, 0}, 8));
    EXPECT_NEAR(bar.value, 1, 1e-4f);
    WindowEvent focus;
    focus.kind = WindowEventKind::FocusLost;
    send(focus);
    EXPECT_EQ(bar.value, 0.5f);
    // Not interactable: the press falls through to the joystick under it.
    bar.interactable = false;
    send(pointer(WindowEventKind::TouchDown, {120, 720 - 122}, {0, 0}, 9));
    EXPECT_EQ(bar.value, 0.5f);
    EXPECT_TRUE(devices.pointer().joystickHeld());
}

TEST_F(DevicesTest, ALeverWithAnInputAxisStandsInForThatAxisWhileLive) {
    auto& axes = world.addService(std::make_unique<ScrollbarAxes>());
    input.addSource(axes);
    Scrollbar& bar = lever(world, canvas);
    bar.inputAxis = "Vertical";
    GameObject& turn = world.create("Turn", &canvas);
    auto* turnBar = turn.add<Scrollbar>();
    turnBar->inputAxis = "Mouse X";
    turnBar->inputScale = 0.25f;
    world.frame(1 / 60.f);  // the scrollbars go live
    struct Case {
        float lever, turn, vertical, mouseX;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0, 0}, {1, 0, 1, -0.25f}, {0.75f, 0.6f, 0.5f, 0.05f}, {0, 1, -1, 0.25f}};
    for (const Case& c : cases) {
        bar.value = c.lever;
        turnBar->value = c.turn;
        input.sample();
        EXPECT_NEAR(input.axis("Vertical"), c.vertical, 1e-5f) << c.lever;
        EXPECT_NEAR(input.axis("Mouse X"), c.mouseX, 1e-5f) << c.turn;
    }
    // Switched off, or its object off, it offers nothing.
    bar.setEnabled(false);
    turn.setActive(false);
    world.frame(1 / 60.f);
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 0);
    EXPECT_EQ(input.axis("Mouse X"), 0);
    input.removeSource(axes);
}

TEST_F(DevicesTest, AJoystickPlaceTakesTheStickWhereverItIs) {
    // A place on the right half, x 640..1280 and y 0..360 from the bottom, with a button over it.
    GameObject& place = world.create("StickRight", &canvas);
    auto* r = place.add<UiRect>();
    r->anchorMin = {0.5f, 0};
    r->anchorMax = {1, 0.5f};
    r->size = {0, 0};
    place.add<TouchStick>();
    Button& jump = button("Jump");
    world.find("/Canvas/Jump")->get<UiRect>()->position = {1000, 50};
    struct Case {
        const char* where;
        Vec2 at;  // from the top-left
        bool stick, look;
    };
    const Case cases[] = {
        {"on the place", {900, 600}, true, false},
        {"on the left half, away from it", {200, 600}, false, true},
        {"above it on the right", {900, 200}, false, true},
        {"on the button over it", {1100, 630}, false, false},
    };
    for (const Case& c : cases) {
        send(pointer(WindowEventKind::TouchDown, c.at, {0, 0}, 2));
        send(pointer(WindowEventKind::TouchMove, c.at + Vec2(0, -90), {0, -90}, 2));
        input.sample();
        EXPECT_EQ(devices.pointer().joystickHeld(), c.stick) << c.where;
        EXPECT_NEAR(input.axis("Vertical"), c.stick ? 1.0f : 0.0f, 1e-4f) << c.where;
        EXPECT_EQ(input.axis("Mouse Y") != 0, c.look) << c.where;
        send(pointer(WindowEventKind::TouchUp, c.at, {0, 0}, 2));
        input.sample();
    }
    EXPECT_GT(jump.pressedFrames, 0);
    // Switched off, the place gives the left half back to the stick.
    place.get<TouchStick>()->setEnabled(false);
    send(pointer(WindowEventKind::TouchDown, {200, 600}, {0, 0}, 3));
    EXPECT_TRUE(devices.pointer().joystickHeld());
}

}  // namespace
}  // namespace fd
