// The penalty game on the real gameplay scene, ball and keeper simulated: a kick cannot start over
// another, a goal counts once per kick, every kick uses a chance and the level fails once fewer
// remain than goals are needed, and the play zone stages its view once and gives it back.
#include <gtest/gtest.h>

#include <string>

#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "sports/foot_ball.h"
#include "sports/play_game.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

const std::string kZone = "/Levels/Level_10";

class FootballTest : public WorldFixture {
protected:
    void SetUp() override {
        rt.freshPreferences();
        rt.prefs().setInt(keys::kLevel, 10);
        ASSERT_TRUE(rt.world().loadScene("Day_Scene")) << rt.world().lastSceneError();
        frames(1);
        gm = GameManager::in(rt.world());
        ball = at(kZone + "/Ball").get<FootBall>();
        zone = at(kZone + "/Route/PlayZone").get<PlayGame>();
        ASSERT_TRUE(gm && ball && zone);
        ASSERT_TRUE(runUntil([&] { return on("/Popups/Instruction/Panel/Ok"); }, 12));
        press("/Popups/Instruction/Panel/Ok");
        ASSERT_TRUE(runUntil([&] { return on(kZone + "/Hud/KickControls"); }, 1));
    }

    double now() { return rt.world().time().time; }
    GameObject& at(const std::string& path) {
        GameObject* o = rt.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : nullObject();
    }
    bool on(const std::string& path) { return at(path).activeInHierarchy(); }
    void press(const std::string& path) {
        auto* b = at(path).get<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_EQ(b->whyNotPressable(), "") << path;
        b->press();
    }
    // The pass the keeper saves: to the child the instruction does not name.
    void miss() {
        press(kZone + (ball->count == 4 || ball->count <= 2 ? "/Hud/KickControls/ToDaughter"
                                                            : "/Hud/KickControls/ToSon"));
    }

    GameManager* gm = nullptr;
    FootBall* ball = nullptr;
    PlayGame* zone = nullptr;
};

TEST_F(FootballTest, NoSecondKickStartsWhileOneIsUnderWay) {
    press(kZone + "/Hud/KickControls/ToDaughter");
    const double pressed = now();
    // A second press arriving in the same frame, before the buttons are gone from the screen.
    ball->FatherToSon();
    EXPECT_EQ(ball->TotalChances, 7);
    frames(1);
    double controlsBack = -1;
    bool offeredDuringKick = false;
    while (now() - pressed < 8) {
        frames(1);
        const bool shown = on(kZone + "/Hud/KickControls");
        if (shown && controlsBack < 0) controlsBack = now() - pressed;
        // Player and ball both stand in the zone during the run-up: that alone offers no kick.
        if (controlsBack < 0 && now() - pressed < FootBall::kRunUp) {
            EXPECT_TRUE(zone->playerIn && zone->ballIn);
            offeredDuringKick = offeredDuringKick || shown;
            ball->FatherToSon();
            ball->FatherToDaughter();
        }
    }
    EXPECT_FALSE(offeredDuringKick);
    EXPECT_EQ(ball->TotalChances, 7) << "one kick, one chance";
    EXPECT_EQ(ball->count, 4) << "the daughter pass beat the keeper once";
    // Run-up, flight and fade: everything is put back behind the fade 6.4 s after the press.
    EXPECT_NEAR(controlsBack, FootBall::kRunUp + FootBall::kFlight + FootBall::kFadeCover, 4.0 / 60);
    EXPECT_EQ(at(kZone + "/Ball").position(), at(kZone + "/PenaltySpot").position());
    EXPECT_EQ(at("/Players/Player0").position(), at(kZone + "/Start").position());
}

