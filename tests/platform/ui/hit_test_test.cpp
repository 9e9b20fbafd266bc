// Which button a click at a point of the screen presses.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

// At this size one reference pixel covers one screen pixel, so offsets in the tables can be read
// directly as distances on the screen.
constexpr Vec2 kScreen{1280, 720};
constexpr Vec2 kCentre{640, 360};

// A rectangle centred on the canvas, offset by `at`, in reference pixels.
GameObject& rect(World& w, const char* name, GameObject* parent, Vec2 size, Vec2 at = {0, 0}) {
    GameObject& o = w.create(name, parent);
    auto* r = o.add<UiRect>();
    r->size = size;
    r->position = at;
    return o;
}
// The Image matters as much as the Button: the panel cases below show that an enabled Image is
// what stops a click, whether or not a button goes with it.
GameObject& button(World& w, const char* name, GameObject* parent, Vec2 size = {200, 100}, Vec2 at = {0, 0}) {
    GameObject& o = rect(w, name, parent, size, at);
    o.add<Image>();
    o.add<Button>();
    return o;
}
GameObject& canvas(World& w, const char* name, int sortOrder) {
    GameObject& o = w.create(name);
    o.add<Canvas>()->sortOrder = sortOrder;
    return o;
}

// Turns a miss into a word, so the tables can hold hits and misses as plain strings. No button may
// be called "nothing", or the two would look alike.
std::string hitName(World& w, Vec2 point, Vec2 screen = kScreen) {
    Button* b = buttonAt(w, point, screen);
    return b ? b->object().name() : "nothing";
}

