/*
 * Drives a character capsule through PhysicsWorld::move and checks where it ends up and which
 * contacts it reports. The fixture supplies a floor and a hero just above it; tests add walls,
 * ramps or ceilings and either call walk for gravity-driven frames or move for one exact
 * displacement. Displacements are in metres per call, so speeds are divided by the frame rate
 * first. Tests that need the hero standing settle it with a short walk, since a grounded state
 * exists only after a move has found the floor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

// A 2 m capsule with its origin at the feet, on a floor whose top is y = 0.
class CharacterTest : public ::testing::Test {
protected:
    // The hero starts 0.1 m up and needs about 0.1 s to land under walk's gravity of 20, so a 0.3
    // s walk is enough to settle it.
    CharacterTest() {
        world.addVolume({.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}});
        hero =
            world.addCharacter({.height = 2, .radius = 0.5f, .center = {0, 1, 0}, .position = {0, 0.1f, 0}});
    }

    // What the on-foot behaviour does each frame at 60 Hz: walk at `velocity`, fall with gravity while
    // in the air. Returns the state after the last frame.
    CharacterState walk(glm::vec3 velocity, float seconds) {
        const float dt = 1.0f / 60.0f;
        CharacterState s;
        for (float t = 0; t < seconds; t += dt) {
            // Grounded here is the result of the previous move. On the ground the fall speed
            // restarts from zero, yet the next lines still press down at a third of a metre per
            // second, about 5.6 mm a frame, so that the move keeps finding the floor. The y of the
            // requested velocity is overwritten.
            fall = world.characterState(hero).grounded ? 0.0f : fall - 20.0f * dt;
            glm::vec3 v = velocity;
            v.y = fall - 20.0f * dt;
            s = world.move(hero, v * dt);
        }
        return s;
    }

    PhysicsWorld world;
    PhysicsId hero;
    // Vertical speed carried from frame to frame and from one walk to the next. Calling move
    // directly does not change it.
    float fall = 0.0f;
};

TEST_F(CharacterTest, LandsOnTheFloorAndStaysGrounded) {
    CharacterState s = walk({0, 0, 0}, 0.5f);
    EXPECT_TRUE(s.grounded);
    EXPECT_TRUE(s.contactBelow);
    EXPECT_NEAR(world.position(hero).y, 0.0f, 0.03f);
    // Walking keeps it grounded frame after frame (no hopping over the skin gap).
    for (int i = 0; i < 30; ++i) {
        // Thirty frames of 0.1 m give the 3 m checked below. The downward part matches what walk
        // applies on the ground.
        s = world.move(hero, glm::vec3(6, -20.0f / 60.0f, 0) / 60.0f);
        ASSERT_TRUE(s.grounded) << "frame " << i;
    }
    EXPECT_NEAR(world.position(hero).x, 3.0f, 0.05f);
}

TEST_F(CharacterTest, NotGroundedInTheAirOrWhileRising) {
    world.setPosition(hero, {0, 5, 0});
    CharacterState s = world.move(hero, {0, -0.1f, 0});
    EXPECT_FALSE(s.grounded);
    EXPECT_FALSE(s.contactBelow);
    // The fall from 4.9 m takes about 0.7 s, so two seconds leave the hero standing before the
    // upward move is tried.
    walk({0, 0, 0}, 2.0f);
    s = world.move(hero, {0, 0.2f, 0});
    EXPECT_FALSE(s.grounded);
    EXPECT_NEAR(world.position(hero).y, 0.2f, 0.03f);
}

TEST_F(CharacterTest, SlidesAlongAWallInsteadOfStopping) {
    // Wall face at x = 2, running along z.
    world.addVolume({.shape = {.halfExtents = {0.5f, 2, 20}}, .position = {2.5f, 2, 0}});
    walk({0, 0, 0}, 0.3f);
    // The hero meets the wall after about a quarter of a second. Its centre then stays a radius
    // away at 1.5 while z, with nothing in its way, can reach about 6.
    CharacterState s = walk({6, 0, 6}, 1.0f);
    glm::vec3 p = world.position(hero);
    EXPECT_LE(p.x, 2.0f - 0.5f + 1e-3f) << "never inside the wall";
    EXPECT_NEAR(p.x, 1.5f, 0.05f);
    EXPECT_GT(p.z, 4.0f) << "kept moving along the wall";
    EXPECT_TRUE(s.contactSides);
    EXPECT_TRUE(s.grounded);
}

TEST_F(CharacterTest, StepsUpLedgesBelowTheStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    // The first two ledges lie below the 0.3 step offset, 0.28 only just, and the last lies above
    // it.
    const Case cases[] = {{0.2f, true}, {0.28f, true}, {0.5f, false}};
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.addVolume({.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}});
        // The ledge's front edge is at x = 2.
        w.addVolume({.shape = {.halfExtents = {5, c.ledge / 2, 5}}, .position = {7, c.ledge / 2, 0}});
        PhysicsId h = w.addCharacter({.center = {0, 1, 0}, .stepOffset = 0.3f});
        // A small downward move sets the grounded state before the walk begins.
        w.move(h, {0, -0.01f, 0});
        ASSERT_TRUE(w.characterState(h).grounded);
        // 120 frames cover 8 m if nothing blocks, which ends on top of the ledge since it runs
        // from x = 2 to 12. A blocked character stops a radius short, at 1.5.
        for (int i = 0; i < 120; ++i) w.move(h, glm::vec3(4, -20.0f / 60.0f, 0) / 60.0f);
        glm::vec3 p = w.position(h);
        if (c.climbs) {
            EXPECT_GT(p.x, 5.0f) << c.ledge;
            EXPECT_NEAR(p.y, c.ledge, 0.03f) << c.ledge;
        } else {
            EXPECT_NEAR(p.x, 1.5f, 0.05f) << c.ledge;
            EXPECT_NEAR(p.y, 0.0f, 0.03f) << c.ledge;
        }
        EXPECT_TRUE(w.characterState(h).grounded) << c.ledge;
    }
}

TEST_F(CharacterTest, OneHugeMoveStopsAtAThinWall) {
    world.addVolume({.shape = {.halfExtents = {0.05f, 2, 5}}, .position = {3, 2, 0}});
    walk({0, 0, 0}, 0.3f);
    // The near face is at 2.95, so the centre may reach 2.45. Testing only the end position, 50 m
    // away, would miss a wall 0.1 m thick.
    world.move(hero, {50, 0, 0});
    EXPECT_LT(world.position(hero).x, 3.0f - 0.05f - 0.5f + 1e-3f);
    EXPECT_GT(world.position(hero).x, 2.3f);
}

TEST_F(CharacterTest, OtherMoversAndBodiesBlockLikeWalls) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so each case can add its own
        // blocker to a fresh world.
        PhysicsId (*add)(PhysicsWorld&);
    };
    const Case cases[] = {
        {"character",
         [](PhysicsWorld& w) {
             return w.addCharacter({.center = {0, 1, 0}, .position = {3, 0, 0}});
         }},
        {"kinematic body",
         [](PhysicsWorld& w) {
             return w.addBody({.kinematic = true, .position = {3, 1, 0}});
         }},
        {"moving volume",
         [](PhysicsWorld& w) {
             return w.addVolume({.moving = true, .position = {3, 1, 0}});
         }},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.addVolume({.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}});
        PhysicsId h = w.addCharacter({.center = {0, 1, 0}});
        c.add(w);
        // Unblocked, the 60 frames would carry the character 6 m, well past the blocker at x = 3.
        for (int i = 0; i < 60; ++i) w.move(h, glm::vec3(6, -20.0f / 60.0f, 0) / 60.0f);
        // Both are half a metre from their centre to the touching face.
        EXPECT_NEAR(w.position(h).x, 2.0f, 0.05f) << c.what;
    }
}

TEST_F(CharacterTest, SteepSlopeIsNotClimbed) {
    // A 60 degree ramp rising towards +x from x = 2.
    const float angle = glm::radians(60.0f);
    glm::quat tilt = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    // The offset is turned with the box, so the low edge of its upper face lands exactly on (2, 0,
    // 0).
    world.addVolume({.shape = {.halfExtents = {4, 0.5f, 5}},
                     .position = glm::vec3(2, 0, 0) + tilt * glm::vec3(4, -0.5f, 0),
                     .rotation = tilt});
    walk({0, 0, 0}, 0.3f);
    // Standing on the floor, the capsule's round end meets the ramp with its centre at about x =
    // 1.71. Climbing for two seconds would take it far beyond both limits.
    walk({4, 0, 0}, 2.0f);
    EXPECT_LT(world.position(hero).y, 0.6f);
    EXPECT_LT(world.position(hero).x, 2.2f);
}

TEST_F(CharacterTest, GentleSlopeIsWalkedUp) {
    const float angle = glm::radians(20.0f);
    glm::quat tilt = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    world.addVolume({.shape = {.halfExtents = {6, 0.5f, 5}},
                     .position = glm::vec3(2, 0, 0) + tilt * glm::vec3(6, -0.5f, 0),
                     .rotation = tilt});
    walk({0, 0, 0}, 0.3f);
    CharacterState s = walk({4, 0, 0}, 1.5f);
    glm::vec3 p = world.position(hero);
    EXPECT_GT(p.x, 4.5f);
    // On a 20 degree slope the round end touches beside its lowest point, which lifts the origin
    // about 0.03 m over the surface; the tolerance leaves room for that.
    EXPECT_NEAR(p.y, (p.x - 2.0f) * std::tan(angle), 0.25f);
    EXPECT_TRUE(s.grounded);
}

TEST_F(CharacterTest, JumpStopsUnderACeilingAndReportsItAbove) {
    // Ceiling underside at y = 2.5: half a metre of headroom over the 2 m capsule.
    world.addVolume({.shape = {.halfExtents = {5, 0.5f, 5}}, .position = {0, 3, 0}});
    walk({0, 0, 0}, 0.3f);
    CharacterState s = world.move(hero, {0, 2, 0});
    EXPECT_TRUE(s.contactAbove);
    EXPECT_FALSE(s.grounded);
    EXPECT_NEAR(world.position(hero).y, 0.5f, 0.03f);
}

TEST_F(CharacterTest, SteepGroundIsTouchedBelowButIsNotStoodOn) {
    const float angle = glm::radians(60.0f);
    glm::quat tilt = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    world.addVolume({.shape = {.halfExtents = {4, 0.5f, 5}},
                     .position = glm::vec3(10, 0, 0) + tilt * glm::vec3(4, -0.5f, 0),
                     .rotation = tilt});
    // Dropped onto the face of the ramp, well above the floor.
    world.setPosition(hero, {12, 4.5f, 0});
    bool touchedSteep = false;
    for (int i = 0; i < 120; ++i) {
        CharacterState s = world.move(hero, {0, -0.1f, 0});
        // Both flags are needed: contactBelow alone is also set on the floor, and not being
        // grounded is also true in free fall.
        if (s.contactBelow && !s.grounded) touchedSteep = true;
    }
    EXPECT_TRUE(touchedSteep);
    // It slid down the face to the floor, where it stands.
    EXPECT_TRUE(world.characterState(hero).grounded);
    EXPECT_LT(world.position(hero).x, 10.5f);
    EXPECT_NEAR(world.position(hero).y, 0.0f, 0.03f);
}

TEST_F(CharacterTest, TeleportMovesWithoutSweeping) {
    world.addVolume({.shape = {.halfExtents = {0.5f, 2, 5}}, .position = {3, 2, 0}});
    // The wall at x = 3 stands between the old and new places, so a swept move would have stopped
    // at it.
    world.setPosition(hero, {10, 0.5f, 0});
    EXPECT_EQ(world.position(hero), glm::vec3(10, 0.5f, 0));
    walk({0, 0, 0}, 0.5f);
    EXPECT_NEAR(world.position(hero).y, 0.0f, 0.03f);
    EXPECT_NEAR(world.position(hero).x, 10.0f, 1e-3f);
}

TEST_F(CharacterTest, PushedOutOfABoxPlacedOverIt) {
    walk({0, 0, 0}, 0.3f);
    // The box begins at x = 0.2 and the capsule reaches 0.5, an overlap of 0.3. The move below
    // asks for no sideways motion, so any change in x comes from being pushed out.
    world.addVolume({.shape = {.halfExtents = {1, 1, 1}}, .position = {1.2f, 1, 0}});
    world.move(hero, {0, -0.01f, 0});
    EXPECT_LT(world.position(hero).x, 0.2f - 0.5f + 0.01f);
}

TEST_F(CharacterTest, DisabledMoverDoesNotMove) {
    world.setEnabled(hero, false);
    glm::vec3 before = world.position(hero);
    world.move(hero, {1, 0, 0});
    EXPECT_EQ(world.position(hero), before);
}

}  // namespace
}  // namespace fd
