// Random play's watch for a player who cannot move: 30 s of pushing the stick without getting
// away counts, and only that.
#include "app/move_watch.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/level_fixture.h"

namespace fd {
namespace {

class MoveWatchTest : public WorldFixture {
protected:
    // Samples of half a second, as the monkey's hands change every half second or so; true when
    // the watch spoke up within `seconds`.
    bool push(GameObject* moving, Vec2 stick, float seconds, bool driving = false, Vec3 step = Vec3(0)) {
        // 29.5 s makes 59 samples and 0.5 s makes one. The object moves before the sample, so the
        // watch sees where the step ended; the stick itself moves nothing here.
        for (float t = 0; t < seconds - 1e-3f; t += 0.5f) {
            if (moving) moving->setPosition(moving->position() + step);
            said = watch.sample(moving, stick, driving, 0.5f);
            if (!said.empty()) return true;
        }
        return false;
    }

    // One watch serves the whole test, so pushes in a row add up unless something restarts the
    // count.
    MoveWatch watch;
    std::string said;
    GameObject& player = object("Player");
    GameObject& car = object("Car");
};

TEST_F(MoveWatchTest, ThirtySecondsOfPushingWithoutGettingAwayIsStuck) {
    player.setPosition({3, 0, 4});
    EXPECT_FALSE(push(&player, {0.8f, 0}, 0.5f)) << "the first look only marks where it stands";
    // These 59 samples follow the marking one and count 29.5 s; the next one reaches 30.
    EXPECT_FALSE(push(&player, {0.8f, 0}, 29.5f));
    EXPECT_TRUE(push(&player, {0.8f, 0}, 0.5f));
    EXPECT_NE(said.find("/Player cannot get away from 3.0 4.0"), std::string::npos) << said;
}

TEST_F(MoveWatchTest, OnlyPushingThatGetsNowhereCounts) {
    struct Case {
        const char* name;
        bool driving;
        Vec2 stick;
        Vec3 stepPerSample;
    };
    // Each case runs for 90 s, three times the limit. The slow walk makes 0.08 a sample, so 4.8 in
    // the 60 samples of 30 s.
    const Case cases[] = {
        {"a light touch of the stick", false, {0.2f, 0.1f}, Vec3(0)},
        {"walking slowly away gets on", false, {0, 1}, {0.08f, 0, 0}},
        {"the car steered without the pedal", true, {1, 0}, Vec3(0)},
    };
    // The car case must stay last: it has already marked where the car stands, so the 30 s on the
    // pedal after the loop count in full. A new watch would spend the first sample on marking and
    // reach only 29.5 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveWatch fresh;
        watch = fresh;
        GameObject* moving = c.driving ? &car : &player;
        EXPECT_FALSE(push(moving, c.stick, 90, c.driving, c.stepPerSample)) << said;
    }
    // The car's pedal pushes it.
    EXPECT_TRUE(push(&car, {0, 1}, 30, true));
}

TEST_F(MoveWatchTest, GettingAwayOrChangingWhatIsSteeredStartsAgain) {
    EXPECT_FALSE(push(&player, {1, 0}, 25));
    player.setPosition(player.position() + Vec3(4, 0, 0));  // it got on
    EXPECT_FALSE(push(&player, {1, 0}, 25));
    EXPECT_FALSE(push(&car, {0, 1}, 25, true));  // into the car
    EXPECT_FALSE(push(&player, {1, 0}, 25));     // and out: counted again from here
    // The 25 s before were 50 samples, the first only marking, so 24.5 s stand. This stretch
    // leaves them as they are, and 11 more samples make 30.
    EXPECT_FALSE(push(nullptr, {1, 0}, 60)) << "paused, or a talk: nothing is steered, nothing counts";
    EXPECT_TRUE(push(&player, {1, 0}, 5.5f)) << "nor does it start the count again";
}

TEST_F(MoveWatchTest, TheStickSteersTheCharacterOrTheCarOnlyWhileTheLevelIsPlayed) {
    GameManager& gm = test_support::buildLevelController(
        world, 3, test_support::LevelControllerSetup{}.withPlayInterface());
    GameObject& character = *gm.selectedPlayer();
    character.setActive(true);
    GameObject& theCar = object("TheCar");
    gm.Car = theCar;
    frames(1);
    EXPECT_EQ(MoveWatch::steered(world), nullptr) << "before the countdown starts";
    gm.timerStart = true;
    EXPECT_EQ(MoveWatch::steered(world), &character);
    // The character stays active and the countdown runs on, so the controls alone decide: with
    // both off nothing is steered, with the dashboard on it is the car.
    gm.Joystick->setActive(false);
    gm.CarDashboard->setEnabled(false);
    EXPECT_EQ(MoveWatch::steered(world), nullptr) << "a talk: neither the stick nor the pedals";
    gm.CarDashboard->setEnabled(true);
    EXPECT_EQ(MoveWatch::steered(world), &theCar);
    world.time().scale = 0;
    EXPECT_EQ(MoveWatch::steered(world), nullptr) << "paused";
}

}  // namespace
}  // namespace fd
