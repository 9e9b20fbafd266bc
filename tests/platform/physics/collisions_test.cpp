#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

constexpr OwnerId kFloor = 1;
constexpr OwnerId kCrate = 2;

PhysicsId addFloor(PhysicsWorld& world) {
    return world.addVolume(
        {.shape = {.halfExtents = {20, 0.5f, 20}}, .position = {0, -0.5f, 0}, .owner = kFloor});
}

TEST(Collisions, CrateLandingTouchesUntilLiftedAway) {
    PhysicsWorld world;
    PhysicsId floor = addFloor(world);
    PhysicsId crate = world.addBody({.position = {0, 1.5f, 0}, .owner = kCrate});

    int enter = 0, stay = 0, leave = 0;
    int firstEnterStep = -1;
    for (int i = 0; i < 100; ++i) {
        world.step();
        for (const CollisionEvent& e : world.collisionEvents()) {
            bool pair = (e.a == crate && e.b == floor) || (e.a == floor && e.b == crate);
            ASSERT_TRUE(pair);
            if (e.phase == ContactPhase::Enter) {
                ++enter;
                firstEnterStep = i;
                // The normal points from b towards a: up when a is the crate.
                float up = e.a == crate ? e.normal.y : -e.normal.y;
                EXPECT_GT(up, 0.9f);
            }
            if (e.phase == ContactPhase::Stay) ++stay;
            if (e.phase == ContactPhase::Leave) ++leave;
        }
    }
    // A 1 m fall takes about 0.45 s; the crate rests from then on.
    EXPECT_EQ(enter, 1);
    EXPECT_NEAR(firstEnterStep, 22, 3);
    EXPECT_EQ(stay, 99 - firstEnterStep);
    EXPECT_EQ(leave, 0);
    EXPECT_NEAR(world.position(crate).y, 0.5f, 0.02f);

    world.setPosition(crate, {0, 10, 0});
    world.step();
    ASSERT_EQ(world.collisionEvents().size(), 1u);
    EXPECT_EQ(world.collisionEvents()[0].phase, ContactPhase::Leave);
    EXPECT_EQ(world.collisionEvents()[0].aOwner + world.collisionEvents()[0].bOwner, kFloor + kCrate);
}

TEST(Collisions, OnlyPairsWithADynamicBodyReport) {
    PhysicsWorld world;
    addFloor(world);
    // Sunk into the floor and into each other, none of them dynamic.
    PhysicsId kinematic = world.addBody({.kinematic = true, .position = {0, 0.2f, 0}});
    PhysicsId mover = world.addVolume({.moving = true, .position = {0.3f, 0.2f, 0}});
    world.addCharacter({.position = {-0.3f, -0.5f, 0}});
    for (int i = 0; i < 5; ++i) {
        world.step();
        EXPECT_TRUE(world.collisionEvents().empty());
    }
    // A dynamic body dropped on the kinematic one is reported with it.
    PhysicsId crate = world.addBody({.position = {0, 1.25f, 0}});
    bool touched = false;
    for (int i = 0; i < 20; ++i) {
        world.step();
        for (const CollisionEvent& e : world.collisionEvents()) {
            EXPECT_TRUE(e.a == crate || e.b == crate);
            if ((e.a == kinematic || e.b == kinematic) && e.phase == ContactPhase::Enter) touched = true;
        }
    }
    EXPECT_TRUE(touched);
    (void)mover;
}

}  // namespace
}  // namespace fd
