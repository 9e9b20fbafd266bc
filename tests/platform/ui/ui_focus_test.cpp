// The keyboard and controller focus: where it starts, how keys move it, and what it leaves alone.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_focus.h"

namespace fd {
namespace {

class UiFocusTest : public ::testing::Test {
protected:
    UiFocusTest() {
        input.addSource(script);
        focus = &world.addService(std::make_unique<UiFocus>(input));
    }

    // A button of `size` reference pixels whose middle is `at` from the canvas's middle (y up).
    GameObject& button(GameObject& canvas, const char* name, Vec2 at, Vec2 size = {200, 80}) {
        GameObject& o = world.create(name, &canvas);
        auto* r = o.add<UiRect>();
        r->size = size;
        r->position = at;
        o.add<Image>();
        auto* b = o.add<Button>();
        b->onClick.clear();
        return o;
    }
    GameObject& canvas(const char* name, int sortOrder = 0, bool arrowFocus = true) {
        GameObject& o = world.create(name);
        auto* c = o.add<Canvas>();
        c->sortOrder = sortOrder;
        c->arrowFocus = arrowFocus;
        return o;
    }
    void frame() {
        input.sample();
        world.frame(1.0f / 60);
    }
    void tap(Key key) {
        script.tapKey(key);
        frame();
        frame();
    }
    std::string focusedName() const {
        const Button* b = focus->focused();
        return b ? b->object().name() : "nothing";
    }
    int presses(GameObject& o) const { return o.get<Button>()->pressedFrames > 0 ? 1 : 0; }

    World world;
    Input input;
    ScriptedInput script;
    UiFocus* focus = nullptr;
};

// A menu: a wide button on top, two below it, three smaller in a row at the foot.
TEST_F(UiFocusTest, ArrowsWalkTheMenuByRowsAndTabInReadingOrder) {
    GameObject& menu = canvas("Menu");
    button(menu, "Play", {0, 120}, {320, 100});
    button(menu, "Left", {-180, 0});
    button(menu, "Right", {180, 0});
    button(menu, "A", {-200, -200}, {160, 60});
    button(menu, "B", {0, -200}, {160, 60});
    button(menu, "C", {200, -200}, {160, 60});
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Play") << "the first in reading order, with no focusFirst";
    struct Step {
        Key key;
        const char* then;
    };
    const Step steps[] = {
        {Key::Down, "Left"},  // the row below, nearest straight on (a tie goes to the first)
        {Key::Right, "Right"},
        {Key::Right, "Right"},  // nothing further right in line or within 45 degrees: it stays
        {Key::Down, "C"},
        {Key::Left, "B"},
        {Key::Up, "Play"},  // straight above B, over the two beside it
        {Key::Up, "Play"},
        {Key::Tab, "Left"},
        {Key::Tab, "Right"},
        {Key::PadDown, "C"},
        {Key::PadLeftShoulder, "Play"},  // Tab goes round
        {Key::Left, "Left"},             // none in line: the nearest within 45 degrees
    };
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(focusedName(), s.then) << "after " << keyName(s.key);
    }
}

TEST_F(UiFocusTest, ReturnSpaceAndPadAPressTheFocusedButton) {
    GameObject& menu = canvas("Menu");
    GameObject& only = button(menu, "Only", {0, 0});
    frame();
    frame();
    for (Key k : {Key::Return, Key::Space, Key::PadA}) {
        only.get<Button>()->pressedFrames = 0;
        tap(k);
        EXPECT_EQ(presses(only), 1) << keyName(k);
    }
}

TEST_F(UiFocusTest, APopupTakesTheFocusAndGivesItBack) {
    GameObject& menu = canvas("Menu");
    button(menu, "Play", {0, 0});
    GameObject& popups = canvas("Popups", 10);
    GameObject& panel = world.create("Panel", &popups);
    panel.add<UiRect>()->size = {2000, 2000};
    panel.add<Image>();
    button(panel, "Yes", {-150, 0});
    button(panel, "No", {150, 0}).get<Button>()->focusFirst = true;
    panel.setActive(false);
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Play");
    panel.setActive(true);
    frame();
    frame();
    EXPECT_EQ(focusedName(), "No") << "its focusFirst button, not the first in reading order";
    tap(Key::Up);
    EXPECT_EQ(focusedName(), "No") << "the menu under the popup's panel cannot be reached";
    panel.setActive(false);
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Play");
}

// A play interface: the arrows, Space and A steer and jump, so they leave the focus alone.
TEST_F(UiFocusTest, OnAPlayInterfaceOnlyTabReturnAndPadYWork) {
    GameObject& hud = canvas("Hud", 0, false);
    GameObject& pause = button(hud, "Pause", {500, 300}, {80, 80});
    GameObject& door = button(hud, "Door", {400, -200});
    door.get<Button>()->focusFirst = true;
    door.setActive(false);
    GameObject& jump = button(hud, "Jump", {500, -300}, {80, 80});
    jump.get<Button>()->inputButton = "Jump";
    frame();
    frame();
    EXPECT_EQ(focusedName(), "nothing") << "nothing is focused in play until asked";
    tap(Key::Down);
    tap(Key::Space);
    tap(Key::Return);
    EXPECT_EQ(focusedName(), "nothing");
    EXPECT_EQ(presses(pause), 0);
    door.setActive(true);
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Door") << "a focusFirst button coming within reach takes it";
    tap(Key::PadA);
    EXPECT_EQ(presses(door), 0) << "A jumps in play";
    tap(Key::PadY);
    EXPECT_EQ(presses(door), 1);
    for (int i = 0; i < 3; ++i) {
        tap(Key::Tab);
        EXPECT_NE(focusedName(), "Jump") << "the buttons that hold an input are the keys' already";
    }
    door.setActive(false);
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Pause") << "Tab put it there";
}

TEST_F(UiFocusTest, AHeldArrowRepeatsAfterAPause) {
    GameObject& list = canvas("List");
    for (int i = 0; i < 6; ++i)
        button(list, ("Row" + std::to_string(i)).c_str(), {0, 250.0f - 100 * i}, {200, 60});
    frame();
    frame();
    ASSERT_EQ(focusedName(), "Row0");
    script.holdKey(Key::Down);
    frame();  // the script's key is held from the next sample
    frame();
    EXPECT_EQ(focusedName(), "Row1");
    for (int i = 0; i < 18; ++i) frame();  // 0.3 s: not yet
    EXPECT_EQ(focusedName(), "Row1");
    for (int i = 0; i < 12; ++i) frame();  // 0.5 s held: one repeat
    EXPECT_EQ(focusedName(), "Row2");
    for (int i = 0; i < 6; ++i) frame();  // 0.62 s: the next, 0.12 s on
    EXPECT_EQ(focusedName(), "Row3");
    script.releaseKey(Key::Down);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(focusedName(), "Row3");
}

}  // namespace
}  // namespace fd
