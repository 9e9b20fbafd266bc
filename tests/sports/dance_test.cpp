// The dance floor of the real gameplay scene: its turns are bounded, a press or a walk onto the
// floor during a dance cannot skip one, partners dance with the player, the win comes 4 s after the
// fifth dance and keeps the dance camera; and the background dancers keep changing dance.
#include <gtest/gtest.h>

#include <string>

#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "sports/dancers.h"
#include "sports/do_the_dance.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

const std::string kZone = "/Levels/Level_13";

// Each test gets a freshly loaded gameplay scene with the instructions already dismissed. Tests
// that need the dance floor call ontoTheFloor() themselves; the background dancer test does
// without it.
class DanceTest : public WorldFixture {
protected:
    void SetUp() override {
        // The preferences are reset first and the level written after that, both before the scene
        // loads, so that the scene starts on this level and not on one left by another test.
        rt.freshPreferences();
        rt.prefs().setInt(keys::kLevel, 13);
        ASSERT_TRUE(rt.world().loadScene("Day_Scene")) << rt.world().lastSceneError();
        frames(1);
        gm = GameManager::in(rt.world());
        ASSERT_TRUE(runUntil([&] { return on("/Popups/Instruction/Panel/Ok"); }, 12));
        at("/Popups/Instruction/Panel/Ok").get<Button>()->press();
        frames(2);
    }
    // Stepping onto the floor: through the school's door point, then onto the floor itself.
    void ontoTheFloor() {
        // The points are visited in order because the next one has to become active first: CP1
        // brings up CP2, and CP2 brings up the floor.
        place(kZone + "/Route/CP1");
        ASSERT_TRUE(runUntil([&] { return on(kZone + "/Route/CP2"); }, 1));
        place(kZone + "/Route/CP2");
        ASSERT_TRUE(runUntil([&] { return on(kZone + "/Route/DanceFloor"); }, 1));
        frames(2);
        dance = at(kZone + "/Route/DanceFloor").get<DoTheDance>();
        ASSERT_NE(dance, nullptr);
    }
    // A missing path is recorded as a failure, and the null object is returned in its place, so
    // callers can use the reference without a null check.
    GameObject& at(const std::string& path) {
        GameObject* o = rt.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : nullObject();
    }
    bool on(const std::string& path) { return at(path).activeInHierarchy(); }
    void place(const std::string& where) {
        // The small lift starts the player just above the marker's own height.
        at("/Players/Player0").setPosition(at(where).position() + Vec3(0, 0.1f, 0));
    }
    // Turns count from 0 but the buttons are named from 1, so turn 0 is Hud/Dance1.
    std::string button(int turn) { return kZone + "/Hud/Dance" + std::to_string(turn + 1); }
    int buttonsShown() {
        int n = 0;
        for (int turn = 0; turn < DoTheDance::kTurns; ++turn) n += on(button(turn));
        return n;
    }
    std::string stateOf(const std::string& path) { return at(path).get<Animator>()->currentState(); }

    GameManager* gm = nullptr;
    // Null until ontoTheFloor() has found the floor's component.
    DoTheDance* dance = nullptr;
};

TEST_F(DanceTest, FiveTurnsEachDancedWithThePartnersThenTheWinUnderTheDanceCamera) {
    ontoTheFloor();
    EXPECT_TRUE(on(button(0))) << "shown as the floor opens";
    EXPECT_TRUE(on(kZone + "/DanceCamera"));
    EXPECT_FALSE(on("/MainCamera"));
    double lastPress = 0;
    for (int turn = 0; turn < DoTheDance::kTurns; ++turn) {
        SCOPED_TRACE(turn);
        // The first button is already showing, so turn 0 passes at once; each later one appears
        // only when the dance before it has run out, hence a limit of one dance plus a little
        // slack.
        ASSERT_TRUE(runUntil([&] { return on(button(turn)); }, DoTheDance::kDanceTime + 0.2f));
        EXPECT_EQ(buttonsShown(), 1);
        at(button(turn)).get<Button>()->press();
        // Overwritten on every turn, so after the loop it holds the time of the final press, from
        // which the win is measured.
        lastPress = rt.world().time().time;
        const std::string danced = "Dance" + std::to_string(turn + 1);
        EXPECT_EQ(stateOf("/Players/Player0"), danced);
        EXPECT_EQ(stateOf(kZone + "/PartnerLeft"), danced);
        EXPECT_EQ(stateOf(kZone + "/PartnerRight"), danced);
        EXPECT_EQ(buttonsShown(), 0);
    }
    ASSERT_TRUE(runUntil([&] { return gm->levelEnded(); }, DoTheDance::kDanceTime + 0.2f));
    EXPECT_NEAR(rt.world().time().time - lastPress, DoTheDance::kDanceTime, 2.0 / 60);
    // The count is the index of the current turn and does not move past the last one.
    EXPECT_EQ(dance->count, DoTheDance::kTurns - 1);
    // Three seconds at 60 frames each, so that a camera switch coming some time after the win
    // would be noticed too.
    frames(3 * 60);
    EXPECT_TRUE(on(kZone + "/DanceCamera")) << "the win keeps the dance camera";
    EXPECT_FALSE(on("/SuccessFailCam"));
    EXPECT_EQ(buttonsShown(), 0);
}

