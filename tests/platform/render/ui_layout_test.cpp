/*
 * Checks the arithmetic that turns canvas units into window pixels and partly filled images into
 * triangles. Placement goes from a viewport to a canvas scale and then to a pixel rectangle, with
 * Y growing downwards. Fills are judged from the returned triangle list alone, by area, bounds,
 * final vertex and texture coordinates, because each of these misses mistakes that another
 * catches. Button tints are compared with the untinted colour rather than with fixed values.
 */
#include "platform/render/ui_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fd {
namespace {

// Sums half the cross product of two edges for each triple of vertices. Taking the absolute value
// makes winding irrelevant, and overlapping triangles count twice, so a fill that covers the same
// pixels again shows up as too large. An empty list gives 0.
float area(const std::vector<UiFillVertex>& triangles) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position,
                        c = triangles[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

TEST(UiLayout, CanvasScaleBlendsWidthAndHeightFits) {
    struct Case {
        glm::vec2 viewport;
        float match;
        float scale;
    };
    // At 2560 x 720 the width fit is 2 and the height fit is 1. A match of 0.5 gives their
    // geometric mean, the square root of 2, and not the plain average 1.5, so doubling one side
    // and halving the other cancel out.
    const Case cases[] = {
        {{1280, 720}, 1.0f, 1.0f},
        {{640, 360}, 1.0f, 0.5f},
        {{2560, 720}, 1.0f, 1.0f},
        {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{1280, 1440}, 1.0f, 2.0f},
        {{0, 720}, 1.0f, 1.0f},  // a minimised window keeps a usable scale
    };
    for (const Case& c : cases) {
        UiCanvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvasScale(canvas, c.viewport), c.scale, 1e-4f) << c.viewport.x << "x" << c.viewport.y;
    }
}

TEST(UiLayout, AnchoredRectanglesKeepTheirCornerAtAnySize) {
    const UiCanvas canvas;  // 1280 x 720, matching height
    struct Case {
        const char* what;
        UiPlacement rect;
        glm::vec2 viewport;
        PixelRect expected;
    };
    // The wide-screen box has scale 1, so its right edge is 2000 - 10 = 1990 and its left edge
    // 1990 - 200 = 1790. The stretched case has scale 1440 / 720 = 2, which turns the inset of 10
    // into 20 pixels. Counting from the bottom, the top edge is 720 - 30 - 50 = 640.
    const Case cases[] = {
        {"pixels at reference size",
         UiPlacement::pixels(20, 30, 100, 50),
         {1280, 720},
         {{20, 30}, {120, 80}}},
        {"pixels at half size", UiPlacement::pixels(20, 30, 100, 50), {640, 360}, {{10, 15}, {60, 40}}},
        {"top-right box on a wide screen",
         UiPlacement::anchored({1, 0}, {1, 0}, {200, 100}, {-10, 10}),
         {2000, 720},
         {{1790, 10}, {1990, 110}}},
        {"bottom-centre box",
         UiPlacement::anchored({0.5f, 1}, {0.5f, 1}, {400, 100}),
         {1280, 720},
         {{440, 620}, {840, 720}}},
        {"stretched with an inset", UiPlacement::stretch(10), {1600, 1440}, {{20, 20}, {1580, 1420}}},
        {"counted from the bottom-left",
         UiPlacement::fromBottomLeft(20, 30, 100, 50, 720),
         {1280, 720},
         {{20, 640}, {120, 690}}},
    };
    for (const Case& c : cases) {
        const PixelRect r = resolveRect(c.rect, canvas, c.viewport);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f) << c.what;
    }
}

TEST(UiLayout, EveryFillShowsItsAmountOfTheImage) {
    const PixelRect rect{{10, 20}, {110, 70}};  // 100 x 50, not square, so radial corners are uneven
    const float full = rect.width() * rect.height();
    for (UiFill method : {UiFill::Horizontal, UiFill::Vertical, UiFill::Radial}) {
        for (bool reversed : {false, true}) {
            for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.75f, 0.9f, 1.0f, 1.5f}) {
                // A radial fill sweeps an angle, so its area is proportional only at quarter turns.
                const bool quarterTurn = std::fmod(amount, 0.25f) == 0.0f;
                // Comparing the remainder with exactly zero works because multiples of a quarter
                // have exact float values. The amount 1.5 passes too, so overfilling is also tried
                // on the radial method.
                if (method == UiFill::Radial && !quarterTurn) continue;
                const auto triangles = fillTriangles(rect, {0, 0, 1, 1}, method, amount, reversed);
                // Amounts above 1 must act as a full image, so 1.5 still expects 5000 square
                // pixels.
                const float expected = full * std::min(amount, 1.0f);
                EXPECT_NEAR(area(triangles), expected, full * 1e-4f)
                    << "method " << static_cast<int>(method) << " amount " << amount << " reversed "
                    << reversed;
                // Zero area alone would also accept collapsed triangles, so the list itself has to
                // be empty.
                if (amount == 0.0f) {
                    EXPECT_TRUE(triangles.empty());
                }
                // A fill of the right size could still lie partly outside the rectangle, which the
                // area cannot reveal.
                for (const UiFillVertex& v : triangles) {
                    EXPECT_GE(v.position.x, rect.min.x - 1e-3f);
                    EXPECT_LE(v.position.x, rect.max.x + 1e-3f);
                    EXPECT_GE(v.position.y, rect.min.y - 1e-3f);
                    EXPECT_LE(v.position.y, rect.max.y + 1e-3f);
                }
            }
        }
    }
    // Without a fill method the amount is ignored, so even 0 draws the whole rectangle.
    EXPECT_NEAR(area(fillTriangles(rect, {0, 0, 1, 1}, UiFill::None, 0.0f, false)), full, 1e-3f);
}

