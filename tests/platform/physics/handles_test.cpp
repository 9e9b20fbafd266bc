/*
 * Checks the edges of the PhysicsWorld interface: stale, empty and wrong-kind ids, transforms read
 * back after being set, shape offsets, and arguments that are not finite. Ids pair a slot index
 * with a generation, so a removed object's id must not reach whatever takes its slot. Calls that
 * cannot apply are expected to do nothing and reads to give neutral values, so most tests make
 * such a call and then confirm that the rest of the world behaves normally.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

TEST(Handles, RemovedIdIsInvalidAndActingOnItDoesNothing) {
    PhysicsWorld world;
    PhysicsId body = world.addBody({.position = {1, 2, 3}, .owner = 9});
    world.remove(body);
    EXPECT_FALSE(world.contains(body));
    EXPECT_EQ(world.kind(body), PhysicsKind::None);
    EXPECT_EQ(world.owner(body), 0u);

    // The freed slot is reused, under a new generation the old id does not match.
    PhysicsId next = world.addBody({.position = {4, 5, 6}, .owner = 10});
    EXPECT_EQ(next.index, body.index);
    EXPECT_NE(next, body);
    // Each call would leave a visible mark on the new body if only the index were compared: a
    // moved position, a kinematic flag, or its removal.
    world.setPosition(body, {0, 0, 0});
    world.addForce(body, {0, 1000, 0}, ForceMode::VelocityChange);
    world.setKinematic(body, true);
    world.remove(body);
    EXPECT_TRUE(world.contains(next));
    EXPECT_EQ(world.position(next), glm::vec3(4, 5, 6));
    EXPECT_FALSE(world.kinematic(next));
    world.step();
    // Falling shows that neither the upward change of 1000 nor the kinematic switch reached the
    // new body.
    EXPECT_LT(world.velocity(next).y, 0.0f);
}

TEST(Handles, EmptyAndWrongKindIdsReadNeutral) {
    PhysicsWorld world;
    PhysicsId none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(world.contains(none));
    world.setEnabled(none, false);
    EXPECT_EQ(world.move(none, {1, 0, 0}).grounded, false);

    PhysicsId volume = world.addVolume({});
    // A volume is a valid id of the wrong kind, so setters meant for bodies must leave no value
    // behind to be read.
    world.setVelocity(volume, {1, 0, 0});
    world.setMass(volume, 3);
    EXPECT_EQ(world.velocity(volume), glm::vec3(0.0f));
    EXPECT_EQ(world.mass(volume), 0.0f);
    world.move(volume, {1, 0, 0});
    EXPECT_EQ(world.position(volume), glm::vec3(0.0f));
}

TEST(Transforms, RotationAndPositionRoundTripForEachKind) {
    PhysicsWorld world;
    glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0, 1, 0.2f)));
    PhysicsId ids[] = {world.addVolume({}), world.addBody({.kinematic = true}),
                       world.addBody({.useGravity = false})};
    for (PhysicsId id : ids) {
        world.setPosition(id, {1, 2, 3});
        world.setRotation(id, turn);
        EXPECT_EQ(world.position(id), glm::vec3(1, 2, 3));
        glm::quat q = world.rotation(id);
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared with 1 rather than the components.
        EXPECT_NEAR(std::abs(glm::dot(q, turn)), 1.0f, 1e-5f);
    }
    PhysicsId hero = world.addCharacter({.center = {0, 1, 0}});
    // The capsule centre sits one unit above the origin, and position must return the origin, not
    // the centre.
    world.setPosition(hero, {1, 2, 3});
    EXPECT_EQ(world.position(hero), glm::vec3(1, 2, 3));
}

TEST(Transforms, KinematicBodyCarriesADynamicOneItMovesInto) {
    PhysicsWorld world;
    PhysicsId pusher = world.addBody({.kinematic = true, .position = {0, 0, 0}});
    PhysicsId crate = world.addBody({.useGravity = false, .position = {1.05f, 0, 0}});
    for (int i = 1; i <= 25; ++i) {
        // The boxes start 0.05 apart. After 25 steps the pusher is at x = 1 with its front face at
        // 1.5, so a crate that was carried along has its centre well beyond 1.5.
        world.setPosition(pusher, {0.04f * i, 0, 0});
        world.step();
    }
    EXPECT_GT(world.position(crate).x, 1.5f);
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

TEST(Shapes, CentreOffsetsTheShapeFromTheOriginInLocalAxes) {
    PhysicsWorld world;
    // Turned a quarter about Z, the local +Y offset points along world -X.
    glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    world.addVolume({.shape = {.center = {0, 3, 0}}, .rotation = quarter, .owner = 1});
    world.addVolume({.shape = {.kind = ShapeKind::Capsule, .radius = 0.25f, .height = 1, .center = {0, 0, 4}},
                     .trigger = true,
                     .owner = 2});
    // A box whose offset ignored the rotation would sit at (0, 3, 0) and be hit by this line.
    // Turned correctly it sits at (-3, 0, 0), where the next line finds it.
    EXPECT_FALSE(world.lineCast({0, -5, 0}, {0, 5, 0}).hit);
    EXPECT_EQ(world.lineCast({-3, -5, 0}, {-3, 5, 0}).owner, 1u);

    // The sphere lies where the trigger's own offset puts the capsule, 4 along Z from its origin,
    // and far from the box, so exactly one event is expected.
    world.addBody(
        {.shape = {.kind = ShapeKind::Sphere, .radius = 0.2f}, .useGravity = false, .position = {0, 0, 4}});
    world.step();
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].triggerOwner, 2u);
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

TEST(NonFinite, ValuesThatAreNotNumbersNeverReachTheSimulation) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // One signature serves all cases; those that act on the world rather than on the body
        // leave the id unnamed.
        void (*act)(PhysicsWorld&, PhysicsId body, float bad);
    };
    const Case cases[] = {
        {"position",
         [](PhysicsWorld& w, PhysicsId b, float x) {
             w.setPosition(b, {x, 0, 0});
         }},
        {"rotation", [](PhysicsWorld& w, PhysicsId b, float x) { w.setRotation(b, glm::quat(x, 0, 0, 0)); }},
        {"velocity",
         [](PhysicsWorld& w, PhysicsId b, float x) {
             w.setVelocity(b, {0, x, 0});
         }},
        {"force",
         [](PhysicsWorld& w, PhysicsId b, float x) {
             w.addForce(b, {0, 0, x});
         }},
        {"torque",
         [](PhysicsWorld& w, PhysicsId b, float x) {
             w.addTorque(b, {x, 0, 0}, ForceMode::Impulse);
         }},
        {"mass", [](PhysicsWorld& w, PhysicsId b, float x) { w.setMass(b, x); }},
        {"drag", [](PhysicsWorld& w, PhysicsId b, float x) { w.setDrag(b, x); }},
        {"gravity",
         [](PhysicsWorld& w, PhysicsId, float x) {
             w.setGravity({0, x, 0});
         }},
        {"step", [](PhysicsWorld& w, PhysicsId, float x) { w.step(x); }},
        {"new body",
         [](PhysicsWorld& w, PhysicsId, float x) {
             w.addBody({.position = {x, 0, 0}});
         }},
        {"new shape",
         [](PhysicsWorld& w, PhysicsId, float x) {
             w.addVolume({.shape = {.halfExtents = {x, 1, 1}}});
         }},
    };
    for (float bad : {nan, inf}) {
        for (const Case& c : cases) {
            PhysicsWorld world;
            world.addVolume({.shape = {.halfExtents = {10, 0.5f, 10}}, .position = {0, -0.5f, 0}});
            // The body falls 1.5 m in about 0.55 s, so the 50 steps below, one second, let it land
            // and rest with its centre at 0.5. A bad value that was stored would spoil that
            // result.
            PhysicsId body = world.addBody({.position = {5, 2, 0}});
            c.act(world, body, bad);
            for (int i = 0; i < 50; ++i) world.step();
            glm::vec3 p = world.position(body);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << c.what << " " << bad;
            EXPECT_NEAR(p.y, 0.5f, 0.05f) << c.what << " " << bad << ": fell and landed as usual";
            // The ray passes through the resting body and the floor, so it also shows that queries
            // still work after a bad body or shape was offered.
            EXPECT_TRUE(world.lineCast({5, 5, 0}, {5, -5, 0}).hit) << c.what;
        }
    }
}

}  // namespace
}  // namespace fd
