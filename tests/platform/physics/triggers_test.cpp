/*
 * Checks which overlaps a PhysicsWorld reports as trigger events, and when: Enter on the first
 * step that finds a pair overlapping, Stay on the following ones, Leave on the step that finds the
 * overlap ended. Tests change the world, step it and then read the events, which stay readable
 * until the next real step. The fixture's tests use a zone and a ball, mostly tallied through
 * run(); the TriggerKinds tests set up their own worlds to see which kinds of object a zone
 * reports.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_world.h"

namespace fd {
namespace {

constexpr OwnerId kZone = 10;
constexpr OwnerId kBall = 20;

// Totals of events over a whole run, not of steps: two events in one step count twice.
struct Counts {
    int enter = 0;
    int stay = 0;
    int leave = 0;
};

// A ball flying through a 2 m wide zone at 5 m/s without gravity: 3 m of overlap, about 30 steps.
class TriggerTest : public ::testing::Test {
protected:
    PhysicsId addZone(bool enabled = true) {
        return world.addVolume({.shape = {.halfExtents = {1, 1, 1}},
                                .trigger = true,
                                .enabled = enabled,
                                .position = {0, 0, 0},
                                .owner = kZone});
    }
    // With gravity off, a ball given no velocity stays where it was put, so a test can hold an
    // overlap for as many steps as it needs.
    PhysicsId addBall(glm::vec3 at, glm::vec3 velocity) {
        return world.addBody({.shape = {.kind = ShapeKind::Sphere, .radius = 0.5f},
                              .useGravity = false,
                              .position = at,
                              .velocity = velocity,
                              .owner = kBall});
    }
    // Steps and tallies the events; also checks that each step's events are well formed.
    Counts run(int steps, std::vector<std::vector<ContactPhase>>* perStep = nullptr) {
        Counts c;
        for (int i = 0; i < steps; ++i) {
            world.step(kFixedStep);
            std::vector<ContactPhase> phases;
            for (const TriggerEvent& e : world.triggerEvents()) {
                EXPECT_EQ(e.triggerOwner, kZone);
                EXPECT_EQ(e.otherOwner, kBall);
                phases.push_back(e.phase);
                if (e.phase == ContactPhase::Enter) ++c.enter;
                if (e.phase == ContactPhase::Stay) ++c.stay;
                if (e.phase == ContactPhase::Leave) ++c.leave;
            }
            // Steps without events add an empty list too, so an index into perStep is the step's
            // number within this run.
            if (perStep) perStep->push_back(phases);
        }
        return c;
    }

    PhysicsWorld world;
};

TEST_F(TriggerTest, BodyCrossingAZoneEntersStaysEveryStepAndLeavesOnce) {
    addZone();
    // The ball moves 0.1 m a step. It meets the zone when its centre is at z = -1.5, after about
    // 25 steps, and is clear at z = 1.5, after about 55, so 100 steps take in the whole crossing.
    addBall({0, 0, -4}, {0, 0, 5});
    std::vector<std::vector<ContactPhase>> steps;
    Counts c = run(100, &steps);
    EXPECT_EQ(c.enter, 1);
    EXPECT_EQ(c.leave, 1);
    // Overlap lasts 3 m / (5 m/s * 0.02 s) = 30 steps; the first of them reports Enter.
    EXPECT_NEAR(c.stay, 29, 1);

    // Enter, then an unbroken run of Stay, then Leave, each alone in its step.
    std::vector<ContactPhase> sequence;
    for (const auto& s : steps) {
        ASSERT_LE(s.size(), 1u);
        if (!s.empty()) sequence.push_back(s[0]);
    }
    // Stops the test before front() and back() could read an empty vector, and makes sure there is
    // a Stay between them to check.
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence.front(), ContactPhase::Enter);
    EXPECT_EQ(sequence.back(), ContactPhase::Leave);
    for (std::size_t i = 1; i + 1 < sequence.size(); ++i) EXPECT_EQ(sequence[i], ContactPhase::Stay);
}

TEST_F(TriggerTest, ResolvesTheBodyThatEnteredAndTheZoneItEntered) {
    PhysicsId zone = addZone();
    PhysicsId ball = addBall({0, 0, 0}, {0, 0, 0});
    world.step();
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    const TriggerEvent& e = world.triggerEvents()[0];
    EXPECT_EQ(e.trigger, zone);
    EXPECT_EQ(e.other, ball);
    EXPECT_FALSE(e.otherIsTrigger);
}

TEST_F(TriggerTest, DisablingMidOverlapLeavesAtTheNextStepAndReenablingEntersAgain) {
    PhysicsId zone = addZone();
    addBall({0, 0, 0}, {0, 0, 0});
    // The ball starts inside the zone, so the first of the five steps gives Enter and the other
    // four give Stay.
    Counts before = run(5);
    EXPECT_EQ(before.enter, 1);
    EXPECT_EQ(before.stay, 4);

    world.setEnabled(zone, false);
    // No step has run since the zone was disabled, so this still reads the report of the last step
    // in run(5).
    EXPECT_TRUE(world.triggerEvents().empty() || world.triggerEvents()[0].phase == ContactPhase::Stay)
        << "disabling reports nothing until the next step";
    // The first of these steps gives the Leave and the other four give nothing.
    Counts off = run(5);
    EXPECT_EQ(off.leave, 1);
    EXPECT_EQ(off.enter + off.stay, 0);

    world.setEnabled(zone, true);
    // The ball never moved, but the overlap ended while the zone was off, so it starts again with
    // Enter and not with Stay.
    Counts on = run(2);
    EXPECT_EQ(on.enter, 1);
    EXPECT_EQ(on.stay, 1);
}

TEST_F(TriggerTest, DisabledZoneNeverReports) {
    addZone(false);
    // The same flight as in the crossing test, where an enabled zone does report, so a total of
    // zero comes from the zone being disabled.
    addBall({0, 0, -4}, {0, 0, 5});
    Counts c = run(100);
    EXPECT_EQ(c.enter + c.stay + c.leave, 0);
}

TEST_F(TriggerTest, RemovedBodyEndsItsOverlapWithItsOwner) {
    addZone();
    PhysicsId ball = addBall({0, 0, 0}, {0, 0, 0});
    run(3);
    world.remove(ball);
    world.step();
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    const TriggerEvent& e = world.triggerEvents()[0];
    EXPECT_EQ(e.phase, ContactPhase::Leave);
    EXPECT_EQ(e.other, ball);
    EXPECT_FALSE(world.contains(e.other));
    // The ball's id no longer resolves in the world, so the event has to carry the owner itself
    // for a receiver to know whose body left.
    EXPECT_EQ(e.otherOwner, kBall);
    // The Leave is given once; the pair must not be reported again for a body that is gone.
    world.step();
    EXPECT_TRUE(world.triggerEvents().empty());
}

TEST_F(TriggerTest, DisabledBodyLeavesAndAReusedSlotDoesNotInheritTheOverlap) {
    addZone();
    PhysicsId ball = addBall({0, 0, 0}, {0, 0, 0});
    run(2);
    world.remove(ball);
    // Likely lands in the freed slot; it starts far away, so it must not read as staying.
    PhysicsId other = addBall({0, 0, 30}, {0, 0, 0});
    world.step();
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Leave);
    // If an id were no more than a slot number, the new ball could share the old one's, and this
    // Leave would seem to be about the wrong body.
    EXPECT_NE(world.triggerEvents()[0].other, other);
}

TEST_F(TriggerTest, NothingIsReportedWithoutAStep) {
    addZone();
    PhysicsId ball = addBall({0, 0, 0}, {0, 0, 0});
    world.step(0.0f);  // a frozen game does not step; a zero step must not either
    EXPECT_TRUE(world.triggerEvents().empty());
    world.step();
    EXPECT_EQ(world.triggerEvents().size(), 1u);
    // The removal falls between two real steps. The zero step must neither report it nor lose it:
    // the old Enter stays in the list, and the Leave comes with the next full step.
    world.remove(ball);
    world.step(0.0f);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Enter) << "the last real step's report stays";
    world.step();
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Leave);
}

TEST(TriggerKinds, WhatAStaticZoneSees) {
    // Everything overlaps the zone; rows say which of them it reports.
    PhysicsWorld world;
    PhysicsId zone = world.addVolume({.shape = {.halfExtents = {2, 2, 2}}, .trigger = true, .owner = 1});
    PhysicsId staticSolid = world.addVolume({.shape = {.halfExtents = {0.5f, 0.5f, 0.5f}}, .owner = 2});
    PhysicsId staticZone = world.addVolume({.trigger = true, .owner = 3});
    PhysicsId movingSolid = world.addVolume({.moving = true, .owner = 4});
    PhysicsId movingZone = world.addVolume({.trigger = true, .moving = true, .owner = 5});
    PhysicsId kinematicBody = world.addBody({.kinematic = true, .owner = 6});
    PhysicsId character = world.addCharacter({.height = 1.0f, .radius = 0.3f, .owner = 7});
    PhysicsId dynamicBody = world.addBody({.useGravity = false, .owner = 8});
    world.step();

    // The two static volumes go unreported although they overlap the zone. Moving volumes, bodies
    // of both sorts and the character are each reported.
    std::vector<std::pair<PhysicsId, bool>> rows = {
        {staticSolid, false},  {staticZone, false}, {movingSolid, true}, {movingZone, true},
        {kinematicBody, true}, {character, true},   {dynamicBody, true},
    };
    for (auto [id, reported] : rows) {
        int seen = 0;
        for (const TriggerEvent& e : world.triggerEvents()) {
            // When both sides are zones either may be named as the trigger, so the pair is matched
            // both ways round. Events between other pairs are passed over, as the second static
            // zone can have its own.
            bool pair = (e.trigger == zone && e.other == id) || (e.trigger == id && e.other == zone);
            if (pair) {
                EXPECT_EQ(e.phase, ContactPhase::Enter);
                ++seen;
            }
        }
        // Counting instead of a yes or no also catches a pair reported twice in one step, once
        // from each side.
        EXPECT_EQ(seen, reported ? 1 : 0) << "owner " << world.owner(id);
    }
}

TEST(TriggerKinds, ZoneCarriedByACharacterIgnoresThatCharacter) {
    PhysicsWorld world;
    world.addCharacter({.owner = 7});
    // Nothing but the shared owner 7 ties this zone to the character. The body with owner 8 shows
    // that the zone does report others.
    world.addVolume({.trigger = true, .moving = true, .owner = 7});
    world.addBody({.useGravity = false, .owner = 8});
    world.step();
    ASSERT_EQ(world.triggerEvents().size(), 1u) << "only the body is reported";
    EXPECT_EQ(world.triggerEvents()[0].otherOwner, 8u);
}

}  // namespace
}  // namespace fd
