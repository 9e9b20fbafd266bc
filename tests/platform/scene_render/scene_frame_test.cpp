/*
 * Builds small scenes out of objects and components, turns them into a RenderFrame and checks the
 * draw lists that come out, without drawing a pixel. A test fills the world, calls build() and
 * then reads the frame, mostly through images() and resolveRect(), which turns a rectangle of the
 * frame into real pixels. The world, the builder and the frame belong to the fixture, so a second
 * build() in a test overwrites the first one's result. Where layout matters, the result is
 * compared with screenRectOf(), the rectangle used for hit testing. Three tests at the start need
 * no scene and check the rules for poses alone.
 */
#include "platform/scene_render/scene_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/ad_service.h"
#include "platform/anim/animator.h"
#include "platform/bodies/body.h"
#include "platform/bodies/volume.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/minimap.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/visual/figure.h"
#include "platform/visual/guide_marker.h"
#include "platform/visual/shape.h"

namespace fd {
namespace {

// One builder and one frame serve all the builds of a test, so storage carried over from one build
// to the next is exercised too.
class SceneFrameTest : public ::testing::Test {
protected:
    // Runs before the body of each test, so the objects a test creates belong to the world that is
    // current.
    SceneFrameTest() { world.makeCurrent(); }

    GameObject& canvas(int sortOrder = 0, const char* name = "Canvas") {
        GameObject& o = world.create(name);
        o.add<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // A UI object with a rectangle in reference pixels, anchored at the parent's bottom-left.
    GameObject& panel(GameObject& parent, Vec2 position, Vec2 size, const char* name = "Panel") {
        GameObject& o = world.create(name, &parent);
        auto* r = o.add<UiRect>();
        // With both anchors and the pivot at zero, position is the distance from the parent's
        // bottom-left corner to this one's. A panel at {20, 30} of size {200, 60} spans 20 to 220
        // across and 30 to 90 upwards.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->position = position;
        r->size = size;
        return o;
    }
    Image& image(GameObject& o, Vec4 colour = {1, 0, 0, 1}) {
        auto* i = o.add<Image>();
        i->color = colour;
        return *i;
    }
    // Returns the fixture's own frame, not a copy: what a test wants to compare with a later build
    // has to be copied out first.
    const RenderFrame& build(Vec2 viewport = {1280, 720}, const SceneFrameOptions& options = {}) {
        builder.build(world, viewport, frame, options);
        return frame;
    }
    // The pointers lead into frame.ui and hold only until the next build(), so call this again
    // after each one. Texts and minimaps are skipped, which means an index here can differ from
    // the index in frame.ui.
    std::vector<const UiImage*> images() const {
        std::vector<const UiImage*> out;
        for (const auto& e : frame.ui)
            if (e.kind == UiKind::Image) out.push_back(&e.image);
        return out;
    }

    World world;
    SceneFrameBuilder builder;
    RenderFrame frame;
};

TEST(PoseForState, NamesTheControllersUse) {
    struct Case {
        const char* state;
        FigurePose pose;
    };
    // Upper and lower case are alike, and a suffix after an underscore is ignored, as in "run_fwd"
    // and "Run_". A longer word does not match by its beginning alone: "runner", "walking" and
    // "kicked" are Idle, while "Sitting" and "clapping" do have a pose. A name cut short, such as
    // "ru", falls back to Idle as well.
    const Case cases[] = {
        {"walk", FigurePose::Walk},    {"Walk", FigurePose::Walk},     {"back", FigurePose::Walk},
        {"run", FigurePose::Run},      {"sit", FigurePose::Sit},       {"Sitting", FigurePose::Sit},
        {"sit_down", FigurePose::Sit}, {"jump", FigurePose::Jump},     {"idle", FigurePose::Idle},
        {"", FigurePose::Idle},        {"runner", FigurePose::Idle},   {"walking", FigurePose::Idle},
        {"kick", FigurePose::Kick},    {"kicked", FigurePose::Idle},   {"KeeperTake", FigurePose::Dive},
        {"Dance3", FigurePose::Dance}, {"clapping", FigurePose::Clap}, {"run_fwd", FigurePose::Run},
        {"Run_", FigurePose::Run},     {"ru", FigurePose::Idle},
    };
    for (const Case& c : cases) EXPECT_EQ(poseForState(c.state), c.pose) << c.state;
}

TEST(PoseVariant, TheNumberAtTheEndOfTheNameCountsFromOne) {
    // The result counts from zero, so the number in the name is lowered by one: "Dance12" gives
    // 11. No number and the number 0 both give 0, never -1. A huge number is held at 9999, hence
    // 9998 below.
    EXPECT_EQ(poseVariant("Dance1"), 0);
    EXPECT_EQ(poseVariant("Dance12"), 11);
    EXPECT_EQ(poseVariant("Dance"), 0);
    EXPECT_EQ(poseVariant("Dance0"), 0);
    EXPECT_EQ(poseVariant("Dance99999999999"), 9998);  // a silly number cannot overflow
}

TEST(PosePhase, WrapsCyclesAndHoldsTheLanding) {
    // A walk cycle takes 0.95 s, so after 2.25 cycles the two whole ones drop out and a phase of
    // 0.25 is left. A jump does not wrap but stays at 1 once it is over. Negative and NaN times
    // give 0, so that no bad phase reaches the drawing.
    EXPECT_NEAR(posePhase(FigurePose::Walk, 0.95f * 2.25f), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(posePhase(FigurePose::Jump, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(posePhase(FigurePose::Run, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(posePhase(FigurePose::Idle, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Our rectangles count up from the bottom-left in reference pixels, the frame's down from the
// top-left in real pixels: the image must land where the hit test looks for it, at any size.
TEST_F(SceneFrameTest, ImagesLandWhereTheHitTestLooks) {
    GameObject& root = canvas();
    GameObject& corner = panel(root, {20, 30}, {200, 60});
    image(corner);
    GameObject& topRight = world.create("TopRight", &root);
    auto* r = topRight.add<UiRect>();
    // Anchored and pivoted at the top-right corner, so the offset of -10 points inwards. This
    // covers an anchor that moves with the size of the canvas, which the bottom-left panel cannot
    // show.
    r->anchorMin = r->anchorMax = r->pivot = {1, 1};
    r->position = {-10, -10};
    r->size = {120, 40};
    image(topRight);
    world.frame(1 / 60.0f);

    for (Vec2 viewport : {Vec2(1280, 720), Vec2(800, 480), Vec2(1024, 768), Vec2(2560, 1080)}) {
        build(viewport);
        ASSERT_EQ(images().size(), 2u);
        const GameObject* objects[] = {&corner, &topRight};
        for (int i = 0; i < 2; ++i) {
            const PixelRect drawn = resolveRect(images()[i]->rect, frame.canvas, viewport);
            const ScreenRect expected = screenRectOf(*objects[i], viewport);
            EXPECT_NEAR(drawn.min.x, expected.x, 0.01f) << viewport.x;
            // The drawn bottom edge is max.y counted from the top, the expected one is y counted
            // from the bottom. At 1280 x 720 the corner panel has y = 30, so its bottom edge is
            // drawn at 690.
            EXPECT_NEAR(drawn.max.y, viewport.y - expected.y, 0.01f) << viewport.x;
            EXPECT_NEAR(drawn.width(), expected.width, 0.01f);
            EXPECT_NEAR(drawn.height(), expected.height, 0.01f);
        }
    }
    // The 1280 x 720 layout fits whole: 800 x 480 is a little narrower than 16:9, so it is scaled
    // by the width (5/8), and a 4:3 screen too; a wider one by the height.
    for (auto [viewport, scale] : {std::pair{Vec2(800, 480), 800 / 1280.0f}, std::pair{Vec2(1024, 768), 0.8f},
                                   std::pair{Vec2(2560, 1080), 1.5f}}) {
        build(viewport);
        const PixelRect small = resolveRect(images()[0]->rect, frame.canvas, viewport);
        // At 800 x 480 the panel of 200 becomes 125 wide and its lower edge lies 18.75 above the
        // bottom, at 461.25. At 2560 x 1080 the scale is 1080 / 720 = 1.5 and the width 300.
        EXPECT_NEAR(small.width(), 200 * scale, 0.01f) << viewport.x;
        EXPECT_NEAR(small.max.y, viewport.y - 30 * scale, 0.01f) << viewport.x;
    }
}

TEST_F(SceneFrameTest, ButtonLooksFollowPressAndInteractability) {
    GameObject& root = canvas();
    const Vec4 blue{0.2f, 0.4f, 0.9f, 1};
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        int pressedFrames;
        ButtonState look;
    };
    // Disabled wins over pressed: the last button still has three pressed frames, yet its locked
    // group decides the look. Either the button's own flag or the group's is enough to disable it.
    const Case cases[] = {
        {"Normal", true, true, 0, ButtonState::Normal},
        {"Pressed", true, true, 3, ButtonState::Pressed},
        {"Locked", false, true, 0, ButtonState::Disabled},
        {"UnderLockedGroup", true, false, 3, ButtonState::Disabled},
    };
    for (const Case& c : cases) {
        GameObject& holder = panel(root, {0, 0}, {100, 100}, c.name);
        holder.add<CanvasGroup>()->interactable = c.groupInteractable;
        GameObject& b = panel(holder, {10, 10}, {80, 40}, "Button");
        image(b, blue);
        auto* button = b.add<Button>();
        button->interactable = c.interactable;
        // The count is set directly because a press has to be in place under the locked group too.
        // No world frame runs before build(), so it is read as set here.
        button->pressedFrames = c.pressedFrames;
    }
    build();
    ASSERT_EQ(images().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Only the choice of the look is checked here. The tint itself comes from buttonTint(), so
        // changing its colours does not break this test.
        const glm::vec4 want = buttonTint(blue, cases[i].look);
        EXPECT_NEAR(images()[i]->colour.r, want.r, 1e-5f) << cases[i].name;
        EXPECT_NEAR(images()[i]->colour.a, want.a, 1e-5f) << cases[i].name;
    }
}

TEST_F(SceneFrameTest, PanelsAndButtonsAreRoundedWhatSpansTheCanvasOrShowsASpriteIsNot) {
    GameObject& root = canvas();
    // A cornerRadius of -1 leaves the choice to the builder: 14 for the button and the popup, 6
    // for a bar only 24 high, none for a sprite or for anything as wide or as high as the 1280 x
    // 720 canvas. A value of zero or more is taken as asked, so 30 rounds even an image that fills
    // the canvas. The two cases that expect a shadow are the popup and that last one.
    struct Case {
        const char* name;
        Vec2 size;
        const char* sprite;
        float cornerRadius;  // the Image's field
        bool button;
        float wantRadius;
        bool wantShadow;
    };
    const Case cases[] = {
        {"button", {200, 70}, "", -1, true, 14, false},
        {"thin bar", {300, 24}, "", -1, false, 6, false},
        {"popup panel", {760, 460}, "", -1, false, 14, true},
        {"sprite", {128, 128}, "badge", -1, false, 0, false},
        {"fade over the width", {1280, 200}, "", -1, false, 0, false},
        {"backdrop over the height", {400, 720}, "", -1, false, 0, false},
        {"asked square", {200, 200}, "", 0, false, 0, false},
        {"asked round", {1280, 720}, "", 30, false, 30, true},
    };
    for (const Case& c : cases) {
        GameObject& o = panel(root, {0, 0}, c.size, c.name);
        Image& i = image(o);
        i.sprite = c.sprite;
        i.cornerRadius = c.cornerRadius;
        if (c.button) o.add<Button>();
    }
    world.frame(1 / 60.0f);
    for (Vec2 viewport : {Vec2(1280, 720), Vec2(800, 450)}) {
        build(viewport);
        // Both viewports are 16:9, so the height alone gives the scale. At 800 x 450 it is 0.625,
        // which turns a radius of 14 into 8.75 pixels.
        const float scale = viewport.y / 720;
        ASSERT_EQ(images().size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_NEAR(images()[i]->cornerRadius, cases[i].wantRadius * scale, 1e-3f) << cases[i].name;
            EXPECT_EQ(images()[i]->shadow > 0, cases[i].wantShadow) << cases[i].name;
        }
    }
}

TEST_F(SceneFrameTest, APressedButtonSinksWhileItsTouchRectangleStays) {
    GameObject& root = canvas();
    GameObject& b = panel(root, {100, 100}, {200, 80}, "Button");
    image(b);
    auto* button = b.add<Button>();
    // A highlight stretched over the button follows it; an icon centred on it stays centred.
    GameObject& highlight = world.create("Highlight", &b);
    auto* stretched = highlight.add<UiRect>();
    // Anchors on opposite corners tie the rectangle to the parent's edges, and a size of zero adds
    // nothing to it. The highlight therefore has exactly the button's rectangle, pressed or not.
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->size = {0, 0};
    image(highlight);
    GameObject& icon = world.create("Icon", &b);
    icon.add<UiRect>()->size = {40, 40};
    image(icon);
    world.frame(1 / 60.0f);
    const Vec2 viewport{1280, 720};
    // Returns resolved rectangles by value, because the comparison needs the results of two builds
    // and the second one overwrites the images of the first. The order is button, highlight, icon.
    auto rects = [&] {
        build(viewport);
        std::vector<PixelRect> out;
        for (const UiImage* i : images()) out.push_back(resolveRect(i->rect, frame.canvas, viewport));
        return out;
    };
    const std::vector<PixelRect> up = rects();

    // No frame runs between the press and the next build, so the press must show at once.
    ASSERT_TRUE(button->press());
    const std::vector<PixelRect> down = rects();
    ASSERT_EQ(down.size(), 3u);
    // Pressed, the button has to be drawn less than 194 wide and 77.6 high, instead of 200 by 80.
    // It shrinks around its middle, so the centre stays at (200, 580).
    EXPECT_LT(down[0].width(), up[0].width() * 0.97f);
    EXPECT_LT(down[0].height(), up[0].height() * 0.97f);
    EXPECT_NEAR(down[0].centre().x, up[0].centre().x, 0.01f);
    EXPECT_NEAR(down[0].centre().y, up[0].centre().y, 0.01f);
    EXPECT_NEAR(down[1].width(), down[0].width(), 0.01f);
    EXPECT_NEAR(down[2].centre().x, up[2].centre().x, 0.01f);
    // The hit test must not see the shrunken size: otherwise a finger on the rim would be inside
    // the button before the press and outside during it.
    EXPECT_NEAR(screenRectOf(b, viewport).width, 200, 0.01f);

    // The look lasts the press's frames, then the button stands up again.
    for (int i = 0; i < 10; ++i) world.frame(1 / 60.0f);
    EXPECT_NEAR(rects()[0].width(), up[0].width(), 0.01f);
}

TEST_F(SceneFrameTest, GroupAlphaMultipliesDownTheTreeAndHiddenPartsAreLeftOut) {
    GameObject& root = canvas();
    GameObject& outer = panel(root, {0, 0}, {400, 400}, "Outer");
    // The alphas of nested groups multiply: 0.5 * 0.5 = 0.25. The image's own 0.8 then ends at
    // 0.2, and the opaque label at 0.25.
    outer.add<CanvasGroup>()->alpha = 0.5f;
    GameObject& inner = panel(outer, {0, 0}, {200, 200}, "Inner");
    inner.add<CanvasGroup>()->alpha = 0.5f;
    image(inner, {1, 1, 1, 0.8f});
    auto* label = inner.add<Text>();
    label->text = "Hello";
    label->color = {1, 1, 1, 1};
    GameObject& hidden = panel(outer, {0, 0}, {10, 10}, "Hidden");
    image(hidden);
    hidden.setActive(false);
    GameObject& off = panel(outer, {0, 0}, {10, 10}, "Off");
    image(off).setEnabled(false);
    auto* empty = off.add<Text>();
    empty->text = "";
    build();

    // Three things are left out: the image of the inactive object, the switched-off image and the
    // text with no characters. What remains is the inner panel's image, followed by its label.
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_NEAR(frame.ui[0].image.colour.a, 0.8f * 0.25f, 1e-5f);
    ASSERT_EQ(frame.ui[1].kind, UiKind::Text);
    EXPECT_EQ(frame.ui[1].text.text, "Hello");
    EXPECT_NEAR(frame.ui[1].text.colour.a, 0.25f, 1e-5f);
}

TEST_F(SceneFrameTest, CanvasesDrawInSortOrderThenSceneOrder) {
    // The order the hit test tries them in, backwards: what is hit first is drawn last.
    image(panel(canvas(5, "Popups"), {0, 0}, {10, 10}), {0, 0, 1, 1});
    // Both play canvases have sort order 0, so the one created first is drawn first. The popups
    // were created before either of them but come last because of their 5.
    image(panel(canvas(0, "PlayA"), {0, 0}, {10, 10}), {1, 0, 0, 1});
    image(panel(canvas(0, "PlayB"), {0, 0}, {10, 10}), {0, 1, 0, 1});
    // At -3 the outer canvas comes before the rest and takes the nested one with it. If the nested
    // order of 100 counted, its yellow image would be last instead of first.
    GameObject& nestedHolder = canvas(-3, "Outer");
    GameObject& nested = panel(nestedHolder, {0, 0}, {10, 10}, "Nested");
    nested.add<Canvas>()->sortOrder = 100;  // laid out and drawn as part of its outer canvas
    image(nested, {1, 1, 0, 1});
    build();

    const auto drawn = images();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0]->colour, Vec4(1, 1, 0, 1));
    EXPECT_EQ(drawn[1]->colour, Vec4(1, 0, 0, 1));
    EXPECT_EQ(drawn[2]->colour, Vec4(0, 1, 0, 1));
    EXPECT_EQ(drawn[3]->colour, Vec4(0, 0, 1, 1));
}

TEST_F(SceneFrameTest, ImageFillsKeepTheirMethodAmountAndOrigin) {
    struct Case {
        FillMethod method;
        float amount;
        int origin;
        UiFill fill;
        float drawn;
        bool reversed;
    };
    // Amounts are clamped to 0 to 1, so 1.5 is drawn as 1 and -1 as 0. Origin 1 reverses the fill
    // whether it runs upright or across.
    const Case cases[] = {
        {FillMethod::Vertical, 0.4f, 0, UiFill::Vertical, 0.4f, false},
        {FillMethod::Vertical, 0.4f, 1, UiFill::Vertical, 0.4f, true},  // an upper eyelid closing down
        {FillMethod::Horizontal, 1.5f, 1, UiFill::Horizontal, 1.0f, true},
        {FillMethod::Radial, -1.0f, 0, UiFill::Radial, 0.0f, false},
    };
    GameObject& root = canvas();
    for (const Case& c : cases) {
        // Siblings are drawn in the order they were created, so image k of the frame belongs to
        // case k below.
        Image& i = image(panel(root, {0, 0}, {10, 10}));
        i.fillMethod = c.method;
        i.fillAmount = c.amount;
        i.fillOrigin = c.origin;
    }
    build();
    const auto drawn = images();
    ASSERT_EQ(drawn.size(), std::size(cases));
    for (size_t k = 0; k < drawn.size(); ++k) {
        EXPECT_EQ(drawn[k]->fill, cases[k].fill) << k;
        EXPECT_NEAR(drawn[k]->fillAmount, cases[k].drawn, 1e-6f) << k;
        EXPECT_EQ(drawn[k]->fillReversed, cases[k].reversed) << k;
    }
}

TEST_F(SceneFrameTest, ScrollbarHandleFollowsTheValue) {
    GameObject& root = canvas();
    // Neither bar has an Image. Each Scrollbar yields one image by itself, its handle, and the
    // handle runs along the longer side of the rectangle.
    GameObject& across = panel(root, {0, 0}, {500, 20}, "Across");
    across.add<Scrollbar>()->value = 1;
    GameObject& up = panel(root, {0, 100}, {20, 500}, "Up");
    up.add<Scrollbar>()->value = 0;
    build();

    ASSERT_EQ(images().size(), 2u);
    const PixelRect right = resolveRect(images()[0]->rect, frame.canvas, {1280, 720});
    // At value 1 the handle lies at the right end of the bar: it starts beyond 350 and does not
    // stick out past 500.
    EXPECT_GT(right.min.x, 350.0f);
    EXPECT_LE(right.max.x, 500.0f);
    // Value 0 of an upright bar sits at its bottom (y counted down from the top of the screen).
    const PixelRect bottom = resolveRect(images()[1]->rect, frame.canvas, {1280, 720});
    // The bar's foot is 100 above the bottom of the screen, at y = 620. The handle has to end
    // there at the latest and start below y = 500, which leaves it less than 120 high.
    EXPECT_GT(bottom.min.y, 720.0f - 100 - 120);
    EXPECT_LE(bottom.max.y, 720.0f - 100);
}

TEST_F(SceneFrameTest, ShapesTakeTheirObjectsWorldMatrix) {
    GameObject& parent = world.create("Parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 2});
    GameObject& child = world.create("Child", &parent);
    child.setLocalPosition({0, 1, 0});
    auto* box = child.add<Shape>();
    box->size = {1, 2, 3};
    box->offset = {0, 0.5f, 0};
    box->glow = 0.5f;
    box->color = {1, 0.5f, 0, 1};
    // A second Shape on the same object gets a draw of its own. The inactive object further down
    // adds none, hence two meshes in all.
    auto* capsule = child.add<Shape>();
    capsule->primitive = ShapeKind3D::Capsule;
    capsule->size = {1, 2, 1};
    GameObject& gone = world.create("Gone", &parent);
    gone.add<Shape>();
    gone.setActive(false);
    build();

    ASSERT_EQ(frame.meshes.size(), 2u);
    const MeshDraw& b = frame.meshes[0];
    EXPECT_EQ(b.primitive, Primitive::Box);
    // Centre: parent (10,0,0) + 2 * ((0,1,0) + (0,0.5,0)).
    EXPECT_NEAR(b.model[3].x, 10, 1e-5f);
    EXPECT_NEAR(b.model[3].y, 3, 1e-5f);
    // The length of the matrix's third column is the depth: 3 from the shape times 2 from the
    // parent.
    EXPECT_NEAR(glm::length(Vec3(b.model[2])), 6, 1e-5f);
    // The emitted light is the colour times the glow: 1 * 0.5 for red and 0.5 * 0.5 for green.
    EXPECT_NEAR(b.emissive.r, 0.5f, 1e-5f);
    EXPECT_NEAR(b.emissive.g, 0.25f, 1e-5f);
    // The unit capsule is 2 tall, so a 2 m capsule shape keeps a scale of 1 (times the parent's 2).
    EXPECT_NEAR(glm::length(Vec3(frame.meshes[1].model[1])), 2, 1e-5f);
    EXPECT_TRUE(frame.leftHandedWorld);
}

TEST_F(SceneFrameTest, CameraIsTheOneActiveCameraPicks) {
    struct Setup {
        const char* name;
        int depth;
        bool active;
        bool enabled;
        Vec3 position;
    };
    // The greatest depth wins, but only among enabled cameras on active objects, which rules out 9
    // and 8. Of the two at depth 5 the first one created is taken.
    const Setup setups[] = {
        {"Low", 0, true, true, {1, 0, 0}},           {"HighButOff", 9, true, false, {2, 0, 0}},
        {"HighInactive", 8, false, true, {3, 0, 0}}, {"First5", 5, true, true, {4, 0, 0}},
        {"Second5", 5, true, true, {5, 0, 0}},
    };
    for (const Setup& s : setups) {
        GameObject& o = world.create(s.name, nullptr, s.active);
        o.setLocalPosition(s.position);
        auto* c = o.add<Camera>();
        c->depth = s.depth;
        c->setEnabled(s.enabled);
        // Makes the field of view tell the depths apart: 45 degrees in the frame can only come
        // from a camera at depth 5, and the position then says which of the two.
        c->fieldOfView = 40 + static_cast<float>(s.depth);
    }
    world.frame(1 / 60.0f);
    build();
    Camera* picked = activeCamera(world);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->object().name(), "First5");
    EXPECT_EQ(frame.camera.position, Vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(frame.camera.verticalFovDegrees, 45);
}

TEST_F(SceneFrameTest, CameraUnderAScaledParentIsNotStretched) {
    GameObject& rig = world.create("Rig");
    // The scale has to move the camera, from 1 up to 3, but must not enter its rotation. A
    // rotation taken from the scaled matrix as it stands would not have length 1 and would distort
    // the view.
    rig.setLocalScale({3, 3, 3});
    rig.setLocalEuler({0, 90, 0});
    GameObject& eye = world.create("Eye", &rig);
    eye.setLocalPosition({0, 1, 0});
    eye.add<Camera>();
    build();
    EXPECT_NEAR(frame.camera.position.y, 3, 1e-5f);
    EXPECT_NEAR(glm::length(frame.camera.rotation), 1, 1e-5f);
    // A rotation of length 1 could still point the wrong way, so its +Z is compared with the
    // object's own forward after the turn of 90 degrees.
    const Vec3 forward = frame.camera.rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, eye.forward().x, 1e-4f);
    EXPECT_NEAR(forward.z, eye.forward().z, 1e-4f);
}

TEST_F(SceneFrameTest, FiguresWearTheirMaterialAndTakeThePoseOfTheAnimatorAbove) {
    GameObject& table = world.create("Materials");
    MaterialTable::Material uniform;
    uniform.name = "Uniform";
    uniform.shirt = {0.9f, 0.1f, 0.1f, 1};
    uniform.trousers = {0, 0, 0.5f, 1};
    table.add<MaterialTable>()->materials.push_back(uniform);

    GameObject& player = world.create("Player");
    auto* animator = player.add<Animator>();
    animator->states = {{"idle", "", 0}, {"run", "run", 5}};
    // The figure has no animator of its own and takes its pose from the one on the parent object.
    GameObject& body = world.create("Body", &player);
    auto* dressed = body.add<Figure>();
    dressed->material = "Uniform";
    dressed->skin = {0.5f, 0.4f, 0.3f, 1};
    GameObject& other = world.create("Other");
    auto* plain = other.add<Figure>();
    // A name missing from the table is no error: the figure keeps the colours set on itself.
    plain->material = "NoSuchMaterial";
    plain->shirt = {0, 1, 0, 1};
    world.frame(1 / 60.0f);
    // Played after the world's frame, so the pose must come from the state as it is when the frame
    // is built.
    animator->play("run");
    build();

    ASSERT_EQ(frame.figures.size(), 2u);
    const FigureDraw& a = frame.figures[0];
    EXPECT_EQ(a.pose, FigurePose::Run);
    // The material's shirt and trousers replace the figure's own, and the sleeves take the colour
    // of the shirt. The skin stays with the figure.
    EXPECT_EQ(a.outfit.shirt, uniform.shirt);
    EXPECT_EQ(a.outfit.sleeves, uniform.shirt);
    EXPECT_EQ(a.outfit.trousers, uniform.trousers);
    EXPECT_EQ(a.outfit.skin, dressed->skin);
    const FigureDraw& b = frame.figures[1];
    EXPECT_EQ(b.pose, FigurePose::Idle);
    EXPECT_EQ(b.outfit.shirt, plain->shirt);

    // Swapping the material at run time shows at the next frame.
    dressed->material = "";
    dressed->shirt = {1, 1, 0, 1};
    build();
    EXPECT_EQ(frame.figures[0].outfit.shirt, Vec4(1, 1, 0, 1));
}

TEST_F(SceneFrameTest, GuideMarkersOnActiveObjects) {
    GameObject& guide = world.create("Guide");
    guide.setLocalPosition({3, 0, 4});
    // The object's scale widens the ring as well: a radius of 1.5 times 2 gives the 3 expected
    // below.
    guide.setLocalScale({2, 1, 2});
    auto* ring = guide.add<GuideMarker>();
    ring->radius = 1.5f;
    GameObject& next = world.create("Next", nullptr, false);
    next.add<GuideMarker>()->kind = GuideMarkerKind::Pillar;
    build();
    ASSERT_EQ(frame.markers.size(), 1u);
    EXPECT_EQ(frame.markers[0].kind, MarkerKind::Ring);
    EXPECT_EQ(frame.markers[0].position, Vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(frame.markers[0].radius, 3.0f);

    next.setActive(true);
    build();
    ASSERT_EQ(frame.markers.size(), 2u);
    EXPECT_EQ(frame.markers[1].kind, MarkerKind::Pillar);
}

TEST_F(SceneFrameTest, StaticBoxesShowOnlyWhenAsked) {
    // Of the four boxes only this one is drawn, and only on request. A trigger, a box with a Body
    // and a box whose object already has a Shape are passed over, the last so that it does not
    // show twice.
    GameObject& wall = world.create("Wall");
    auto* volume = wall.add<BoxVolume>();
    volume->size = {4, 3, 0.2f};
    GameObject& zone = world.create("Zone");
    zone.add<BoxVolume>()->isTrigger = true;
    GameObject& crate = world.create("Crate");
    crate.add<BoxVolume>();
    crate.add<Body>();
    GameObject& dressed = world.create("Dressed");
    dressed.add<BoxVolume>();
    dressed.add<Shape>();

    build();
    EXPECT_EQ(frame.meshes.size(), 1u);  // the dressed one's own shape
    SceneFrameOptions debug;
    debug.drawStaticBoxes = true;
    build({1280, 720}, debug);
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_NEAR(glm::length(Vec3(frame.meshes[0].model[0])), 4, 1e-5f);  // the wall, first in the scene
    // Equal red and green: the box gets a neutral colour, as a volume has none of its own.
    EXPECT_EQ(frame.meshes[0].colour.r, frame.meshes[0].colour.g);
}

TEST_F(SceneFrameTest, MinimapUsesItsRectangleOrTheCornerAndShowsActiveMarkers) {
    GameObject& player = world.create("Player");
    player.setLocalPosition({5, 0, 5});
    player.setLocalEuler({0, 90, 0});
    GameObject& goal = world.create("Goal");
    goal.setLocalPosition({20, 0, 5});
    goal.add<MinimapMarker>()->size = 12;
    GameObject& later = world.create("Later", nullptr, false);
    later.add<MinimapMarker>();

    GameObject& loose = world.create("Map");
    auto* map = loose.add<Minimap>();
    map->follow(&player);
    // The range reaches out from the player to either side, so the extent of the map is twice 40.
    map->range = 40;
    map->rotateWithTarget = true;
    build({800, 480});

    ASSERT_EQ(frame.ui.size(), 1u);
    ASSERT_EQ(frame.ui[0].kind, UiKind::Minimap);
    const UiMinimap& m = frame.ui[0].minimap;
    EXPECT_EQ(m.centre, Vec3(5, 0, 5));
    EXPECT_FLOAT_EQ(m.extent, 80);
    EXPECT_NEAR(m.headingDegrees, 90, 1e-3f);
    const PixelRect corner = resolveRect(m.rect, frame.canvas, {800, 480});
    UiCanvas byWidth;  // 800 x 480 is narrower than 16:9: the corner's layout fits its width
    byWidth.matchWidthOrHeight = 0;
    const PixelRect expected = resolveRect(defaultMinimapPlacement(), byWidth, {800, 480});
    EXPECT_NEAR(corner.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(corner.max.y, expected.max.y, 0.01f);
    // One dot, for the goal. The marker on the inactive object adds none, and neither does the
    // player, who has no marker.
    ASSERT_EQ(frame.minimapDots.size(), 1u);
    EXPECT_EQ(frame.minimapDots[0].position, Vec3(20, 0, 5));
    // Dot sizes are given in reference pixels and scaled like the layout: 12 * 0.625 = 7.5 at a
    // width of 800.
    EXPECT_NEAR(frame.minimapDots[0].size, 12 * 800.0f / 1280.0f, 1e-4f);

    // Under a canvas the map takes its own rectangle, in the canvas's drawing order.
    GameObject& root = canvas();
    GameObject& framed = panel(root, {10, 10}, {150, 150}, "Framed");
    framed.add<Minimap>()->follow(&player);
    // With the loose map switched off, the only minimap left in the frame is the one under the
    // canvas.
    loose.setActive(false);
    map->follow(nullptr);
    build();
    ASSERT_EQ(frame.ui.size(), 1u);
    const PixelRect own = resolveRect(frame.ui[0].minimap.rect, frame.canvas, {1280, 720});
    EXPECT_NEAR(own.width(), 150, 0.01f);
    // The panel stands 10 above the bottom of a 720 high screen, so its lower edge is at 710.
    EXPECT_NEAR(own.max.y, 710, 0.01f);
}

// An advertisement service without a network or a clock: loading always counts as done, and show()
// and update() change nothing. A test sets showing and left directly.
class ShowingAd : public AdService {
public:
    class Video : public RewardedVideo {
    public:
        void load(const AdRequest&, std::string_view) override {}
        bool isLoaded() const override { return true; }
        AdLoadState loadState() const override { return AdLoadState::Loaded; }
        void show() override {}
    };
    void initialise(std::string_view) override {}
    bool isInitialised() const override { return true; }
    RewardedVideo& rewardedVideo() override { return video; }
    void update(float) override {}
    bool isShowing() const override { return showing; }
    float secondsLeft() const override { return left; }

    Video video;
    bool showing = true;
    float left = 4.2f;
};

TEST_F(SceneFrameTest, AShowingAdvertisementCoversEverythingWithItsCountdown) {
    image(panel(canvas(50), {0, 0}, {10, 10}));
    ShowingAd ads;
    SceneFrameOptions options;
    // The options hold a pointer to the service, so changing showing further down is enough for
    // the next build to see it.
    options.ads = &ads;
    build({1280, 720}, options);
    ASSERT_GE(frame.ui.size(), 3u);
    EXPECT_EQ(frame.ui[1].kind, UiKind::Image);  // after the scene's own UI
    const PixelRect cover = resolveRect(frame.ui[1].image.rect, frame.canvas, {1280, 720});
    // The cover fills the whole viewport and comes after an image whose canvas has sort order 50,
    // so the scene's own order cannot lift anything above the advertisement.
    EXPECT_EQ(cover.min, glm::vec2(0));
    EXPECT_EQ(cover.max, glm::vec2(1280, 720));
    // Seconds are rounded up: 4.2 left reads "5 s", so the countdown does not show 0 while time
    // remains.
    EXPECT_EQ(frame.ui.back().text.text, "5 s");

    ads.showing = false;
    build({1280, 720}, options);
    EXPECT_EQ(frame.ui.size(), 1u);
}

// A steady scene reuses the lists and the strings of the previous frame.
TEST_F(SceneFrameTest, ASteadySceneKeepsItsStorage) {
    GameObject& root = canvas();
    GameObject& p = panel(root, {0, 0}, {300, 40});
    image(p);
    p.add<Text>()->text = "A label long enough to live outside the string's own buffer";
    world.create("Box").add<Shape>();
    build();
    const auto* ui = frame.ui.data();
    const auto* meshes = frame.meshes.data();
    // The address of the characters shows whether the string was refilled in place. A short string
    // would sit inside the list's own element, and its address would stay the same even if the
    // string had been built anew.
    const char* text = frame.ui[1].text.text.c_str();
    build();
    EXPECT_EQ(frame.ui.data(), ui);
    EXPECT_EQ(frame.meshes.data(), meshes);
    EXPECT_EQ(frame.ui[1].text.text.c_str(), text);
}

}  // namespace
}  // namespace fd
