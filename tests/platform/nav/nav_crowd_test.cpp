/*
 * Walks NavCrowd agents over a baked floor in simulated time and checks where they go, how fast,
 * and when they count as arrived. A test adds agents, gives them destinations and calls update in
 * a loop; positions and arrival are read back between steps. The fixture bakes one floor with a
 * wall, and the same wall box is then used to detect agents that cut through it. The crowd works
 * on a mesh it is given, so the mesh has to outlive it, and a later bake of that mesh reaches
 * agents already added.
 */
#include "platform/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"

namespace fd {
namespace {

// At this step, loop counts read as time: 60 updates are one second.
constexpr float kStep = 1.0f / 60.0f;

// Height is left out because an agent's y may differ a little from the y of the point it was sent
// to.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A 30 x 30 m floor with a 10 m wall across the middle, between x = -0.5 and x = 0.5.
class CrowdFixture : public ::testing::Test {
protected:
    // Kept as a member so that insideWall tests exactly the box that was baked.
    NavBox wall{.center = {0, 1, 0}, .halfExtents = {0.5f, 1, 5}};
    NavMesh mesh;

    void SetUp() override {
        log::setEcho(false);
        NavBakeInput input;
        input.walkableBoxes.push_back({.center = {0, -0.05f, 0}, .halfExtents = {15, 0.05f, 15}});
        input.obstacles.push_back(wall);
        // A fatal failure here keeps the test body from running, so no test walks on an unbaked
        // mesh.
        ASSERT_TRUE(mesh.bake(input));
    }

    // Tests the agent's centre, not its width, and ignores height. The comparison is strict, so a
    // point on the wall's face counts as outside. The box's rotation is not considered.
    bool insideWall(const glm::vec3& p) const {
        return std::abs(p.x - wall.center.x) < wall.halfExtents.x &&
               std::abs(p.z - wall.center.z) < wall.halfExtents.z;
    }

    // Steps until the agent arrives or the time runs out; false if it ever stood inside the wall.
    bool walk(NavCrowd& crowd, NavAgentId id, float seconds) {
        // Running out of time also returns true, so callers check hasArrived afterwards. An agent
        // that already counts as arrived gets no update at all.
        for (float t = 0; t < seconds && !crowd.hasArrived(id); t += kStep) {
            crowd.update(kStep);
            if (insideWall(crowd.position(id))) return false;
        }
        return true;
    }
};

TEST_F(CrowdFixture, AgentFollowsAMovingDestinationAroundTheWall) {
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-6, 0, 0}, {.speed = 4, .acceleration = 10, .stoppingDistance = 0.5f});
    ASSERT_FALSE(id.empty());
    glm::vec3 target{6, 0, 0};
    ASSERT_TRUE(crowd.setDestination(id, target));
    EXPECT_FALSE(crowd.hasArrived(id));

    // The destination creeps along z while the agent walks, as a walking person would.
    float walked = 0;
    glm::vec3 last = crowd.position(id);
    for (float t = 0; t < 20 && !crowd.hasArrived(id); t += kStep) {
        // Half a metre per second for at most 20 s moves the target to z = 10 at the furthest,
        // still on the floor that ends at 15.
        target.z += 0.5f * kStep;
        // Set anew before each step, so the agent must keep making progress although its
        // destination is replaced 60 times a second.
        crowd.setDestination(id, target);
        crowd.update(kStep);
        glm::vec3 p = crowd.position(id);
        ASSERT_FALSE(insideWall(p)) << p.x << " " << p.z;
        EXPECT_LE(glm::length(crowd.velocity(id)), 4.0f + 0.01f);
        // Summing the small steps gives the length actually walked, which the straight distance
        // between start and end would hide.
        walked += horizontalDistance(p, last);
        last = p;
    }
    ASSERT_TRUE(crowd.hasArrived(id));
    EXPECT_LE(horizontalDistance(crowd.position(id), target), 0.5f + 0.2f);
    // Straight through would be 12 m; around the wall's end it is well over 14.
    EXPECT_GT(walked, 14.0f);

    // A jump of the destination to the far corner starts the walk again.
    target = {-10, 0, 10};
    crowd.setDestination(id, target);
    // Read before any update: the new destination alone must end the arrived state, or walk would
    // return without a step.
    EXPECT_FALSE(crowd.hasArrived(id));
    ASSERT_TRUE(walk(crowd, id, 20));
    EXPECT_TRUE(crowd.hasArrived(id));
    EXPECT_LE(horizontalDistance(crowd.position(id), target), 0.7f);
}

