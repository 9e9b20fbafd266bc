/*
 * Lets a crate come to rest on a floor and checks that it still behaves like a waking body: its
 * contacts go on being reported, and forces, velocity, gravity or a change to the floor still move
 * it. The fixture's floor has its top at y = 0, with the crate inside a trigger zone there. The
 * waking test builds a world of its own for each action.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

// Bodies at rest fall asleep after a couple of seconds; these are the ways that must not show.
class SleepTest : public ::testing::Test {
protected:
    SleepTest() {
        floor = world.addVolume(
            {.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}, .owner = 1});
        zone = world.addVolume({.shape = {.halfExtents = {2, 2, 2}}, .trigger = true, .owner = 2});
        crate = world.addBody({.position = {0, 0.5f, 0}, .owner = 3});
    }
    void rest(float seconds) {
        // The cast drops any fraction, so only whole steps are run; 5 s at 0.02 s is 250 of them.
        for (int i = 0; i < static_cast<int>(seconds / kFixedStep); ++i) world.step();
    }
    PhysicsWorld world;
    PhysicsId floor, zone, crate;
};

TEST_F(SleepTest, SleepingBodyKeepsReportingItsStays) {
    rest(5.0f);
    // A sleeping pair that was dropped would leave a list empty, and one found afresh would come
    // back as Enter; both fail here.
    for (int i = 0; i < 3; ++i) {
        world.step();
        ASSERT_EQ(world.triggerEvents().size(), 1u);
        EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Stay);
        ASSERT_EQ(world.collisionEvents().size(), 1u);
        EXPECT_EQ(world.collisionEvents()[0].phase, ContactPhase::Stay);
    }
}

TEST_F(SleepTest, WhatActsOnASleepingBodyWakesIt) {
    struct Case {
        const char* what;
        void (*act)(PhysicsWorld&, PhysicsId crate, PhysicsId floor);
    };
    const Case cases[] = {
        {"force",
         [](PhysicsWorld& w, PhysicsId c, PhysicsId) {
             w.addForce(c, {0, 0, 2000});
         }},
        {"velocity",
         [](PhysicsWorld& w, PhysicsId c, PhysicsId) {
             w.setVelocity(c, {0, 0, 3});
         }},
        {"floor removed", [](PhysicsWorld& w, PhysicsId, PhysicsId f) { w.remove(f); }},
        {"floor disabled", [](PhysicsWorld& w, PhysicsId, PhysicsId f) { w.setEnabled(f, false); }},
        {"floor moved",
         [](PhysicsWorld& w, PhysicsId, PhysicsId f) {
             w.setPosition(f, {0, -5, 0});
         }},
        {"gravity",
         [](PhysicsWorld& w, PhysicsId, PhysicsId) {
             w.setGravity({0, 0, 9.81f});
         }},
    };
    for (const Case& c : cases) {
        // Some actions remove or move the floor, so no case may inherit the world of the one
        // before.
        PhysicsWorld w;
        PhysicsId f = w.addVolume({.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}});
        PhysicsId box = w.addBody({.position = {0, 0.5f, 0}});
        for (int i = 0; i < 250; ++i) w.step();
        glm::vec3 before = w.position(box);
        c.act(w, box, f);
        // 25 steps are half a second. Under the sideways gravity the box covers about 9.81 * 0.5 *
        // 0.5 / 2 = 1.2 m, far over the 0.1 m limit.
        for (int i = 0; i < 25; ++i) w.step();
        EXPECT_GT(glm::length(w.position(box) - before), 0.1f) << c.what;
    }
}

TEST_F(SleepTest, SlowlyRollingBodyIsNotStoppedDead) {
    // Slow enough to be mistaken for a body at rest, yet 0.2 m/s for 5 s must carry it a full
    // metre, from x = 10 to 11.
    PhysicsId puck = world.addBody({.useGravity = false, .position = {10, 5, 0}, .velocity = {0.2f, 0, 0}});
    rest(5.0f);
    EXPECT_NEAR(world.position(puck).x, 11.0f, 0.01f);
}

}  // namespace
}  // namespace fd