TEST(UiLayout, RadialFillEndsAtItsAngle) {
    const PixelRect rect{{0, 0}, {200, 100}};
    // The ends 0 and 1 are left out because both point straight up, where the angle could read as
    // either nothing or a full turn.
    for (float amount : {0.05f, 0.1f, 0.3f, 0.45f, 0.6f, 0.8f, 0.95f}) {
        for (bool reversed : {false, true}) {
            const auto triangles = fillTriangles(rect, {0, 0, 1, 1}, UiFill::Radial, amount, reversed);
            // Stops the test here, since back() on an empty vector is undefined.
            ASSERT_FALSE(triangles.empty());
            // Relies on the order of the list: the last vertex must lie on the ray where the sweep
            // ends, not at the centre or on an earlier edge.
            const glm::vec2 end = triangles.back().position - rect.centre();
            // Clockwise from twelve o'clock on screen, where Y grows downwards.
            float angle = std::atan2(reversed ? -end.x : end.x, -end.y);
            // atan2 answers between minus and plus half a turn. An amount of 0.6 is 216 degrees
            // but comes back as -144, and adding a full turn restores it.
            if (angle < 0) angle += 2.0f * 3.14159265f;
            EXPECT_NEAR(angle, amount * 2.0f * 3.14159265f, 1e-4f) << amount << " reversed " << reversed;
        }
    }
}

TEST(UiLayout, FillsStartWhereTheyShould) {
    const PixelRect rect{{0, 0}, {100, 100}};
    auto bounds = [](const std::vector<UiFillVertex>& triangles) {
        // Starts inside out so that the first vertex replaces both corners; an empty list would
        // leave it inverted and fail the comparisons.
        PixelRect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const UiFillVertex& v : triangles) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
        return b;
    };
    struct Case {
        const char* what;
        UiFill method;
        bool reversed;
        PixelRect covered;
    };
    // A quarter of 100 pixels is a strip 25 wide or high. The bottom strip runs from y = 75 to
    // 100, and a quarter turn covers one 50 x 50 corner square.
    const Case cases[] = {
        {"horizontal from the left", UiFill::Horizontal, false, {{0, 0}, {25, 100}}},
        {"horizontal from the right", UiFill::Horizontal, true, {{75, 0}, {100, 100}}},
        {"vertical from the bottom", UiFill::Vertical, false, {{0, 75}, {100, 100}}},
        {"vertical from the top", UiFill::Vertical, true, {{0, 0}, {100, 25}}},
        {"radial clockwise from twelve", UiFill::Radial, false, {{50, 0}, {100, 50}}},
        {"radial anticlockwise from twelve", UiFill::Radial, true, {{0, 0}, {50, 50}}},
    };
    for (const Case& c : cases) {
        const PixelRect b = bounds(fillTriangles(rect, {0, 0, 1, 1}, c.method, 0.25f, c.reversed));
        EXPECT_NEAR(b.min.x, c.covered.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.min.y, c.covered.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(b.max.x, c.covered.max.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.max.y, c.covered.max.y, 1e-3f) << c.what;
    }
}

TEST(UiLayout, PartialFillsCropTheTextureInsteadOfSquashingIt) {
    const PixelRect rect{{100, 100}, {300, 200}};
    const glm::vec4 uv{0.5f, 0.0f, 1.0f, 0.5f};  // the top-right quarter of a sprite sheet
    for (UiFill method : {UiFill::Horizontal, UiFill::Radial}) {
        for (const UiFillVertex& v : fillTriangles(rect, uv, method, 0.6f, false)) {
            // The position as a fraction of the full rectangle, not of the filled part. At 0.6 the
            // horizontal fill ends at x = 220, where u must be 0.5 + 0.5 * 0.6 = 0.8; a squashed
            // image would already reach 1.0 there.
            const glm::vec2 t = (v.position - rect.min) / glm::vec2(200, 100);
            EXPECT_NEAR(v.uv.x, 0.5f + 0.5f * t.x, 1e-5f);
            EXPECT_NEAR(v.uv.y, 0.5f * t.y, 1e-5f);
        }
    }
}

TEST(UiLayout, ButtonTintsDarkenWhenPressedAndFadeWhenDisabled) {
    const glm::vec4 blue{0.2f, 0.5f, 0.9f, 1.0f};
    EXPECT_EQ(buttonTint(blue, ButtonState::Normal), blue);
    const glm::vec4 pressed = buttonTint(blue, ButtonState::Pressed);
    EXPECT_LT(pressed.b, blue.b);
    // Pressing must darken the colour only, so the opacity has to stay exactly as it was.
    EXPECT_EQ(pressed.a, 1.0f);
    const glm::vec4 disabled = buttonTint(blue, ButtonState::Disabled);
    EXPECT_LT(disabled.a, 1.0f);
    // Greyer: the channels move towards each other.
    EXPECT_LT(disabled.b - disabled.r, blue.b - blue.r);
}

}  // namespace
}  // namespace fd
