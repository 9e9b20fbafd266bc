// The park's games against the real level controller: hide-and-seek's count across places that
// start late and across attempts, what each place shows and when the third find wins; the pond
// failing the level once; the dog's circuit.
#include <string>
#include <vector>

#include "characters/nav_mesh_test.h"
#include "games/catch_in_range.h"
#include "games/dog_walk.h"
#include "games/find_friends.h"
#include "games_fixture.h"
#include "platform/agents/nav_agent.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/bodies/volume.h"

namespace fd {
namespace {

// Drives the park's games by calling triggerEnter by hand and then stepping frames, so no body has
// to be moved into a volume. The places of a test share one status panel and text, and each report
// overwrites the one before. The find count is static on FindFriends, so it outlives the places
// and even the world: the tests check that it carries over between places of one attempt and is 0
// again in the next. The dog tests reuse the same level but build their own circuit.
class ParkGamesTest : public GamesTest {
protected:
    // The base must run first because it clears the world, and a panel made earlier would go with
    // it. One test calls this again in mid-run as a restart, which replaces the panel and the text
    // too.
    void SetUp() override {
        GamesTest::SetUp();
        panel = world.create("Status", nullptr, false);
        panel->add<Animator>()->states = {{"Shown", "", 0}, {"StatusText", "", 0}};
        status = world.create("Text", panel.get()).add<Text>();
    }

    // The reference `check` turns false once the place is gone, which is how the tests see a
    // used-up place. `find` is a plain pointer and must not be followed after that. `friendHere`
    // stays empty for a place without a friend.
    struct Place {
        FindFriends* find;
        ObjectRef check, friendHere;
    };
    // A hiding place, started at once unless `later`, with a crouching friend if `caught`.
    Place place(bool caught, bool later = false) {
        // Created inactive so that all fields are set before the component starts. With `later` it
        // stays that way until the test calls start().
        GameObject& check = world.create("Check", nullptr, false);
        check.add<BoxVolume>()->isTrigger = true;
        FindFriends* f = check.add<FindFriends>();
        f->Caught = caught;
        f->StatusPanel = panel;
        f->Status = status;
        Place p{f, check, {}};
        if (caught) {
            GameObject& friendHere = world.create("Friend");
            auto* animator = friendHere.add<Animator>();
            animator->parameters.push_back({"Stand", false});
            animator->states = {{"Idle", "Stand", 0}, {"Sit", "", 0}};
            f->HidingPerson = friendHere;
            p.friendHere = friendHere;
        }
        if (!later) start(p);
        return p;
    }
    void start(const Place& p) {
        p.check->setActive(true);
        world.frame(kFrame);
    }
    // The player walks in; the report comes in a frame of its own, as the physics step gives it.
    void enter(const Place& p) {
        // After the frame, a place that found nobody, or that made a find short of the third, has
        // removed itself.
        p.find->triggerEnter(player());
        world.frame(kFrame);
    }