TEST_F(FootballTest, AGoalCountsOncePerKickWhateverTheBallTouches) {
    struct Case {
        const char* what;
        bool kicked;  // a kick under way that has not scored yet
        std::vector<const char*> touches;
        int goals;
        bool saved, scored;  // the messages shown afterwards
    };
    const Case cases[] = {
        {"saved, then rolled in", true, {"/Keeper/Body", "/Goal/Net"}, 1, false, true},
        {"the net twice", true, {"/Goal/Net", "/Goal/NetSonSide"}, 1, false, true},
        {"saved", true, {"/Keeper/Body"}, 0, true, false},
        {"no kick under way", false, {"/Goal/Net"}, 0, false, true},
        {"the post", true, {"/Goal/PostSonSide"}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(kZone + "/Hud/GoalMessage").setActive(false);
        at(kZone + "/Hud/SavedMessage").setActive(false);
        ball->count = 5;
        ball->hit = c.kicked;
        for (const char* t : c.touches) ball->collisionEnter(at(kZone + t));
        EXPECT_EQ(5 - ball->count, c.goals);
        EXPECT_EQ(at(kZone + "/Hud/SavedMessage").activeSelf(), c.saved);
        EXPECT_EQ(at(kZone + "/Hud/GoalMessage").activeSelf(), c.scored);
    }
    EXPECT_FALSE(gm->levelEnded());
}

TEST_F(FootballTest, AMissUsesAChanceAndLosesOnceTooFewAreLeft) {
    struct Case {
        int goalsNeeded, chancesBefore;
        bool lost;
    };
    const Case cases[] = {
        {5, 8, false}, {5, 6, false}, {5, 5, true}, {2, 3, false}, {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goalsNeeded) + " goals needed, " + std::to_string(c.chancesBefore) +
                     " chances");
        SetUp();
        ball->count = c.goalsNeeded;
        ball->TotalChances = c.chancesBefore;
        frames(1);
        miss();
        // The outcome is known once the ball has had its flight; a save can still roll in until then.
        frames(static_cast<int>((FootBall::kRunUp + FootBall::kFlight) * 60) + 3);
        EXPECT_EQ(ball->count, c.goalsNeeded);
        EXPECT_EQ(ball->TotalChances, c.chancesBefore - 1);
        EXPECT_EQ(gm->levelEnded(), c.lost);
        frames(3 * 60);
        EXPECT_EQ(on("/Popups/Loose"), c.lost);
        EXPECT_EQ(on(kZone + "/Hud/KickControls"), !c.lost);
    }
}

TEST_F(FootballTest, NoKickIsOfferedOnceTheCountdownHasEndedTheLevel) {
    gm->timer = 0.05f;
    ASSERT_TRUE(runUntil([&] { return gm->levelEnded(); }, 1));
    frames(2);
    EXPECT_TRUE(zone->playerIn && zone->ballIn);
    EXPECT_FALSE(on(kZone + "/Hud/KickControls"));
    ball->FatherToDaughter();
    EXPECT_EQ(ball->TotalChances, 8);
}

TEST_F(FootballTest, ThePlayZoneStagesItsViewOnceAndGivesTheFollowCameraBackOnLeaving) {
    auto staged = [&] {
        return !on("/MainCamera") && on(kZone + "/PlayView") && !on("/Interface/PlayMode") &&
               !on("/Interface/Controls");
    };
    auto playing = [&] {
        return on("/MainCamera") && !on(kZone + "/PlayView") && on("/Interface/PlayMode") &&
               on("/Interface/Controls") && !on(kZone + "/Hud/KickControls");
    };
    EXPECT_TRUE(staged());
    GameObject& player = at("/Players/Player0");
    const Vec3 start = player.position();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        player.setPosition(start + Vec3(6, 0, 0));
        ASSERT_TRUE(runUntil(playing, 0.5f));
        frames(30);
        EXPECT_TRUE(playing()) << "stays given back";
        player.setPosition(start);
        ASSERT_TRUE(runUntil(staged, 0.5f));
        EXPECT_TRUE(runUntil([&] { return on(kZone + "/Hud/KickControls"); }, 0.5f));
    }
    // Staged once: the interface that something else shows while the player stands in the zone is
    // not taken away again on the next physics step.
    gm->GuiOn();
    frames(10);
    EXPECT_TRUE(on("/Interface/PlayMode"));
}

}  // namespace
}  // namespace fd