TEST_F(CrowdFixture, DisabledAgentKeepsItsPlaceAndItsDestination) {
    NavCrowd crowd(mesh);
    NavAgentId stander = crowd.addAgent({-8, 0, 8}, {.speed = 3});
    ASSERT_TRUE(crowd.setDestination(stander, {8, 0, 8}));
    for (int i = 0; i < 60; ++i) crowd.update(kStep);
    crowd.setEnabled(stander, false);
    glm::vec3 held = crowd.position(stander);
    // One second of walking from x = -8 must have covered half a metre, which shows the agent was
    // under way when it was disabled.
    EXPECT_GT(held.x, -7.5f);

    // Another agent walks straight through the spot; the disabled one must not be pushed aside.
    NavAgentId walker = crowd.addAgent({held.x - 4, 0, held.z}, {.speed = 3});
    ASSERT_TRUE(crowd.setDestination(walker, {held.x + 4, 0, held.z}));
    // Four seconds at 3 m/s allow up to 12 m, more than the 8 m route whose middle is the held
    // spot.
    for (int i = 0; i < 240; ++i) {
        crowd.update(kStep);
        // Compared exactly, with no tolerance, since even a slight push by the walker would be a
        // failure.
        ASSERT_EQ(crowd.position(stander), held);
        ASSERT_EQ(crowd.velocity(stander), glm::vec3(0.0f));
    }
    EXPECT_FALSE(crowd.isEnabled(stander));
    EXPECT_TRUE(crowd.hasDestination(stander));

    // No destination is set again here; the one given before the agent was disabled must carry it
    // to the end.
    crowd.setEnabled(stander, true);
    ASSERT_TRUE(walk(crowd, stander, 15));
    EXPECT_TRUE(crowd.hasArrived(stander));
    EXPECT_LE(horizontalDistance(crowd.position(stander), {8, 0, 8}), 0.2f);
}

TEST_F(CrowdFixture, AgentStandsAtItsStoppingDistance) {
    // Zero is the edge case: the agent must still count as arrived although it has no distance to
    // stop at. With 3 it should stand near z = -3, three metres short of z = 0.
    for (float stop : {0.0f, 1.0f, 3.0f}) {
        NavCrowd crowd(mesh);
        NavAgentId id =
            crowd.addAgent({-10, 0, -10}, {.speed = 5, .acceleration = 8, .stoppingDistance = stop});
        ASSERT_TRUE(crowd.setDestination(id, {-10, 0, 0}));
        ASSERT_TRUE(walk(crowd, id, 10)) << stop;
        ASSERT_TRUE(crowd.hasArrived(id)) << stop;
        // Let it settle: it must not drift on towards the destination.
        for (int i = 0; i < 120; ++i) crowd.update(kStep);
        float left = horizontalDistance(crowd.position(id), {-10, 0, 0});
        // Checks both sides, so stopping too early fails as well as drifting on.
        EXPECT_NEAR(left, stop, 0.1f) << stop;
        EXPECT_LT(glm::length(crowd.velocity(id)), 0.05f) << stop;
        EXPECT_TRUE(crowd.hasArrived(id)) << stop;
    }
}

TEST_F(CrowdFixture, HoldingAgentWalksAgainWhenTheDestinationMovesAway) {
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-10, 0, -10}, {.stoppingDistance = 3});
    // The target is 6 m ahead and the stopping distance 3, so the agent should come to stand near
    // z = -7.
    glm::vec3 target{-10, 0, -4};
    crowd.setDestination(id, target);
    ASSERT_TRUE(walk(crowd, id, 10));
    for (int i = 0; i < 60; ++i) crowd.update(kStep);
    glm::vec3 stood = crowd.position(id);
    // A small shuffle of the destination leaves it standing.
    crowd.setDestination(id, target + glm::vec3(0.05f, 0, 0));
    // The 5 cm shift is sideways and changes the distance from 3 m to about 3.0004 m, far too
    // little to be worth a walk. The variable target keeps its old value.
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    EXPECT_LT(horizontalDistance(crowd.position(id), stood), 0.05f);
    // Moving 4 m further makes it follow and stop 3 m short again.
    target.z += 4;
    crowd.setDestination(id, target);
    // A few steps come first because walk does nothing while the agent still counts as arrived.
    // The target is now 7 m off, so about 4 m have to be walked.
    for (int i = 0; i < 5; ++i) crowd.update(kStep);
    EXPECT_FALSE(crowd.hasArrived(id));
    ASSERT_TRUE(walk(crowd, id, 10));
    EXPECT_NEAR(horizontalDistance(crowd.position(id), target), 3.0f, 0.25f);
}