TEST(ButtonAt, WhatIsDrawnOnTopTakesTheClick) {
    struct Case {
        const char* name;
        // Runs once the base canvas and Target exist, so whatever it adds to that canvas becomes a
        // later sibling and is drawn over Target unless the case reorders them.
        std::function<void(World&, GameObject& canvas, GameObject& target)> add;
        const char* hit;
    };
    const Case cases[] = {
        {"the button alone", [](World&, GameObject&, GameObject&) {}, "Target"},
        {"a later sibling button over it",
         [](World& w, GameObject& c, GameObject&) {
             button(w, "Over", &c, {50, 50});
         },
         "Over"},
        {"an earlier sibling button under it does not",
         [](World& w, GameObject& c, GameObject& t) {
             button(w, "Under", &c, {400, 400});
             t.setParent(nullptr);  // and back as the last child: drawn after, so over, the bigger one
             t.setParent(&c);
         },
         "Target"},
        {"a child button over its parent button",
         [](World& w, GameObject&, GameObject& t) {
             button(w, "Child", &t, {50, 50});
         },
         "Child"},
        {"an image child of the button passes the click up to it",
         [](World& w, GameObject&, GameObject& t) {
             // The icon has no Button of its own, so the click goes to the nearest one above it in
             // the tree. The panel case further down differs only in being a sibling: no button
             // stands above it, and the click is lost.
             rect(w, "Icon", &t, {50, 50}).add<Image>();
         },
         "Target"},
        {"a caption over it does not take clicks",
         [](World& w, GameObject& c, GameObject&) {
             rect(w, "Caption", &c, {400, 400}).add<Text>()->text = "Hi";
         },
         "Target"},
        {"a panel over it covers it",
         [](World& w, GameObject& c, GameObject&) {
             rect(w, "Panel", &c, {400, 400}).add<Image>();
         },
         "nothing"},
        {"a hidden panel does not",
         [](World& w, GameObject& c, GameObject&) {
             // Only the Image is switched off; the object stays active, so this is a separate path
             // from the inactive panel below.
             rect(w, "Panel", &c, {400, 400}).add<Image>()->setEnabled(false);
         },
         "Target"},
        {"an inactive panel does not",
         [](World& w, GameObject& c, GameObject&) {
             GameObject& p = rect(w, "Panel", &c, {400, 400});
             p.add<Image>();
             p.setActive(false);
         },
         "Target"},
        {"a panel that lets raycasts through does not",
         [](World& w, GameObject& c, GameObject&) {
             GameObject& p = rect(w, "Panel", &c, {400, 400});
             p.add<Image>();
             p.add<CanvasGroup>()->blocksRaycasts = false;
         },
         "Target"},
        {"a button under a group that is not interactable lets the click through",
         [](World& w, GameObject& c, GameObject&) {
             GameObject& popup = rect(w, "Popup", &c, {400, 400});
             // The group takes its whole subtree out of the hit test, the popup's own Image
             // included, so the click lands on Target. Compare the next case, where the flag on
             // the Button itself leaves it covering what lies beneath.
             popup.add<CanvasGroup>()->interactable = false;
             popup.add<Image>();
             button(w, "Ok", &popup);
         },
         "Target"},
        {"a button that is not interactable covers but is not pressed",
         [](World& w, GameObject& c, GameObject&) {
             button(w, "Off", &c, {50, 50}).get<Button>()->interactable = false;
         },
         "nothing"},
        {"the target under a group that is not interactable is not pressed",
         [](World&, GameObject&, GameObject& t) { t.add<CanvasGroup>()->interactable = false; }, "nothing"},
        {"a higher canvas made earlier is on top",
         [](World& w, GameObject&, GameObject&) {
             // Created after the base canvas but sorted above it; a third, lower one made last stays below.
             button(w, "Popup", &canvas(w, "Popups", 5), {50, 50});
             button(w, "Low", &canvas(w, "Low", -1), {50, 50});
         },
         "Popup"},
        {"a canvas of equal order made later is on top",
         [](World& w, GameObject&, GameObject&) {
             button(w, "Later", &canvas(w, "Later", 0), {50, 50});
         },
         "Later"},
        {"a higher canvas with nothing under the point lets the click through",
         [](World& w, GameObject&, GameObject&) {
             // The button spans 1015 to 1065 across, well clear of the tested point at 640. A
             // canvas on top takes a click only where something of its own is hit.
             button(w, "Aside", &canvas(w, "Popups", 5), {50, 50}, {400, 0});
         },
         "Target"},
    };
    for (const auto& c : cases) {
        World w;
        GameObject& base = canvas(w, "Canvas", 0);
        GameObject& target = button(w, "Target", &base);
        c.add(w, base, target);
        // The frame follows the additions here; changes that must show without one have their own
        // test at the end.
        w.frame(0.016f);
        EXPECT_EQ(hitName(w, kCentre), c.hit) << c.name;
    }
}

TEST(ButtonAt, FollowsTheLayoutAtAnyScreenSize) {
    World w;
    GameObject& base = canvas(w, "Canvas", 0);
    button(w, "Right", &base, {100, 100}, {400, 0});  // centre at 1040, 360 on a 1280 x 720 screen
    w.frame(0.016f);
    EXPECT_EQ(hitName(w, {1040, 360}), "Right");
    // The button reaches 50 pixels each way from 1040, 360, so 49 is just inside and 51 just
    // outside.
    EXPECT_EQ(hitName(w, {1040 + 49, 360 + 49}), "Right");
    EXPECT_EQ(hitName(w, {1040 + 51, 360}), "nothing");
    EXPECT_EQ(hitName(w, kCentre), "nothing");
    // Half the size: the canvas scales by height, so everything halves around the new centre.
    EXPECT_EQ(hitName(w, {520, 180}, {640, 360}), "Right");
    // The scale is 360 / 720 = 0.5, so the centre lies at 320 + 200 = 520 and the button reaches
    // only 25 pixels to each side; 26 is just past it.
    EXPECT_EQ(hitName(w, {520 + 26, 180}, {640, 360}), "nothing");
    // A wider screen keeps the reference height; the centre moves with the width.
    EXPECT_EQ(hitName(w, {960 + 400, 360}, {1920, 720}), "Right");
}

