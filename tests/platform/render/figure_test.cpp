/*
 * Checks the posed human figure that buildFigure assembles from simple shapes, by measuring the
 * parts it returns and drawing nothing. Each test fills a FigureDraw, usually through posed(),
 * builds the parts and looks them up by kind. centreOf gives a part's position and heightRange its
 * vertical extent, both in world space after the figure's transform. Y is up and the figure faces
 * its local +Z, so a larger z means further forward as long as the transform does not turn it.
 */
#include "platform/render/figure.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace fd {
namespace {

// The fourth column of a model matrix is its translation, which is where the centre of the unit
// shape lands. The first part of the kind wins; if there is none, a failure is recorded and the
// origin is returned so that the test can go on.
glm::vec3 centreOf(const std::vector<FigurePart>& parts, FigurePartKind kind) {
    for (const FigurePart& p : parts)
        if (p.kind == kind) return glm::vec3(p.draw.model[3]);
    ADD_FAILURE() << "part missing";
    return glm::vec3(0.0f);
}

// Lowest and highest world height of a part, from the corners of its unit shape.
std::pair<float, float> heightRange(const std::vector<FigurePart>& parts, FigurePartKind kind) {
    for (const FigurePart& p : parts) {
        if (p.kind != kind) continue;
        // The unit capsule reaches from -1 to 1 along y, while the other shapes are taken to reach
        // from -0.5 to 0.5. Measuring a capsule with 0.5 would miss half its length.
        const float half = p.draw.primitive == Primitive::Capsule ? 1.0f : 0.5f;
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the sign on x, y and z, so i = 5 (binary 101) is the
            // corner at +0.5, -half, +0.5. These are corners of the bounding box, so a tilted
            // round shape can measure slightly taller than it is.
            const glm::vec4 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? half : -half, i & 4 ? 0.5f : -0.5f, 1.0f};
            const float y = (p.draw.model * corner).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return {lo, hi};
    }
    ADD_FAILURE() << "part missing";
    return {0, 0};
}

FigureDraw posed(FigurePose pose, float phase, float height = 1.75f) {
    FigureDraw f;
    f.pose = pose;
    f.phase = phase;
    f.height = height;
    return f;
}

TEST(Figure, StandsOnItsOriginAndIsAsTallAsAsked) {
    for (float height : {1.2f, 1.75f, 1.9f}) {
        // The shoes must touch height 0 whatever the figure's height, so a caller can place it by
        // its ground point without correcting for size.
        const auto parts = buildFigure(posed(FigurePose::Idle, 0.0f, height));
        EXPECT_NEAR(heightRange(parts, FigurePartKind::LeftShoe).first, 0.0f, 0.01f) << height;
        EXPECT_NEAR(heightRange(parts, FigurePartKind::RightShoe).first, 0.0f, 0.01f) << height;
        // Hair tops the head; the box of the squashed sphere reaches the figure's height.
        EXPECT_NEAR(heightRange(parts, FigurePartKind::Hair).second, height, 0.03f * height) << height;
    }
}

TEST(Figure, StrideSwingsEachArmAgainstTheLegOnItsSide) {
    struct Case {
        FigurePose pose;
        float phase;
        bool leftLegForward;
    };
    // Phases 0.25 and 0.75 lie half a cycle apart, where opposite legs lead. Whole cycles drop
    // out: 1.25 acts as 0.25, and -0.25 acts as 0.75.
    const Case cases[] = {
        {FigurePose::Walk, 0.25f, true},  {FigurePose::Walk, 0.75f, false}, {FigurePose::Run, 0.25f, true},
        {FigurePose::Run, 0.75f, false},  {FigurePose::Walk, 1.25f, true},  // phases wrap
        {FigurePose::Run, -0.25f, false},
    };
    for (const Case& c : cases) {
        const auto parts = buildFigure(posed(c.pose, c.phase));
        const float leftFoot = centreOf(parts, FigurePartKind::LeftShoe).z;
        const float rightFoot = centreOf(parts, FigurePartKind::RightShoe).z;
        const float leftHand = centreOf(parts, FigurePartKind::LeftHand).z;
        const float rightHand = centreOf(parts, FigurePartKind::RightHand).z;
        // Comparing the two truth values checks both directions in one line. The hands use the
        // opposite sign, so the left hand trails whenever the left foot leads.
        EXPECT_EQ(leftFoot > rightFoot, c.leftLegForward) << "phase " << c.phase;
        EXPECT_EQ(leftHand < rightHand, c.leftLegForward) << "phase " << c.phase;
    }
}

TEST(Figure, RunningStridesFurtherThanWalking) {
    // Left minus right at phase 0.25, where the left foot leads, so a stride is positive and a
    // standing figure gives about zero.
    auto stride = [](FigurePose pose) {
        const auto parts = buildFigure(posed(pose, 0.25f));
        return centreOf(parts, FigurePartKind::LeftShoe).z - centreOf(parts, FigurePartKind::RightShoe).z;
    };
    EXPECT_GT(stride(FigurePose::Run), stride(FigurePose::Walk) * 1.3f);
    EXPECT_NEAR(stride(FigurePose::Idle), 0.0f, 1e-4f);
}