TEST_F(CrowdFixture, LongFramesDoNotCarryAgentsPastTheirStop) {
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-10, 0, -10}, {.speed = 5, .acceleration = 20, .stoppingDistance = 2});
    crowd.setDestination(id, {-10, 0, -5});
    // At 5 m/s one frame of half a second covers 2.5 m, and the stop is just 3 m from the start.
    // Two frames at full speed would overshoot it, so the crowd has to handle the long step with
    // care.
    for (int i = 0; i < 6; ++i) crowd.update(0.5f);
    EXPECT_TRUE(crowd.hasArrived(id));
    EXPECT_NEAR(horizontalDistance(crowd.position(id), {-10, 0, -5}), 2.0f, 0.3f);
}

TEST_F(CrowdFixture, AccelerationLimitsTheStart) {
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-10, 0, -10}, {.speed = 6, .acceleration = 2});
    crowd.setDestination(id, {10, 0, -10});
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    // Thirty steps are half a second, and at 2 m/s² that allows 1 m/s, far below the top speed of
    // 6.
    EXPECT_LE(glm::length(crowd.velocity(id)), 2.0f * 0.5f + 0.05f);
    EXPECT_GT(glm::length(crowd.velocity(id)), 0.5f);
    // The new limit is below the present speed, so the agent has to brake. From 1 to 0.5 m/s takes
    // a quarter of a second, and the loop gives it two.
    crowd.setSpeed(id, 0.5f);
    for (int i = 0; i < 120; ++i) crowd.update(kStep);
    EXPECT_LE(glm::length(crowd.velocity(id)), 0.5f + 0.01f);
}

TEST_F(CrowdFixture, WarpMovesAtOnceAndRefusesPointsOffTheFloor) {
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-10, 0, -10});
    crowd.setDestination(id, {10, 0, 10});
    crowd.update(kStep);
    // The point is 0.3 m above the floor; the agent is put on the floor below it.
    ASSERT_TRUE(crowd.warp(id, {9, 0.3f, 9}));
    EXPECT_LT(horizontalDistance(crowd.position(id), {9, 0, 9}), 0.01f);
    EXPECT_NEAR(crowd.position(id).y, 0.0f, 0.15f);
    EXPECT_TRUE(crowd.hasDestination(id));
    // From (9, 9) to (10, 10) is about 1.41 m, while from the old place it was about 28. No update
    // runs in between, so the value must already follow the warp.
    EXPECT_LT(crowd.remainingDistance(id), 2.0f);

    glm::vec3 before = crowd.position(id);
    // A refused warp leaves the agent exactly where it was.
    EXPECT_FALSE(crowd.warp(id, {100, 0, 100}));
    EXPECT_EQ(crowd.position(id), before);
    // Into the wall lands beside it.
    ASSERT_TRUE(crowd.warp(id, {0, 1, 0}));
    EXPECT_FALSE(insideWall(crowd.position(id)));
    // Back to the spot 1.41 m from the destination, which has survived the warps, so five seconds
    // are plenty.
    ASSERT_TRUE(crowd.warp(id, before));
    ASSERT_TRUE(walk(crowd, id, 5));
    EXPECT_TRUE(crowd.hasArrived(id));

    // A disabled agent can be warped too and stays there when enabled.
    crowd.setEnabled(id, false);
    ASSERT_TRUE(crowd.warp(id, {-9, 0, 9}));
    // A destination outlives being disabled. If it were kept, the agent would set off for (10, 10)
    // once enabled and fail the check below.
    crowd.clearDestination(id);
    crowd.setEnabled(id, true);
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    EXPECT_LT(horizontalDistance(crowd.position(id), {-9, 0, 9}), 0.05f);
}