    ObjectRef panel;
    Ref<Text> status;
};

// Two places start before the first find and two are held back, so the count has to survive
// components that start while it is already 1.
TEST_F(ParkGamesTest, FindsMadeBeforeLaterPlacesStartAreKeptAndTheThirdWins) {
    Place first = place(true);
    Place empty = place(false);
    Place second = place(true, true);
    Place third = place(true, true);

    enter(empty);
    EXPECT_EQ(status->text, "No one here! Find somewhere else");
    // An empty place is used up like the others but adds nothing to the count.
    EXPECT_EQ(FindFriends::friendsCount, 0);
    EXPECT_FALSE(empty.check);

    enter(first);
    EXPECT_EQ(status->text, "You have Caught 1 friend out of 3");
    EXPECT_EQ(first.friendHere->get<Animator>()->currentState(), "Idle");
    EXPECT_EQ(panel->get<Animator>()->currentState(), "StatusText");
    // Places that come out after a find used to set the count back to 0.
    start(second);
    start(third);
    EXPECT_EQ(FindFriends::friendsCount, 1);

    enter(second);
    EXPECT_EQ(status->text, "You have Caught 2 friend out of 3");
    EXPECT_FALSE(second.check);

    // Called without enter(), so the text, the controls and the volume are checked before a frame
    // passes. Unlike the earlier places, this one stays until the win, which keeps `third.find`
    // valid for the second call below.
    third.find->triggerEnter(player());
    EXPECT_EQ(status->text, "You have Caught 3 friend out of 3");
    EXPECT_FALSE(on(gm->Controls));
    // Its volume is off at the first entry: walking in again before the win counts nothing.
    EXPECT_FALSE(third.check->get<BoxVolume>()->isEnabled());
    third.find->triggerEnter(player());
    EXPECT_EQ(FindFriends::friendsCount, 3);
    EXPECT_EQ(status->text, "You have Caught 3 friend out of 3");

    // No frame has run since the third find, so the delay is measured from the entry itself. The
    // limit of 3 seconds ends the loop if the level never does.
    const double t0 = now();
    while (!gm->levelEnded() && now() - t0 < 3) world.frame(kFrame);
    EXPECT_NEAR(now() - t0, FindFriends::kWinDelay, 2.0 * kFrame);
    world.frame(kFrame);
    EXPECT_FALSE(third.check);
}

// One find is left in the static count when the world is rebuilt. The new attempt must read 0 once
// its first place has started, and its first find must report 1, not 2.
TEST_F(ParkGamesTest, EachAttemptCountsItsOwnFinds) {
    Place a = place(true);
    place(true);
    enter(a);
    ASSERT_EQ(FindFriends::friendsCount, 1);
    SetUp();  // a restart: a new controller, a new attempt
    Place b = place(true);
    EXPECT_EQ(FindFriends::friendsCount, 0);
    enter(b);
    EXPECT_EQ(status->text, "You have Caught 1 friend out of 3");
}

// A walker carries another tag than the player, so its entry leaves the place standing, the panel
// hidden and the count at 0.
TEST_F(ParkGamesTest, OnlyThePlayerChecksAPlace) {
    Place p = place(true);
    p.find->triggerEnter(walker());
    world.frame(kFrame);
    EXPECT_TRUE(p.check);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(FindFriends::friendsCount, 0);
}

// The walker goes first, while the pond is still on, to show that its entry neither ends the level
// nor uses up the volume.
TEST_F(ParkGamesTest, TheCatchVolumeFailsTheLevelOnceAndSwitchesItselfOff) {
    GameObject& pond = world.create("Pond");
    pond.add<BoxVolume>()->isTrigger = true;
    auto* pondCatch = pond.add<CatchInRange>();
    world.frame(kFrame);

    pondCatch->triggerEnter(walker());
    EXPECT_FALSE(gm->levelEnded());
    EXPECT_TRUE(pond.activeSelf());

    pondCatch->triggerEnter(player());
    EXPECT_TRUE(gm->levelEnded());
    EXPECT_FALSE(pond.activeSelf());
    run(3);
    EXPECT_TRUE(on(gm->Loose));
    EXPECT_FALSE(on(gm->Win));
}

class DogWalkTest : public GamesTest {
protected:
    // Builds a dog with a circuit of that many places, in list order. The places have no volumes,
    // so the dog arrives only when a test calls triggerEnter.
    DogWalk& dog(int places) {
        GameObject& d = world.create("Dog");
        d.add<NavAgent>();
        auto* clips = d.add<ClipPlayer>();
        clips->clips = {{"idle", 2, 1, true}, {"run", 0.5f, 1, true}};
        auto* steer = d.add<NavMeshTest>();
        steer->dog = true;
        DogWalk* walk = d.add<DogWalk>();
        walk->Dog = d;
        for (int k = 0; k < places; ++k) {
            GameObject& p = world.create("Place" + std::to_string(k));
            p.setTag("DogWalk");
            walk->WalkPlaces.push_back(p);
        }
        world.frame(kFrame);
        return *walk;
    }
    // Name of the place the dog is heading for, or an empty string when it has no destination.
    static std::string sentTo(const DogWalk& w) {
        return w.Dog->get<NavMeshTest>()->Destination ? w.Dog->get<NavMeshTest>()->Destination->name() : "";
    }
};

// Each pass is one arrival, not a full round. Five arrivals on three places take `i` through 0, 1,
// 2, 0, 1, so the wrap from the last place to the first is covered.
TEST_F(DogWalkTest, TheDogGoesRoundItsPlacesPausingAtEach) {
    DogWalk& walk = dog(3);
    std::vector<std::string> visits;
    for (int lap = 0; lap < 5; ++lap) {
        GameObject& arrived = *walk.WalkPlaces[static_cast<size_t>(walk.i)];
        walk.triggerEnter(arrived);
        visits.push_back(sentTo(walk));
        EXPECT_EQ(walk.Dog->get<ClipPlayer>()->currentClip(), "idle");
        EXPECT_FALSE(walk.Dog->get<NavAgent>()->isEnabled());
        // The two runs bracket the pause: the agent is still off 0.1 s before its end and on again
        // 0.1 s after it.
        run(DogWalk::kPause - 0.1);
        EXPECT_FALSE(walk.Dog->get<NavAgent>()->isEnabled());
        run(0.2);
        EXPECT_TRUE(walk.Dog->get<NavAgent>()->isEnabled());
        EXPECT_EQ(walk.Dog->get<ClipPlayer>()->currentClip(), "run");
    }
    EXPECT_EQ(visits, (std::vector<std::string>{"Place1", "Place2", "Place0", "Place1", "Place2"}));
}

TEST_F(DogWalkTest, PlacesOnTheWayAndOtherBodiesDoNotMoveItOn) {
    DogWalk& walk = dog(3);
    walk.triggerEnter(*walk.WalkPlaces[0]);  // sent to Place1
    // The pause has to be over first, so that an agent found enabled at the end proves that
    // neither entry began a new one.
    run(DogWalk::kPause + 0.1);
    walk.triggerEnter(*walk.WalkPlaces[2]);  // passed on the way
    walk.triggerEnter(player());
    EXPECT_EQ(sentTo(walk), "Place1");
    EXPECT_TRUE(walk.Dog->get<NavAgent>()->isEnabled());
}

// With one place the next index wraps from 0 to 0, so the dog is sent back to where it is. With
// none, a tagged place matches nothing: no destination is set and the agent stays on.
TEST_F(DogWalkTest, OnePlaceOrNone) {
    DogWalk& one = dog(1);
    for (int k = 0; k < 3; ++k) {
        one.triggerEnter(*one.WalkPlaces[0]);
        EXPECT_EQ(sentTo(one), "Place0");
        EXPECT_EQ(one.i, 0);
    }
    DogWalk& none = dog(0);
    GameObject& somewhere = world.create("Somewhere");
    somewhere.setTag("DogWalk");
    none.triggerEnter(somewhere);  // used to index past the end of an empty circuit
    EXPECT_EQ(none.i, 0);
    EXPECT_EQ(sentTo(none), "");
    EXPECT_TRUE(none.Dog->get<NavAgent>()->isEnabled());
}

}  // namespace
}  // namespace fd
