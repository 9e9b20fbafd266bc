// Roaming walkers draw their places: never the one just reached, the first place after the start
// unless they started there, and only the place they were sent to moves them on.
#include <set>
#include <vector>

#include "characters/random_destinations.h"
#include "walker_fixture.h"

namespace fd {
namespace {

class RoamingTest : public WalkerWorld {
protected:
    void makePlaces(int count, float radius = 0) {
        for (int i = 0; i < count; ++i) {
            std::string name = "Place" + std::to_string(i);
            // Far apart on a circle, so a physical walk between any two is a real walk.
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            places.push_back(&place(name.c_str(), {15 * std::cos(a), 0, 15 * std::sin(a)}, radius));
        }
    }

    // A roaming walker whose start drew place `startAt`: the world's generator is seeded so that its
    // first draw, the walker's, gives that place. `attempt` picks another such seed.
    RandomDestinations* roamer(int startAt, int attempt = 0, Vec3 at = {0, 0, 0}) {
        int count = static_cast<int>(places.size());
        for (uint64_t seed = 1;; ++seed) {
            if (Random(seed).range(0, count) != startAt) continue;
            if (attempt-- > 0) continue;
            world.random().seed(seed);
            break;
        }
        Walker w = walker("Roamer", at);
        auto* r = w.object->add<RandomDestinations>();
        for (GameObject* p : places) r->Destination.push_back(p);
        frames(1);
        walkerOf = w;
        return r;
    }

    int index(const RandomDestinations& r) const {
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i]->name() == r.DestinationName) return static_cast<int>(i);
        return -1;
    }
    // Arrival at the current place, as the place's volume reports it.
    int arrive(RandomDestinations& r) {
        r.triggerEnter(*places[static_cast<size_t>(index(r))]);
        return index(r);
    }
    void expectSentTo(const RandomDestinations& r, int i) {
        EXPECT_EQ(r.valueSaved, i);
        EXPECT_EQ(r.DestinationName, places[static_cast<size_t>(i)]->name());
        EXPECT_EQ(walkerOf.walk->Destination.get(), places[static_cast<size_t>(i)])
            << "the walker beside it is sent there";
    }

    std::vector<GameObject*> places;
    Walker walkerOf;
};

TEST_F(RoamingTest, StartsAtAPlaceOfTheWholeList) {
    makePlaces(4);
    std::set<int> starts;
    for (int attempt = 0; attempt < 40; ++attempt) {
        world.random().seed(static_cast<uint64_t>(attempt) + 1);
        Walker w = walker("Roamer", {0, 0, 0});
        auto* r = w.object->add<RandomDestinations>();
        for (GameObject* p : places) r->Destination.push_back(p);
        walkerOf = w;
        frames(1);
        ASSERT_GE(index(*r), 0);
        expectSentTo(*r, index(*r));
        starts.insert(r->valueSaved);
        world.remove(*w.object);
    }
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2, 3})) << "the last place is drawn too";
}

TEST_F(RoamingTest, StartedAtPlaceTwoOfFourGoesToPlaceZeroThenAnywhereButZero) {
    makePlaces(4);
    std::set<int> seconds;
    for (int attempt = 0; attempt < 30; ++attempt) {
        RandomDestinations* r = roamer(2, attempt);
        ASSERT_EQ(r->valueSaved, 2);
        EXPECT_EQ(arrive(*r), 0);
        expectSentTo(*r, 0);
        int next = arrive(*r);
        EXPECT_NE(next, 0);
        expectSentTo(*r, next);
        seconds.insert(next);
        world.remove(*walkerOf.object);
    }
    EXPECT_EQ(seconds, (std::set<int>{1, 2, 3})) << "every other place, the one it started at too";
}

TEST_F(RoamingTest, StartedAtTheFirstPlaceTheFirstArrivalDrawsAnother) {
    makePlaces(3);
    RandomDestinations* r = roamer(0);
    int next = arrive(*r);
    EXPECT_NE(next, 0);
    EXPECT_EQ(r->randomNumber, next);
}

TEST_F(RoamingTest, TwoPlacesAlternateFromTheSecondArrival) {
    makePlaces(2);
    for (int start : {0, 1}) {
        SCOPED_TRACE(start);
        RandomDestinations* r = roamer(start);
        std::vector<int> visits;
        for (int i = 0; i < 6; ++i) visits.push_back(arrive(*r));
        std::vector<int> expected =
            start == 0 ? std::vector<int>{1, 0, 1, 0, 1, 0} : std::vector<int>{0, 1, 0, 1, 0, 1};
        EXPECT_EQ(visits, expected);
        world.remove(*walkerOf.object);
        frames(1);
    }
}

TEST_F(RoamingTest, OnlyTheVolumeOfThePlaceItWasSentToMovesItOn) {
    makePlaces(4);
    GameObject& elsewhere = place("Elsewhere", {30, 0, 30});
    RandomDestinations* r = roamer(3);
    GameObject* sentTo = walkerOf.walk->Destination.get();
    for (GameObject* other : {&elsewhere, places[0], places[1], places[2]}) {
        SCOPED_TRACE(other->name());
        r->triggerEnter(*other);
        expectSentTo(*r, 3);
        EXPECT_EQ(walkerOf.walk->Destination.get(), sentTo);
    }
}

TEST_F(RoamingTest, OnePlaceKeepsTheWalkerThere) {
    makePlaces(1);
    RandomDestinations* r = roamer(0);
    arrive(*r);
    arrive(*r);
    expectSentTo(*r, 0);
}

struct ReachCase {
    const char* what;
    float radius;  // of the places' volumes
    bool movesOn;
};

class RoamingReachTest : public RoamingTest, public ::testing::WithParamInterface<ReachCase> {};

// Without KeepGoing the walker stops 3 units short of its place: only a volume that reaches that far
// tells it that it has arrived.
TEST_P(RoamingReachTest, AWalkerStoppingShortMovesOnOnlyIfThePlaceReachesIt) {
    makePlaces(2, GetParam().radius);
    RandomDestinations* r = roamer(1, 0, places[1]->position() + Vec3(0, 0, 8));
    bool movedOn = runUntil([&] { return r->valueSaved == 0; }, 10);
    EXPECT_EQ(movedOn, GetParam().movesOn);
    if (movedOn) {
        EXPECT_TRUE(runUntil([&] { return r->valueSaved == 1; }, 20)) << "and back again";
    } else {
        EXPECT_FALSE(walkerOf.walk->isEnabled());
        EXPECT_NEAR(walkerOf.distanceTo(*places[1]), NavMeshTest::kArriveDistance, 0.3f)
            << "it stands 3 units short of its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoamingReachTest,
                         ::testing::Values(ReachCase{"volume_reaches_past_the_stop", 3.5f, true},
                                           ReachCase{"small_volume", 1, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace fd