TEST_F(CrowdFixture, DestinationOffTheFloorIsRefusedAndDropsTheOldOne) {
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-10, 0, -10});
    ASSERT_TRUE(crowd.setDestination(id, {-5, 0, -10}));
    // A third of a second gets the agent moving, so the refusal has to stop a walk in progress.
    for (int i = 0; i < 20; ++i) crowd.update(kStep);
    // A false result does not mean nothing changed: the former destination is gone, and the agent
    // comes to rest instead of walking on to it.
    EXPECT_FALSE(crowd.setDestination(id, {50, 0, 50}));
    EXPECT_FALSE(crowd.hasDestination(id));
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
    for (int i = 0; i < 120; ++i) crowd.update(kStep);
    EXPECT_LT(glm::length(crowd.velocity(id)), 0.05f);
}

TEST_F(CrowdFixture, NumbersThatAreNotNumbersAreRefusedOrReadAsZero) {
    const float nan = std::nanf("");
    NavCrowd crowd(mesh);
    EXPECT_TRUE(crowd.addAgent({nan, 0, 0}).empty());
    // A bad position refuses the agent, but bad parameters do not: it is added and behaves as if
    // they were zero.
    NavAgentId id =
        crowd.addAgent({-10, 0, -10}, {.speed = nan, .acceleration = -3, .stoppingDistance = nan});
    ASSERT_FALSE(id.empty());
    EXPECT_FALSE(crowd.setDestination(id, {nan, 0, 0}));
    EXPECT_FALSE(crowd.warp(id, {0, nan, 0}));
    ASSERT_TRUE(crowd.setDestination(id, {-10, 0, -5}));
    // The destination is valid, so what keeps the agent in place for this second is its speed.
    for (int i = 0; i < 60; ++i) crowd.update(kStep);
    glm::vec3 p = crowd.position(id);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(horizontalDistance(p, {-10, 0, -10}), 0.01f) << "a speed that is not a number stands still";
    // Speed and acceleration can be repaired later, and the destination accepted above is still in
    // force.
    crowd.setSpeed(id, 4);
    crowd.setAcceleration(id, 8);
    ASSERT_TRUE(walk(crowd, id, 10));
    EXPECT_TRUE(crowd.hasArrived(id));
    EXPECT_LT(horizontalDistance(crowd.position(id), {-10, 0, -5}), 0.2f)
        << "the stopping distance read as 0";
}

TEST_F(CrowdFixture, StaleIdsActOnNothing) {
    NavCrowd crowd(mesh, {.maxAgents = 2});
    NavAgentId first = crowd.addAgent({-10, 0, -10});
    NavAgentId second = crowd.addAgent({10, 0, 10});
    // The point lies beyond the wall's end at z = 5, on open floor, so it is the limit of two and
    // not the place that refuses it.
    EXPECT_TRUE(crowd.addAgent({0, 0, 10}).empty()) << "the crowd is full";
    crowd.removeAgent(first);
    EXPECT_FALSE(crowd.contains(first));
    NavAgentId reused = crowd.addAgent({-10, 0, 10});
    ASSERT_FALSE(reused.empty());
    // The slot is used again but the ids differ, so an id holds more than its index. This is what
    // lets the crowd tell a stale one apart.
    EXPECT_EQ(reused.index, first.index);
    EXPECT_NE(reused, first);

    // The old id reaches neither the agent now in its slot nor anyone else.
    EXPECT_FALSE(crowd.setDestination(first, {10, 0, -10}));
    EXPECT_FALSE(crowd.warp(first, {0, 0, -10}));
    // These two calls return nothing, so their lack of effect is read from the agent that now has
    // the slot.
    crowd.setEnabled(first, false);
    crowd.removeAgent(first);
    EXPECT_TRUE(crowd.contains(reused));
    EXPECT_TRUE(crowd.isEnabled(reused));
    EXPECT_FALSE(crowd.hasDestination(reused));
    EXPECT_EQ(crowd.agentCount(), 2u);
    EXPECT_LT(horizontalDistance(crowd.position(reused), {-10, 0, 10}), 0.01f);
    EXPECT_TRUE(crowd.contains(second));
    // A default id belongs to no agent, even while slots are in use.
    EXPECT_FALSE(crowd.contains(NavAgentId{}));
}

