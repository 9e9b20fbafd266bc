// A walker steers towards its destination, shows the walk while it is far, and switches itself off
// where it arrives unless it keeps going; the dog only steers.
#include "walker_fixture.h"

namespace fd {
namespace {

using WalkerTest = WalkerWorld;

// Each case is judged after a single frame with the walker enabled. The distances lie on either
// side of the 3 units at which it counts as arrived: 2.5 is within reach, 6 is not.
struct SentCase {
    const char* what;
    float distance;  // from the walker to its destination when it is sent
    bool keepGoing;
    bool walks;    // "walk" after the first frame
    bool staysOn;  // agent and walker still enabled after the first frame
};

class WalkerSentTest : public WalkerWorld, public ::testing::WithParamInterface<SentCase> {};

TEST_P(WalkerSentTest, DecidesInTheFirstFrameItRuns) {
    const SentCase& c = GetParam();
    Walker w = walker("Walker", {0, 0, 0}, false);
    GameObject& to = place("Destination", {c.distance, 0, 0});
    // The animation shows the opposite beforehand, so each outcome is the walker's doing.
    w.walk->KeepGoing = c.keepGoing;
    w.animator->parameters[0].value = !c.walks;
    // This frame passes with agent and walker switched off, so the frame after send() is the first
    // in which the walker runs.
    frames(1);
    send(w, to);
    frames(1);
    EXPECT_EQ(w.walking(), c.walks);
    EXPECT_EQ(w.agent->isEnabled(), c.staysOn);
    EXPECT_EQ(w.walk->isEnabled(), c.staysOn);
    // The agent may already have moved in that frame. At speed 4 it covers 0.1 in 0.025 s, which
    // is the room the tolerance leaves.
    EXPECT_NEAR(w.walk->distance, c.distance, 0.1f);
}

// The last argument turns each case's text into the test's name, so the texts must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WalkerSentTest,
                         ::testing::Values(SentCase{"close_stops_at_once", 2.5f, false, false, false},
                                           SentCase{"close_keeps_going_holds_its_place", 2.5f, true, false,
                                                    true},
                                           SentCase{"far_walks", 6, false, true, true},
                                           SentCase{"far_keeps_going_walks", 6, true, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The walker starts 30 units away and covers at most about 4 in the first second, so it is still
// walking when the destination jumps. From near x = -11 the new place is about 20.4 units off,
// some 4.4 s of walking at full speed to come within 3.
TEST_F(WalkerTest, FollowsADestinationThatMovesAndStopsShortOfWhereItIsNow) {
    Walker w = walker("Walker", {-15, 0, 0});
    GameObject& to = place("Destination", {15, 0, 0});
    w.walk->Destination = to;
    run(1);
    ASSERT_TRUE(w.walking());
    to.setPosition({-15, 0, 20});
    frames(1);
    EXPECT_NEAR(glm::distance(w.agent->destination(), Vec3(-15, 0, 20)), 0, 0.2f)
        << "the agent heads for where the destination is now";
    ASSERT_TRUE(runUntil([&] { return !w.walk->isEnabled(); }, 15)) << "it never arrived";
    EXPECT_FALSE(w.agent->isEnabled());
    EXPECT_FALSE(w.walking());
    EXPECT_LE(w.distanceTo(to), NavMeshTest::kArriveDistance + 0.1f);
    EXPECT_GT(w.distanceTo(to), NavMeshTest::kArriveDistance - 0.5f) << "it stops 3 units short";
    Vec3 stood = w.object->position();
    // Nearly 3 units remain, under a second's walk at speed 4, so an agent left running would show
    // up as movement here.
    run(2);
    EXPECT_NEAR(glm::distance(w.object->position(), stood), 0, 1e-3f) << "it stands until sent again";
}

TEST_F(WalkerTest, KeepingGoingItWalksAgainOnceTheDestinationIsFartherThanThreeUnits) {
    Walker w = walker("Walker", {-10, 0, 0});
    w.walk->KeepGoing = true;
    GameObject& to = place("Destination", {0, 0, 0});
    w.walk->Destination = to;
    frames(1);
    ASSERT_TRUE(w.walking());
    ASSERT_TRUE(runUntil([&] { return !w.walking(); }, 10)) << "it never arrived";
    // Reaching 3 units only ends the animation here. The agent stays on and needs about 0.75 s for
    // the rest at full speed.
    run(2);
    EXPECT_TRUE(w.agent->isEnabled());
    EXPECT_TRUE(w.walk->isEnabled());
    EXPECT_LT(w.distanceTo(to), 0.5f) << "its agent ran on to the destination itself";

    // The walker stands within 0.5 of the origin, so the new gap is between 2 and 3 units.
    to.setPosition({2.5f, 0, 0});  // still within reach: it only shuffles over
    frames(1);
    EXPECT_FALSE(w.walking());
    to.setPosition({12, 0, 0});
    frames(1);
    EXPECT_TRUE(w.walking());
    ASSERT_TRUE(runUntil([&] { return !w.walking(); }, 10));
    EXPECT_LE(w.distanceTo(to), NavMeshTest::kArriveDistance + 0.1f);
    EXPECT_TRUE(w.walk->isEnabled());
}

// walkBefore is both the starting and the expected value. Each case picks the one an ordinary
// walker would change: at 2 units it would clear "walk", at 20 it would set it.
struct DogCase {
    const char* what;
    float distance;
    bool walkBefore;
};

class DogTest : public WalkerWorld, public ::testing::WithParamInterface<DogCase> {};

TEST_P(DogTest, OnlySteers) {
    const DogCase& c = GetParam();
    Walker dog = walker("Dog", {0, 0, 0}, false);
    dog.walk->dog = true;
    dog.animator->parameters[0].value = c.walkBefore;
    GameObject& to = place("Place", {c.distance, 0, 0});
    frames(1);
    send(dog, to);
    // Twenty units at speed 4 take 5 s, and the 10 units of the later move 2.5 s, so both waits
    // leave time to spare.
    run(8);
    EXPECT_LT(dog.distanceTo(to), 0.5f) << "it is steered all the way";
    EXPECT_EQ(dog.walking(), c.walkBefore) << "its animation is left to its own behaviour";
    EXPECT_TRUE(dog.agent->isEnabled());
    EXPECT_TRUE(dog.walk->isEnabled());
    to.setPosition({c.distance, 0, 10});
    run(4);
    EXPECT_LT(dog.distanceTo(to), 0.5f) << "and follows its place when it moves";
}

INSTANTIATE_TEST_SUITE_P(Cases, DogTest,
                         ::testing::Values(DogCase{"sent_close_while_running", 2, true},
                                           DogCase{"sent_far_while_standing", 20, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WalkerTest, AWalkerSentNowhereStandsAndKeepsItsAgentAsItWas) {
    Walker w = walker("Walker", {0, 0, 0});
    // With no destination set, a flag that starts true would reveal a walker that clears it while
    // standing.
    w.animator->parameters[0].value = true;
    run(1);
    EXPECT_TRUE(w.walk->isEnabled());
    EXPECT_TRUE(w.agent->isEnabled());
    EXPECT_TRUE(w.walking());
    // A newly created object sits at the origin, where the walker was placed, so this measures any
    // drift.
    EXPECT_LT(w.distanceTo(world.create("Start")), 0.05f);
}

}  // namespace
}  // namespace fd
