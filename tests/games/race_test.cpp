// The race against the real level controller: opponents that wait, then follow their lanes round
// the corners at their speed and stop at the last point; the pause; the start's switches; and the
// finish line deciding the race for whoever arrives first.
#include <glm/geometric.hpp>
#include <vector>

#include "games/race_finish.h"
#include "games/race_starter.h"
#include "games/racer_jump.h"
#include "games_fixture.h"
#include "level_flow/counter.h"
#include "platform/anim/animator.h"

namespace fd {
namespace {

// Sets up one opponent, its lane, a stopwatch and a finish line, all idle until LetsRun switches
// the race on. The finish is reached in two ways: a test calls triggerEnter for the player, while
// the opponent counts as arrived when it completes its lane. The first arrival decides the race
// and later ones change nothing. Times in the tests follow from the lane's 16 units and a speed of
// 5 units a second, which make 3.2 s.
class RaceTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        // Rebuilds the world that the base has just filled for level 8, so everything below must
        // be created after this call.
        level(9);
        // An L-shaped lane: 10 units north, then 6 east.
        GameObject& lane = world.create("Lane");
        // The points are children of the lane, created in the order they are run. The racer starts
        // at the origin, which is not a point itself.
        for (Vec3 p : {Vec3(0, 0, 10), Vec3(6, 0, 10)}) world.create("Point", &lane).setPosition(p);
        GameObject& r = world.create("Racer");
        auto* animator = r.add<Animator>();
        animator->states = {{"Idle", "", 0}, {"run_fwd", "", 0}};
        racer = r.add<RacerJump>();
        racer->Lane = lane;
        startLine = world.create("StartLine");
        // Off until the start, so that the waiting time before the race is not counted.
        stopwatchText = world.create("Stopwatch", nullptr, false).add<Text>();
        stopwatch = stopwatchText.object()->add<Counter>();
        stopwatch->abc = stopwatchText;
        GameObject& finishLine = world.create("Finish", nullptr, false);
        finish = finishLine.add<RaceFinish>();
        finish->Racers = {r};
        finish->Stopwatch = stopwatch;
        finish->Next = world.create("Canteen", nullptr, false);
        // The same object is in the starter's list below: the start switches it on and the
        // player's win switches it off.
        finish->DisableObjects = {world.create("OffTrack", nullptr, false)};
        starter = world.create("Race").add<RaceStarter>();
        starter->Opponents = {r};
        starter->StartLine = startLine;
        starter->EnableObjects = {stopwatchText.object(), finishLine, finish->DisableObjects[0]};
        world.frame(kFrame);
    }
    Vec3 at() const { return racer->object().position(); }

    RacerJump* racer = nullptr;
    RaceStarter* starter = nullptr;
    RaceFinish* finish = nullptr;
    ObjectRef startLine;
    Ref<Text> stopwatchText;
    Ref<Counter> stopwatch;
};

TEST_F(RaceTest, OpponentsWaitThenFollowTheirLaneAtTheirSpeedAndStopAtItsEnd) {
    run(2);
    EXPECT_EQ(at(), Vec3(0));
    EXPECT_FLOAT_EQ(racer->object().get<Animator>()->speed, RacerJump::kAnimatorSpeed);

    starter->LetsRun();
    EXPECT_FALSE(gm->LevelNineRace->activeSelf());
    EXPECT_FALSE(startLine->activeSelf());
    EXPECT_TRUE(on(finish->DisableObjects[0]));
    EXPECT_EQ(racer->object().get<Animator>()->currentState(), "run_fwd");
    run(1);
    // The tolerance covers one frame of running, 5 / 60 or about 0.083 units.
    EXPECT_NEAR(glm::distance(at(), Vec3(0, 0, 5)), 0, 0.1f);
    // Time stands still while the game is paused.
    world.time().scale = 0;
    for (int i = 0; i < 60; ++i) world.frame(kFrame);
    EXPECT_NEAR(glm::distance(at(), Vec3(0, 0, 5)), 0, 0.1f);
    world.time().scale = 1;
    // Together with the first second this makes 2.4 s, or 12 units.
    run(1.4);  // round the corner: 10 north, then 2 east
    EXPECT_NEAR(glm::distance(at(), Vec3(2, 0, 10)), 0, 0.1f);
    EXPECT_NEAR(glm::distance(racer->object().forward(), Vec3(1, 0, 0)), 0, 0.01f);
    run(3);
    // Compared exactly: the 4 units left take 0.8 s of the 3, and the racer must rest on the last
    // point without overshooting.
    EXPECT_EQ(at(), Vec3(6, 0, 10));
    EXPECT_TRUE(racer->finished());
    EXPECT_FALSE(racer->run);
    EXPECT_EQ(racer->object().get<Animator>()->currentState(), "Idle");
}

TEST_F(RaceTest, ThePlayerFirstOverTheLineWinsTheRaceAndStopsTheStopwatch) {
    starter->LetsRun();
    // The opponent has run 10 of its 16 units, so the player is first.
    run(2);
    finish->triggerEnter(player());
    EXPECT_TRUE(finish->decided());
    EXPECT_TRUE(finish->playerWon());
    EXPECT_TRUE(finish->Next->activeSelf());
    EXPECT_FALSE(finish->DisableObjects[0]->activeSelf());
    const std::string shown = stopwatchText->text;
    EXPECT_EQ(shown, "2");
    run(3);  // the opponent arriving later changes nothing
    EXPECT_TRUE(racer->finished());
    EXPECT_EQ(stopwatchText->text, shown);
    // Winning the race only opens the next stage; the level itself goes on.
    EXPECT_FALSE(gm->levelEnded());
}

TEST_F(RaceTest, AnOpponentFirstOverTheLineFailsTheLevel) {
    starter->LetsRun();
    // 15.5 units, just short of the end; the next run brings it to 3.3 s, past the 3.2 s needed.
    run(3.1);
    EXPECT_FALSE(finish->decided());
    run(0.2);  // 16 units at 5 a second
    EXPECT_TRUE(finish->decided());
    EXPECT_FALSE(finish->playerWon());
    EXPECT_TRUE(gm->levelEnded());
    const std::string shown = stopwatchText->text;
    finish->triggerEnter(player());  // too late
    EXPECT_FALSE(finish->Next->activeSelf());
    run(3);
    EXPECT_TRUE(on(gm->Loose));
    EXPECT_EQ(stopwatchText->text, shown);
}

// A walker is neither the player nor in `Racers`. After 0.5 s the opponent has run only 2.5 units,
// so it cannot have decided the race either.
TEST_F(RaceTest, OnlyThePlayerCrossesTheLineForItself) {
    starter->LetsRun();
    run(0.5);
    finish->triggerEnter(walker());
    EXPECT_FALSE(finish->decided());
}

}  // namespace
}  // namespace fd
