/*
 * Casts lines through a PhysicsWorld and checks what they hit and what they pass over. The fixture
 * puts a solid wall with a nearer trigger zone on the x axis and a body on the z axis, so one
 * direction tests triggers and the other the ignore options. No test steps the world, so a cast
 * has to see an added, moved or disabled volume at once.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

constexpr OwnerId kWall = 5;
constexpr OwnerId kZone = 6;
constexpr OwnerId kCrate = 7;

class LineCastTest : public ::testing::Test {
protected:
    // Near faces lie half a metre before the centres: the wall's at 10 - 0.5 = 9.5, the zone's at
    // 5 - 0.5 = 4.5. The distances expected below come from these.
    LineCastTest() {
        wall =
            world.addVolume({.shape = {.halfExtents = {0.5f, 2, 2}}, .position = {10, 0, 0}, .owner = kWall});
        zone = world.addVolume(
            {.shape = {.halfExtents = {0.5f, 2, 2}}, .trigger = true, .position = {5, 0, 0}, .owner = kZone});
        crate = world.addBody({.useGravity = false, .position = {0, 0, 5}, .owner = kCrate});
    }
    PhysicsWorld world;
    PhysicsId wall, zone, crate;
};

TEST_F(LineCastTest, HitsTheNearestSolidWithItsOwnerPointAndNormal) {
    LineHit hit = world.lineCast({0, 0, 0}, {20, 0, 0});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.id, wall);
    EXPECT_EQ(hit.owner, kWall);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(LineCastTest, TriggersAreSkippedUnlessAskedFor) {
    EXPECT_EQ(world.lineCast({0, 0, 0}, {20, 0, 0}).owner, kWall);
    LineHit hit = world.lineCast({0, 0, 0}, {20, 0, 0}, {.hitTriggers = true});
    EXPECT_EQ(hit.owner, kZone);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(LineCastTest, MissesWhatIsShortOfTheEndOrDisabledOrIgnored) {
    EXPECT_FALSE(world.lineCast({0, 0, 0}, {9, 0, 0}).hit);
    // A line without length has no direction and must count as a miss.
    EXPECT_FALSE(world.lineCast({0, 0, 0}, {0, 0, 0}).hit);

    world.setEnabled(wall, false);
    EXPECT_FALSE(world.lineCast({0, 0, 0}, {20, 0, 0}).hit);
    world.setEnabled(wall, true);
    EXPECT_TRUE(world.lineCast({0, 0, 0}, {20, 0, 0}).hit);

    EXPECT_EQ(world.lineCast({0, 0, 0}, {0, 0, 10}).owner, kCrate);
    EXPECT_FALSE(world.lineCast({0, 0, 0}, {0, 0, 10}, {.ignore = crate}).hit);
    // A second collider of the same owner is skipped along with the first.
    world.addVolume({.position = {0, 0, 7}, .owner = kCrate});
    // Ignoring an id drops that one body, so the volume behind it at z = 7 still answers, with the
    // same owner.
    EXPECT_EQ(world.lineCast({0, 0, 0}, {0, 0, 10}, {.ignore = crate}).owner, kCrate);
    EXPECT_FALSE(world.lineCast({0, 0, 0}, {0, 0, 10}, {.ignoreOwner = kCrate}).hit);
}

TEST_F(LineCastTest, SeesVolumesWhereTheyWereMovedTo) {
    world.setPosition(wall, {0, 0, -10});
    EXPECT_FALSE(world.lineCast({0, 0, 0}, {20, 0, 0}).hit);
    EXPECT_EQ(world.lineCast({0, 0, 0}, {0, 0, -20}).owner, kWall);
}

}  // namespace
}  // namespace fd