TEST(ButtonAt, AnInactiveCanvasTakesNoClicks) {
    World w;
    GameObject& base = canvas(w, "Canvas", 0);
    button(w, "Under", &base);
    GameObject& top = canvas(w, "Top", 3);
    // Larger than the screen, so the panel covers the button at whatever point is asked.
    rect(w, "Panel", &top, {2000, 2000}).add<Image>();
    w.frame(0.016f);
    EXPECT_EQ(hitName(w, kCentre), "nothing");
    // No frame follows: the next hit test has to leave this canvas out straight away.
    top.setActive(false);
    EXPECT_EQ(hitName(w, kCentre), "Under");
}

// The canvases are looked up once and kept while the tree stays as it was: each change to the tree
// shows in the very next hit test, within the frame that made it.
TEST(ButtonAt, SeesEveryChangeOfTheTreeAtOnce) {
    struct Case {
        const char* name;
        std::function<GameObject&(World&)> setUp;  // a covering panel, on a canvas or not yet
        std::function<void(World&, GameObject& base, GameObject& cover)> change;
        const char* before;
        const char* after;
    };
    // Returns a set-up function for a canvas at the given order with a panel filling the screen.
    // The order is captured by value because the inner function outlives this call, and the canvas
    // is returned, not the panel, so that `change` acts on the canvas.
    auto coverOn = [](int sortOrder) {
        return [sortOrder](World& w) -> GameObject& {
            GameObject& top = canvas(w, "Top", sortOrder);
            rect(w, "Panel", &top, {2000, 2000}).add<Image>();
            return top;
        };
    };
    // In the case that moves a canvas, order -1 first keeps the cover below the button. As the
    // last child of the base canvas it is drawn after the button, and so covers it.
    const Case cases[] = {
        {"a canvas made over it", [](World& w) -> GameObject& { return w.create("Nothing yet"); },
         [&](World& w, GameObject&, GameObject&) { coverOn(3)(w); }, "Under", "nothing"},
        {"the covering canvas deactivated", coverOn(3),
         [](World&, GameObject&, GameObject& cover) { cover.setActive(false); }, "nothing", "Under"},
        {"the covering canvas activated",
         [&](World& w) -> GameObject& {
             GameObject& top = coverOn(3)(w);
             top.setActive(false);
             return top;
         },
         [](World&, GameObject&, GameObject& cover) { cover.setActive(true); }, "Under", "nothing"},
        {"the covering canvas removed", coverOn(3),
         [](World& w, GameObject&, GameObject& cover) { w.remove(cover); }, "nothing", "Under"},
        {"a canvas under it moved into it, last", coverOn(-1),
         [](World&, GameObject& base, GameObject& cover) { cover.setParent(&base); }, "Under", "nothing"},
        {"a panel made a canvas",
         [](World& w) -> GameObject& {
             // Without a canvas above it the panel takes no clicks, although it has an Image and
             // the size to cover everything. Adding the Canvas is the only change.
             GameObject& panel = rect(w, "Panel", nullptr, {2000, 2000});
             panel.add<Image>();
             return panel;
         },
         [](World&, GameObject&, GameObject& cover) { cover.add<Canvas>()->sortOrder = 3; }, "Under",
         "nothing"},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& base = canvas(w, "Canvas", 0);
        button(w, "Under", &base);
        GameObject& cover = c.setUp(w);
        w.frame(0.016f);
        // This first query is part of the test: it makes the canvases be looked up, so an answer
        // kept too long would show in the second query, which follows the change with no frame
        // between.
        EXPECT_EQ(hitName(w, kCentre), c.before) << c.name;
        c.change(w, base, cover);
        EXPECT_EQ(hitName(w, kCentre), c.after) << c.name;
    }
}

}  // namespace
}  // namespace fd
