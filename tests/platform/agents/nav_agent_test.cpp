// Agents on scene objects walk over the baked floor, around what stands in the way.
#include <gtest/gtest.h>

#include "platform/agents/nav_agent.h"
#include "platform/bodies/volume.h"
#include "platform/core/world.h"

namespace fd {
namespace {

// The floor is 40 by 40 with its top at y = 0. The wall covers x from -5 to 5 and z from -0.5 to
// 0.5, leaving room to pass at either end. Both must exist before bake(), which works from what is
// in the world at that moment.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& floor = world.create("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<BoxVolume>()->size = {40, 1, 40};
        floor.add<Walkable>();
        auto& wall = world.create("Wall");
        wall.setPosition({0, 1, 0});
        wall.add<BoxVolume>()->size = {10, 2, 1};
        NavService::of(world).bake(world);
    }
    void run(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world.frame(1.f / 60);
    }
    // The world owns the object and its agent. The tests run one frame before they steer or move
    // their first walker.
    NavAgent* walker(Vec3 at) {
        auto& o = world.create("Walker");
        o.setPosition(at);
        auto* a = o.add<NavAgent>();
        a->speed = 3;
        return a;
    }
    World world;
};

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
    auto* a = walker({0, 0, -5});
    world.frame(1.f / 60);
    ASSERT_TRUE(a->setDestination({0, 0, 5}));
    // Holds the smallest distance from x = 0 while the agent is level with the wall's thickness.
    // It would stay at 100 if the agent never crossed, which the arrival checks rule out.
    float closestToWallCentre = 100;
    // The way round is about 14.5 units, roughly 5 seconds at speed 3, so 10 seconds leave ample
    // room.
    for (int i = 0; i < 60 * 10 && !a->hasArrived(); ++i) {
        world.frame(1.f / 60);
        Vec3 p = a->object().position();
        if (std::abs(p.z) < 0.5f) closestToWallCentre = std::min(closestToWallCentre, std::abs(p.x));
    }
    EXPECT_TRUE(a->hasArrived());
    EXPECT_NEAR(glm::distance(a->object().position(), Vec3(0, 0, 5)), 0, 0.3f);
    EXPECT_GT(closestToWallCentre, 4.9f) << "it went around the wall, not through it";
}

TEST_F(NavAgentTest, FollowsAMovingDestinationAndStandsStillWhenDisabled) {
    auto* a = walker({-8, 0, -8});
    world.frame(1.f / 60);
    a->setDestination({8, 0, -8});
    run(1);
    a->setDestination({-8, 0, 8});  // the target moved
    run(8);
    EXPECT_NEAR(glm::distance(a->object().position(), Vec3(-8, 0, 8)), 0, 0.3f);
    a->setDestination({8, 0, 8});
    run(1);
    a->setEnabled(false);
    Vec3 held = a->object().position();
    run(2);
    EXPECT_NEAR(glm::distance(a->object().position(), held), 0, 1e-3f);
    // No destination is given again: the one set before disabling must have survived.
    a->setEnabled(true);
    run(8);
    EXPECT_NEAR(glm::distance(a->object().position(), Vec3(8, 0, 8)), 0, 0.3f)
        << "it walks on where it stood";
}

TEST_F(NavAgentTest, PlacingTheObjectMovesTheAgent) {
    auto* a = walker({-8, 0, -8});
    world.frame(1.f / 60);
    a->object().setPosition({8, 0, 8});
    // Half a second of walking covers 1.5 units, far less than the 22 between the two places, so
    // only the placement can explain the result.
    run(0.5f);
    EXPECT_NEAR(glm::distance(a->object().position(), Vec3(8, 0, 8)), 0, 0.2f);
}

TEST_F(NavAgentTest, AnAgentDisabledWhileTheAreaIsBakedAgainWalksOnWhenEnabled) {
    auto* a = walker({-8, 0, -8});
    world.frame(1.f / 60);
    a->setDestination({8, 0, -8});
    a->setEnabled(false);
    NavService::of(world).bake(world);  // a new crowd: the old agent ids mean nothing in it
    auto* other = walker({8, 0, 8});    // takes the first slot of the new crowd
    run(0.5f);
    a->setEnabled(true);
    a->setDestination({8, 0, -8});
    run(8);
    EXPECT_NEAR(glm::distance(a->object().position(), Vec3(8, 0, -8)), 0, 0.3f);
    // Had the first walker kept its old id, its orders would have moved this one instead.
    EXPECT_NEAR(glm::distance(other->object().position(), Vec3(8, 0, 8)), 0, 0.3f)
        << "the other agent stayed";
}

}  // namespace
}  // namespace fd