TEST_F(DanceTest, NeitherASecondPressNorAWalkOntoTheFloorDuringADanceSkipsATurn) {
    ontoTheFloor();
    dance->Dance();
    ASSERT_TRUE(dance->dancing());
    for (int i = 0; i < 3; ++i) dance->Dance();  // presses that arrive during the dance
    // Off the floor and on again, which asks for the current turn's button 2 s later.
    dance->triggerEnter(at("/Players/Player0"));
    // With the 2 s delay this is 2.5 s, or 150 frames: late enough for the requested button to
    // have come up, yet still within the 4 s dance.
    frames(static_cast<int>((DoTheDance::kButtonDelay + 0.5f) * 60));
    EXPECT_EQ(buttonsShown(), 0) << "no button while the dance runs";
    EXPECT_EQ(dance->count, 0);
    ASSERT_TRUE(runUntil([&] { return on(button(1)); }, DoTheDance::kDanceTime));
    EXPECT_EQ(buttonsShown(), 1);
    EXPECT_EQ(dance->count, 1);
}

TEST_F(DanceTest, TheTurnsAreBoundedByTheDancesAndButtonsTheFloorHas) {
    ontoTheFloor();
    // A floor set up with three dances for five buttons dances three turns.
    dance->Anims.resize(3);
    // The shorter list decides: three dances against five buttons give three turns.
    EXPECT_EQ(dance->turns(), 3);
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(runUntil([&] { return on(button(turn)); }, DoTheDance::kDanceTime + 0.2f));
        dance->Dance();
    }
    ASSERT_TRUE(runUntil([&] { return gm->levelEnded(); }, DoTheDance::kDanceTime + 0.2f));
    // Once the level is won, a further dance or button request must change nothing: the count
    // stays at 2, the index of the third turn.
    dance->Dance();
    dance->ShowButton();
    frames(2);
    EXPECT_EQ(buttonsShown(), 0);
    EXPECT_EQ(dance->count, 2);
}

TEST_F(DanceTest, WithoutPartnersOnlyThePlayerDances) {
    ontoTheFloor();
    dance->OtherPlayers.clear();
    dance->Dance();
    EXPECT_EQ(stateOf("/Players/Player0"), "Dance1");
    EXPECT_EQ(stateOf(kZone + "/PartnerLeft"), "Idle");
}

TEST_F(DanceTest, ABackgroundDancerChangesDanceEveryFourSeconds) {
    GameObject& dancer = at(kZone + "/Hall/Dancer1");
    auto* moves = dancer.get<Dancers>();
    ASSERT_NE(moves, nullptr);
    // With a single clip to choose from, the expected state is known whichever way the next dance
    // is picked.
    moves->Anims = {"Dance2"};
    auto* animator = dancer.get<Animator>();
    for (int change = 0; change < 3; ++change) {
        // Put back to Idle before each wait, since replaying the same clip would otherwise leave
        // no change of state to detect.
        animator->play("Idle");
        ASSERT_TRUE(
            runUntil([&] { return animator->currentState() != "Idle"; }, Dancers::kChangeTime + 0.1f));
        EXPECT_EQ(animator->currentState(), "Dance2") << "one clip: replayed every time";
    }
}

}  // namespace
}  // namespace fd
