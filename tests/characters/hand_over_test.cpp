// A teacher walking into a hand-over place sends the waiting person on two seconds later; nobody
// else does, and a second teacher meanwhile changes nothing.
#include "characters/assign_destinations.h"
#include "walker_fixture.h"

namespace fd {
namespace {

// Sets up a hand-over zone, a pupil waiting outside it with agent and walk switched off, and a
// classroom to be sent to. Tests bring people in with comesIn and then let time run.
class HandOverTest : public WalkerWorld {
protected:
    HandOverTest() {
        GameObject& zone = world.create("HandOver");
        zone.setPosition({0, 0, 0});
        auto* v = zone.add<BoxVolume>();
        v->isTrigger = true;
        // With the centre raised by 1, the box covers 0 to 2 in height and -1.5 to 1.5 along x and
        // z. The pupil at x = 4 stands outside it.
        v->size = {3, 2, 3};
        v->center = {0, 1, 0};
        handOver = zone.add<AssignDestinations>();
        next = &place("Classroom", {4, 0, 20});
        person = walker("Pupil", {4, 0, 0}, false);
        handOver->Person = *person.object;
        handOver->NextDestination = *next;
        frames(2);
    }

    // Someone carried into the hand-over place, as walking in would bring them.
    void comesIn(const char* tag) {
        // The walker first spends two frames outside the volume, so that the move to its middle
        // counts as an entry.
        Walker w = walker(tag, {-20, 0, -20}, false, tag);
        frames(2);
        w.object->setPosition({0, 0, 0});
        frames(2);
    }
    bool sentOff() const { return person.agent->isEnabled() && person.walk->isEnabled(); }
    // Not the plain opposite of sentOff: with only one of the two components on, both are false,
    // so a half-made switch fails either check.
    bool waiting() const { return !person.agent->isEnabled() && !person.walk->isEnabled(); }

    AssignDestinations* handOver = nullptr;
    GameObject* next = nullptr;
    Walker person;
};

TEST_F(HandOverTest, ATeacherSendsThePersonOnTwoSecondsLater) {
    comesIn("Teachers");
    EXPECT_EQ(person.walk->Destination.get(), next) << "given its next place at once";
    EXPECT_TRUE(waiting());
    // The checks at 1.8 s and 2.1 s lie on either side of the two-second delay.
    run(1.8f);
    EXPECT_TRUE(waiting()) << "it waits two seconds";
    run(0.3f);
    EXPECT_TRUE(sentOff());
    EXPECT_TRUE(runUntil([&] { return !person.walk->isEnabled(); }, 10)) << "it walks there";
    EXPECT_LE(person.distanceTo(*next), NavMeshTest::kArriveDistance + 0.1f);
}

class HandOverOthersTest : public HandOverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandOverOthersTest, NobodyButATeacherStartsIt) {
    comesIn(GetParam());
    // Runs well past the delay, so a late start would be seen too.
    run(3);
    EXPECT_FALSE(person.walk->Destination) << "its destination is left alone";
    EXPECT_TRUE(waiting());
}

INSTANTIATE_TEST_SUITE_P(Tags, HandOverOthersTest, ::testing::Values("OtherPlayers", "Player", "Untagged"));

TEST_F(HandOverTest, ASecondTeacherWithinTwoSecondsChangesNothingMore) {
    comesIn("Teachers");
    run(1);
    // The second entry comes about 1 s after the first, so the starts would fall due at about 2 s
    // and 3 s.
    comesIn("Teachers");
    run(1);
    ASSERT_TRUE(sentOff());
    float before = person.distanceTo(*next);
    // Distance and heading are taken between the two due times; the 1.2 s that follow span the
    // second one.
    Vec3 heading = person.agent->destination();
    run(1.2f);  // the second start comes meanwhile
    EXPECT_TRUE(sentOff()) << "the second start does not switch it back off";
    EXPECT_EQ(person.walk->Destination.get(), next);
    EXPECT_NEAR(glm::distance(person.agent->destination(), heading), 0, 1e-3f);
    EXPECT_LT(person.distanceTo(*next), before - 2) << "it walked on throughout";
}

}  // namespace
}  // namespace fd
