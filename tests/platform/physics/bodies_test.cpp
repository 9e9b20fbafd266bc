/*
 * Checks how dynamic and kinematic bodies respond to drag, forces, torque and gravity as the world
 * steps. Each test builds its own PhysicsWorld, so no state passes between tests. The pattern is
 * to add a body, change it through its id, step, then read back position or velocity, because the
 * changes show only after a step. Expected values come from closed formulas in kFixedStep, and the
 * step counts assume fifty steps to a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

// A body gliding without gravity or contact, so only drag slows it.
struct Glide {
    float travelled = 0.0f;
    // Stays zero when the glide is shorter than fifty steps.
    float speedAfterOneSecond = 0.0f;
};

Glide glide(float drag, float speed, float seconds) {
    PhysicsWorld world;
    PhysicsId body = world.addBody({.drag = drag, .useGravity = false, .velocity = {speed, 0, 0}});
    Glide g;
    // Adding half before the cast rounds to the nearest step, so a quotient that lands just under
    // 1000 for 20 seconds does not lose a step.
    int steps = static_cast<int>(seconds / kFixedStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
        world.step();
        // Index 49 is the fiftieth step, the end of the first second at 0.02 s a step.
        if (i == 49) g.speedAfterOneSecond = glm::length(world.velocity(body));
    }
    g.travelled = world.position(body).x;
    return g;
}

TEST(Drag, BrakingDragStopsWithinASecondAndRollingDragRollsOn) {
    struct Case {
        float drag;
        float minSpeedAfterOneSecond;
        float maxSpeedAfterOneSecond;
    };
    const float v = 10.0f;
    const float seconds = 20.0f;
    // With drag 5 a step divides the speed by 1.1, and fifty steps leave about 0.085 of 10, well
    // under the limit of 1. With drag 0.05 the divisor is 1.001, which leaves about 9.51, just
    // above the floor of 9.4.
    const Case cases[] = {
        {5.0f, 0.0f, 0.1f * v},
        {6.0f, 0.0f, 0.1f * v},
        {0.05f, 0.94f * v, v},
    };
    for (const Case& c : cases) {
        Glide g = glide(c.drag, v, seconds);
        EXPECT_GE(g.speedAfterOneSecond, c.minSpeedAfterOneSecond) << "drag " << c.drag;
        EXPECT_LE(g.speedAfterOneSecond, c.maxSpeedAfterOneSecond) << "drag " << c.drag;
        // Each step keeps 1 / (1 + drag * dt) of the speed, so the distance is a geometric sum that
        // tends to v / drag.
        float keep = 1.0f / (1.0f + c.drag * kFixedStep);
        // The sum holds when a step slows the body before moving it. Drag 5 gives about 2 m; drag
        // 0.05 gives about 126 m of its 200 m limit, as 20 seconds are too few to stop it.
        float expected = v / c.drag * (1.0f - std::pow(keep, seconds / kFixedStep));
        EXPECT_NEAR(g.travelled, expected, expected * 0.002f) << "drag " << c.drag;
    }
}

TEST(Drag, ChangingDragTakesEffectOnTheNextStep) {
    PhysicsWorld world;
    PhysicsId body = world.addBody({.drag = 0.05f, .useGravity = false, .velocity = {10, 0, 0}});
    world.step();
    world.setDrag(body, 5.0f);
    world.step();
    // One step at each drag: 10 / 1.001 / 1.1 is about 9.08. Applying the new drag late would
    // leave about 9.98.
    EXPECT_NEAR(world.velocity(body).x, 10.0f / (1.0f + 0.05f * kFixedStep) / (1.0f + 5.0f * kFixedStep),
                1e-3f);
}

TEST(Kinematic, HoldsStillUnderForcesGravityAndImpacts) {
    PhysicsWorld world;
    PhysicsId post = world.addBody({.mass = 5, .kinematic = true, .position = {0, 2, 0}});
    PhysicsId ball = world.addBody({.shape = {.kind = ShapeKind::Sphere, .radius = 0.25f},
                                    .useGravity = false,
                                    .position = {-3, 2, 0},
                                    .velocity = {8, 0, 0}});
    // The pushes repeat before each step, so one that got through would add up over the second.
    // The velocity of 3 alone would carry the post 3 m, hence the exact comparison below.
    for (int i = 0; i < 50; ++i) {
        world.addForce(post, {1000, 1000, 0});
        world.addForce(post, {0, 50, 0}, ForceMode::Impulse);
        world.addTorque(post, {0, 100, 0});
        world.setVelocity(post, {3, 0, 0});
        world.step();
    }
    EXPECT_EQ(world.position(post), glm::vec3(0, 2, 0));
    EXPECT_LT(world.position(ball).x, -0.5f) << "the ball bounced off instead of pushing through";
}

TEST(Kinematic, BecomingKinematicStopsAndBecomingDynamicFallsAgain) {
    PhysicsWorld world;
    PhysicsId body = world.addBody({.position = {0, 10, 0}, .velocity = {4, 0, 0}});
    for (int i = 0; i < 10; ++i) world.step();
    world.setKinematic(body, true);
    glm::vec3 parked = world.position(body);
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_EQ(world.position(body), parked);
    world.setKinematic(body, false);
    // Ten steps from rest fall about 0.22 m, clear of the 0.1 m asked for. Had the old 4 units of
    // speed survived, x would have moved by 0.8.
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_LT(world.position(body).y, parked.y - 0.1f);
    EXPECT_NEAR(world.position(body).x, parked.x, 1e-4f) << "no speed kept from before it was parked";
}

TEST(Forces, EachModeChangesVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // from 10 units along x on a 2 kg body over one step
    };
    // At 0.02 s a step the four speeds are 0.1, 0.2, 5 and 10, so mixing up any two modes fails by
    // far more than the tolerance.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kFixedStep},
        {ForceMode::Acceleration, 10.0f * kFixedStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        PhysicsId body = world.addBody({.mass = 2, .useGravity = false});
        world.addForce(body, {10, 0, 0}, c.mode);
        world.step();
        EXPECT_NEAR(world.velocity(body).x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        world.step();
        EXPECT_NEAR(world.velocity(body).x, c.expectedSpeed, 1e-4f) << "forces last one step only";
    }
}

TEST(Forces, TorqueSpinsOnlyAboutFreeAxes) {
    PhysicsWorld world;
    PhysicsId free = world.addBody({.useGravity = false});
    PhysicsId locked =
        world.addBody({.useGravity = false, .freezeRotation = {false, true, false}, .position = {5, 0, 0}});
    // The torque has equal parts about Y and Z, so the locked body must lose the first and keep
    // the second. The bodies are 5 apart to keep them from touching.
    for (PhysicsId id : {free, locked}) world.addTorque(id, {0, 1, 1}, ForceMode::VelocityChange);
    world.step();
    EXPECT_GT(world.angularVelocity(free).y, 0.9f);
    EXPECT_FLOAT_EQ(world.angularVelocity(locked).y, 0.0f);
    EXPECT_GT(world.angularVelocity(locked).z, 0.9f);
}

TEST(Gravity, BodiesFallAtTheWorldRateUnlessExempt) {
    PhysicsWorld world;
    EXPECT_EQ(world.gravity(), kGravity);
    PhysicsId falling = world.addBody({.position = {0, 100, 0}});
    PhysicsId floating = world.addBody({.useGravity = false, .position = {5, 100, 0}});
    for (int i = 0; i < 50; ++i) world.step();
    EXPECT_NEAR(world.velocity(falling).y, -9.81f, 0.01f);
    EXPECT_EQ(world.position(floating).y, 100.0f);
}

}  // namespace
}  // namespace fd
