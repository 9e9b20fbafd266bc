// The on-screen levers and the drag-look walker: which animation parameters the walking lever and
// the W/S keys leave behind, how fast the turning lever turns, and what stopControls holds back.
#include "level_flow/game_manager.h"
#include "platform/ui/scrollbar.h"
#include "player/move_mouse.h"
#include "player/player_control.h"
#include "player/player_rotate.h"
#include "player_fixture.h"

namespace fd {
namespace {

// Run and stopControls are static, so they outlive a test: the fixture clears both when it is
// built and again when it goes, and a test may leave either one set. The Animator sits on a
// separate Model object that the control reaches through CurrentPlayer, so the tests move the
// lever and read the model.
class Levers : public PlayerFixture {
protected:
    Levers() {
        GameObject& model = world.create("Model");
        animator = model.add<Animator>();
        for (const char* name : {"walk", "back", "run"}) animator->parameters.push_back({name, false});
        GameObject& lever = world.create("Lever");
        scrollbar = lever.add<Scrollbar>();
        control = lever.add<PlayerControl>();
        control->CurrentPlayer = model;
        GameManager::Run = false;
        PlayerControl::stopControls = false;
    }
    ~Levers() override {
        GameManager::Run = false;
        PlayerControl::stopControls = false;
    }
    // Writes the four values that params() reads back, so a later difference can be told from a
    // leftover.
    void preset(bool walk, bool back, bool run, float speed) {
        animator->setBool("walk", walk);
        animator->setBool("back", back);
        animator->setBool("run", run);
        animator->speed = speed;
    }
    // Gives the state as one string to compare: the names of the set parameters in the fixed order
    // walk, back, run, then the speed cut to three characters. Walk and run at 1.6 give "walk run
    // x1.6", and nothing set at speed 2 gives "x2.0". The cut does not round.
    std::string params() const {
        return std::string(animator->getBool("walk") ? "walk " : "") +
               (animator->getBool("back") ? "back " : "") + (animator->getBool("run") ? "run " : "") + "x" +
               std::to_string(animator->speed).substr(0, 3);
    }

    Scrollbar* scrollbar = nullptr;
    PlayerControl* control = nullptr;
};

TEST_F(Levers, WalkingLeverAndKeysSetTheParameters) {
    enum Keys { None, PressS, PressW, PressBoth, ReleaseS, ReleaseW };
    struct Case {
        const char* what;
        float lever;
        bool run;
        Keys keys;
        const char* expected;
    };
    // Every case starts from walk, back and run set at playback speed 2, so untouched values show.
    const Case cases[] = {
        {"lever back", 0.2f, false, None, "back x2.0"},
        {"lever forward", 0.8f, false, None, "walk run x1.0"},
        {"lever forward in run mode", 0.8f, true, None, "walk run x1.6"},
        {"lever at rest", 0.5f, false, None, "walk back run x2.0"},
        {"S at rest", 0.5f, false, PressS, "back x2.0"},
        {"W at rest", 0.5f, false, PressW, "walk x2.0"},
        {"W at rest in run mode", 0.5f, true, PressW, "run x2.0"},
        {"S and W together", 0.5f, false, PressBoth, "back x2.0"},
        {"S let go", 0.5f, false, ReleaseS, "x2.0"},
        {"W let go", 0.5f, false, ReleaseW, "x2.0"},
        {"W over the lever pushed back", 0.2f, false, PressW, "walk x2.0"},
    };
    for (const Case& c : cases) {
        scrollbar->value = c.lever;
        GameManager::Run = c.run;
        // A release needs a key that was already down in an earlier frame, so it is held through
        // the warm-up frame below and let go after the preset.
        if (c.keys == ReleaseS) script.holdKey(Key::S);
        if (c.keys == ReleaseW) script.holdKey(Key::W);
        frames(1);
        // The warm-up frame has already let the lever write, so the preset comes after it; what
        // differs at the check was written in the one frame that follows. With W over a lever at
        // 0.2 that leaves walk alone, though the lever by itself gives back.
        preset(true, true, true, 2);
        switch (c.keys) {
            case PressS:
                script.tapKey(Key::S);
                break;
            case PressW:
                script.tapKey(Key::W);
                break;
            case PressBoth:
                script.tapKey(Key::S);
                script.tapKey(Key::W);
                break;
            case ReleaseS:
                script.releaseKey(Key::S);
                break;
            case ReleaseW:
                script.releaseKey(Key::W);
                break;
            case None:
                break;
        }
        frames(1);
        EXPECT_EQ(params(), c.expected) << c.what;
        script.releaseAll();
        frames(1);
    }
}

TEST_F(Levers, StopControlsHoldsTheLeverAndTheKeysBack) {
    // Lever and key would both give back here, so walk still set at speed 1 shows that neither got
    // through.
    PlayerControl::stopControls = true;
    scrollbar->value = 0.2f;
    preset(true, false, false, 1);
    script.tapKey(Key::S);
    frames(2);
    EXPECT_EQ(params(), "walk x1.0");
}

TEST_F(Levers, RunButtonFlipsRunMode) {
    control->RunFast();
    EXPECT_TRUE(GameManager::Run);
    control->RunFast();
    EXPECT_FALSE(GameManager::Run);
}

TEST_F(Levers, TurningLeverTurnsFiftyDegreesASecondUntilPutBack) {
    GameObject& who = world.create("Turned");
    GameObject& lever = world.create("TurnLever");
    auto* bar = lever.add<Scrollbar>();
    auto* turn = lever.add<PlayerRotate>();
    turn->CurrentPlayer = who;
    struct Case {
        float value, degrees;
    };
    // 0.0 turns no faster than 0.2: the side of the rest position picks the direction, and the
    // distance from it does not change the rate.
    const Case cases[] = {{0.2f, -50}, {0.8f, 50}, {0.5f, 0}, {0.0f, -50}};
    for (const Case& c : cases) {
        who.setEuler({0, 0, 0});
        bar->value = c.value;
        run(1);
        // Brings a heading above 180 into the signed range the table uses: 310 becomes 310 - 360 =
        // -50.
        const float yaw = who.euler().y > 180 ? who.euler().y - 360 : who.euler().y;
        EXPECT_NEAR(yaw, c.degrees, 1) << c.value;
    }
    bar->value = 0.9f;
    turn->abc();
    EXPECT_EQ(bar->value, 0.5f);
}

TEST_F(Levers, DragLookWalkerTurnsUnlessStoppedAndAlwaysFalls) {
    GameObject& walker = world.create("Walker");
    walker.setPosition({5, 20, 5});
    walker.add<CharacterMover>();
    auto* look = walker.add<MoveMouse>();
    script.holdAxis("Mouse X", 3);
    frames(10);
    // Ten frames, two degrees for a unit of the axis and an axis of 3 make 60 degrees.
    EXPECT_NEAR(look->yaw, 10 * 2 * 3, 1e-3f);
    EXPECT_NEAR(walker.euler().y, 60, 1e-2f);
    const float y = walker.position().y;
    EXPECT_LT(y, 20);
    PlayerControl::stopControls = true;
    frames(10);
    // The axis is still held, so an unchanged 60 means the look is held back, while the height
    // below shows the fall going on.
    EXPECT_NEAR(look->yaw, 60, 1e-3f);
    EXPECT_LT(walker.position().y, y);
}

}  // namespace
}  // namespace fd