TEST(Figure, SittingLowersTheHipsToChairHeightWithFeetOnTheFloor) {
    const auto standing = buildFigure(posed(FigurePose::Idle, 0.0f));
    const auto sitting = buildFigure(posed(FigurePose::Sit, 0.0f));
    // The top of the thigh stands in for the height of the hips.
    const float standingHips = heightRange(standing, FigurePartKind::LeftThigh).second;
    const auto [thighLow, thighHigh] = heightRange(sitting, FigurePartKind::LeftThigh);
    EXPECT_LT(thighHigh, standingHips * 0.7f);
    // Thighs lie flat: their height barely changes along them.
    EXPECT_LT(thighHigh - thighLow, 0.2f);
    // Knees are in front of the hips.
    EXPECT_GT(centreOf(sitting, FigurePartKind::LeftShin).z,
              centreOf(sitting, FigurePartKind::Torso).z + 0.3f);
    EXPECT_NEAR(heightRange(sitting, FigurePartKind::LeftShoe).first, 0.0f, 0.02f);
}

TEST(Figure, JumpTucksTheFeetUpMidAirAndLandsStraight) {
    // A jump runs from take-off at phase 0 through the apex at 0.5 to landing at 1.
    const float takeOff =
        heightRange(buildFigure(posed(FigurePose::Jump, 0.0f)), FigurePartKind::LeftShoe).first;
    const float apex =
        heightRange(buildFigure(posed(FigurePose::Jump, 0.5f)), FigurePartKind::LeftShoe).first;
    const float landing =
        heightRange(buildFigure(posed(FigurePose::Jump, 1.0f)), FigurePartKind::LeftShoe).first;
    // The transform is the same in all three measurements, so this rise comes from the legs being
    // tucked, not from the body travelling upwards.
    EXPECT_GT(apex, takeOff + 0.15f);
    EXPECT_NEAR(landing, takeOff, 1e-3f);
    // Arms go up at the apex.
    const auto apexParts = buildFigure(posed(FigurePose::Jump, 0.5f));
    EXPECT_GT(centreOf(apexParts, FigurePartKind::LeftHand).y, centreOf(apexParts, FigurePartKind::Head).y);
}

TEST(Figure, IdleBreathingMovesTheChestALittle) {
    // These phases are half a breath apart. The difference must be large enough to exist but small
    // enough to pass for breathing, between 0.002 and 0.03 on a figure 1.75 tall.
    const auto in = buildFigure(posed(FigurePose::Idle, 0.25f));
    const auto out = buildFigure(posed(FigurePose::Idle, 0.75f));
    const float lift =
        heightRange(in, FigurePartKind::Torso).second - heightRange(out, FigurePartKind::Torso).second;
    EXPECT_GT(lift, 0.002f);
    EXPECT_LT(lift, 0.03f);
}

TEST(Figure, FollowsItsTransformAndFacesLocalPlusZ) {
    FigureDraw f = posed(FigurePose::Idle, 0.0f);
    f.transform = trsMatrix({10, 0, -4}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const auto parts = buildFigure(f);
    const glm::vec3 head = centreOf(parts, FigurePartKind::Head);
    const glm::vec3 eye = centreOf(parts, FigurePartKind::LeftEye);
    // The turn is about the figure's own vertical axis and the head sits on that axis, so it stays
    // directly above the origin given in the transform.
    EXPECT_NEAR(head.x, 10.0f, 1e-3f);
    EXPECT_NEAR(head.z, -4.0f, 1e-3f);
    // Turned a quarter about +Y, local +Z points along world +X, so the eyes are on that side.
    EXPECT_GT(eye.x - head.x, 0.08f);
    // Neither a turn about Y nor a move along x and z may lift the feet off the floor.
    EXPECT_NEAR(heightRange(parts, FigurePartKind::LeftShoe).first, 0.0f, 0.01f);
}

TEST(Figure, OutfitColoursGoToTheirParts) {
    FigureDraw f = posed(FigurePose::Walk, 0.1f);
    f.outfit.shirt = {1, 0, 0, 1};
    f.outfit.trousers = {0, 1, 0, 1};
    f.outfit.shoes = {0, 0, 1, 1};
    // Just a recognisable number: it is compared as it comes back on the torso, and no texture is
    // loaded.
    f.outfit.shirtTexture = 7;
    for (const FigurePart& p : buildFigure(f)) {
        if (p.kind == FigurePartKind::Torso) {
            EXPECT_EQ(p.draw.colour, f.outfit.shirt);
            EXPECT_EQ(p.draw.texture, 7u);
        }
        if (p.kind == FigurePartKind::LeftThigh || p.kind == FigurePartKind::RightShin) {
            EXPECT_EQ(p.draw.colour, f.outfit.trousers);
        }
        if (p.kind == FigurePartKind::RightShoe) {
            EXPECT_EQ(p.draw.colour, f.outfit.shoes);
        }
        if (p.kind == FigurePartKind::Head) {
            // The shirt's texture belongs to the torso and must not spread to the skin.
            EXPECT_EQ(p.draw.texture, kNoTexture);
        }
    }
}

}  // namespace
}  // namespace fd