// Does not use the fixture, because that bakes the mesh before the crowd exists.
TEST(NavCrowdBake, AgentsAddedBeforeTheBakeWalkOnceItIsDone) {
    log::setEcho(false);
    NavMesh mesh;
    NavCrowd crowd(mesh);
    NavAgentId id = crowd.addAgent({-4, 0, 0});
    EXPECT_FALSE(crowd.setDestination(id, {4, 0, 0})) << "nothing to walk on yet";
    // Updating over an unbaked mesh must work and leave the agent exactly at the position it was
    // given.
    crowd.update(kStep);
    EXPECT_EQ(crowd.position(id), glm::vec3(-4, 0, 0));

    ASSERT_TRUE(mesh.bake({.walkableBoxes = {{.center = {0, -0.05f, 0}, .halfExtents = {8, 0.05f, 8}}}}));
    crowd.update(kStep);
    ASSERT_TRUE(crowd.setDestination(id, {4, 0, 0}));
    // Ten seconds at most for a walk of 8 m.
    for (int i = 0; i < 600 && !crowd.hasArrived(id); ++i) crowd.update(kStep);
    EXPECT_TRUE(crowd.hasArrived(id));

    // A new bake with the floor moved up a step: the agent is placed on the new floor, destination kept.
    crowd.setDestination(id, {-4, 0, 0});
    // The new top is at 0.25 + 0.05 = 0.3, which is the height expected below. The destination was
    // given at y = 0 and must still be reached on the raised floor.
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {{.center = {0, 0.25f, 0}, .halfExtents = {8, 0.05f, 8}}}}));
    for (int i = 0; i < 600 && !crowd.hasArrived(id); ++i) crowd.update(kStep);
    EXPECT_TRUE(crowd.hasArrived(id));
    EXPECT_NEAR(crowd.position(id).y, 0.3f, 0.15f);
    EXPECT_LT(horizontalDistance(crowd.position(id), {-4, 0, 0}), 0.2f);
}

TEST_F(CrowdFixture, HundredAgentsSwapSidesWithoutEnteringTheWall) {
    NavCrowd crowd(mesh);
    std::vector<NavAgentId> ids;
    std::vector<glm::vec3> goals;
    // A 7 x 15 block on the left walks to its mirror image on the right, through the gaps at the
    // wall's ends. The goals leave room to pass between agents that already stand at theirs.
    for (int i = 0; i < 100; ++i) {
        // Columns run from x = -14 to -3.5 and rows from z = -14 to 14. Fourteen full rows hold 98
        // agents, and the last row has two.
        glm::vec3 start{-14.0f + 1.75f * static_cast<float>(i % 7), 0,
                        -14.0f + 2.0f * static_cast<float>(i / 7)};
        ids.push_back(crowd.addAgent(start, {.speed = 3.5f, .stoppingDistance = 0.3f}));
        ASSERT_FALSE(ids.back().empty());
        goals.push_back({-start.x, 0, start.z});
        ASSERT_TRUE(crowd.setDestination(ids.back(), goals.back()));
    }
    // Runs the full 40 s without an early end, so agents that have arrived are also watched while
    // others push past. The longest straight way, 28 m, takes 8 s at 3.5 m/s; the rest is for
    // detours and queues.
    for (float t = 0; t < 40; t += kStep) {
        crowd.update(kStep);
        for (auto id : ids) ASSERT_FALSE(insideWall(crowd.position(id)));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_TRUE(crowd.hasArrived(ids[i])) << i;
        // The stopping distance of 0.3 plus 0.2 for being nudged by neighbours.
        EXPECT_LT(horizontalDistance(crowd.position(ids[i]), goals[i]), 0.5f) << i;
    }
}

TEST_F(CrowdFixture, TheDefaultCrowdHoldsATownsPeopleAndRefusesOneTooMany) {
    // Columns are 0.8 m apart from x = -14 to -2, and rows 1.7 m apart from z = -13 to 12.5, so
    // all 256 starts are on the floor and clear of the wall.
    NavCrowd crowd(mesh);
    // 16 x 16 agents a metre and a half apart on the floor's left half.
    for (int i = 0; i < 256; ++i)
        ASSERT_FALSE(crowd
                         .addAgent({-14.0f + 0.8f * static_cast<float>(i % 16), 0,
                                    -13.0f + 1.7f * static_cast<float>(i / 16)})
                         .empty())
            << i;
    // The refusal is shown with a limit of three, which takes few agents to fill.
    NavCrowd full(mesh, {.maxAgents = 3});
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(full.addAgent({-10.0f + 2.0f * static_cast<float>(i), 0, 8}).empty());
    // This is open floor 8 m from the nearest agent of this crowd, so the refusal comes from the
    // limit and not from the place.
    EXPECT_TRUE(full.addAgent({4, 0, 8}).empty());
}

}  // namespace
}  // namespace fd
