// The level controller and its finish triggers on a small scene built in code: a level ends once,
// the stored level is checked before it indexes anything, the instruction freeze, the progress rule.
#include <gtest/gtest.h>

#include <limits>

#include "level_flow/checkpoint.h"
#include "level_flow/cl_progress.h"
#include "level_flow/counter.h"
#include "level_flow/game_manager.h"
#include "level_flow/level_finisher.h"
#include "level_flow/position_initializer.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "level_flow/success.h"
#include "level_flow/win_statement.h"
#include "platform/bodies/body.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "story/t_text.h"
#include "support/level_fixture.h"

namespace fd {
namespace {

// The car's driving controls, as far as the controller sees them: a switch.
class DashboardStandIn : public Behaviour {};

class LevelFlowTest : public ::testing::Test {
protected:
    // Also run by clear() between the cases of a table, because the preferences and the static
    // LevelsOpen outlive the world's objects. The folder does not exist, so the scenes to be found
    // are those a test adds as text.
    void SetUp() override {
        prefs().deleteAll();
        GameManager::LevelsOpen = false;
        world.scenes().setFolder("/nonexistent");
        world.scenes().addText("MainMenu.json", R"({"objects": []})");
    }

    // The controller with what its sequences touch; it starts on the first frame.
    GameManager& level(int index, int balance = 0) {
        // Stored before the controller starts, which takes its balance from here.
        prefs().setInt(keys::kTotalScore, balance);
        gm = &test_support::buildLevelController(world, index,
                                                 test_support::LevelControllerSetup().showPopups());
        auto* wins = gm->object().add<WinStatement>();
        gm->object().add<CLProgress>();
        for (int i = 0; i < GameManager::kLevelCount; ++i) {
            wins->LevelWinStatements.push_back("Won " + std::to_string(i));
            // A different reward for each level, so that the coins paid tell which entry was used:
            // level 5 pays 105, level 8 pays 108.
            gm->levelScore.push_back(100 + i);
        }
        gm->Win = world.create("Win", gm->PopupCanvas.get(), false);
        gm->Loose = world.create("Loose", gm->PopupCanvas.get(), false);
        gm->WinEnd = world.create("WinEnd", gm->PopupCanvas.get(), false);
        GameObject& winText = world.create("WinText", gm->Win.get(), false);
        winText.add<T_Text>()->MyText = winText.add<Text>();
        gm->WinText = winText;
        gm->SuccessFailCam = world.create("SuccessFailCam", nullptr, false);
        // The object is inactive up to here, so the controller starts with its popups, texts and
        // scores all wired. The one frame after it is part of the time that the tests measure.
        gm->object().setActive(true);
        frames(1);
        return *gm;
    }
    void frames(int n) { test_support::frames(world, n); }
    // Empties the world between the cases of a table.
    void clear() {
        // Destroys the controller, so gm is reset with it. As SetUp also wipes the preferences, a
        // case has to store its own values after clear() and before level().
        test_support::clearWorld(world);
        gm = nullptr;
        SetUp();
    }
    void run(float s) { frames(test_support::framesIn(s)); }
    // Plays the instruction popup through to its OK.
    void confirm() {
        // Bounded at thirty seconds of frames, so a popup that never shows its button fails the
        // assertion instead of hanging the run. That assertion leaves only this helper; the test
        // itself goes on.
        for (int i = 0; i < 60 * 30 && !gm->OkButton->activeInHierarchy(); ++i) frames(1);
        ASSERT_TRUE(gm->OkButton->activeInHierarchy());
        gm->StartOk();
    }

    World world;
    GameManager* gm = nullptr;
};

TEST_F(LevelFlowTest, ALevelEndsOnce) {
    enum Call { Win, Fail };
    struct Case {
        std::vector<Call> calls;
        bool winShown, failShown;
        int coinsPaid;
    };
    const Case cases[] = {
        {{Win, Win}, true, false, 105},
        {{Win, Fail}, true, false, 105},
        {{Fail, Win}, false, true, 0},
        {{Fail, Fail}, false, true, 0},
    };
    for (const Case& c : cases) {
        clear();
        level(5, 1000);
        confirm();
        for (Call call : c.calls) {
            if (call == Win)
                gm->LevelComplete();
            else
                gm->failLevel();
            // Half a second apart, so the second call arrives while the sequence begun by the
            // first is still running.
            run(0.5f);
        }
        run(6);
        EXPECT_EQ(gm->Win->activeSelf(), c.winShown);
        EXPECT_EQ(gm->Loose->activeSelf(), c.failShown);
        // One payment takes 1000 to 1105; a second would make it 1210. A win called after a
        // failure pays nothing.
        EXPECT_EQ(prefs().getInt(keys::kTotalScore), 1000 + c.coinsPaid);
        EXPECT_EQ(world.time().scale, 0);
    }
}

TEST_F(LevelFlowTest, TheCountdownsEndFailsTheLevelOnce) {
    level(5);
    EXPECT_EQ(gm->timer, 120);
    confirm();
    // Skips nearly all of the 120 seconds: what is left runs out in about three frames, and the
    // rest of the run is for the failure sequence.
    gm->timer = 0.05f;
    run(2.5f);
    ASSERT_TRUE(gm->Loose->activeSelf());
    EXPECT_FALSE(gm->timerStart);
    // A second failure sequence would freeze the game again two seconds later.
    world.time().scale = 1;
    run(3);
    EXPECT_EQ(world.time().scale, 1);
    EXPECT_FALSE(log::contains("Proceed to Level"));
}

TEST_F(LevelFlowTest, AStoredLevelOutsideTheFifteenGoesToTheLevelSelection) {
    struct Case {
        int stored;
        bool selectorExists;
        const char* scene;
    };
    const Case cases[] = {
        {15, true, "LevelSelector"},
        {-1, true, "LevelSelector"},
        {std::numeric_limits<int>::max(), true, "LevelSelector"},
        {15, false, "MainMenu"},
    };
    for (const Case& c : cases) {
        // The library keeps its scenes when the world is emptied, so the selector added for an
        // earlier case would still be found in the last one, which needs it missing. This has to
        // come before clear(), whose SetUp adds the main menu to the new library.
        world.scenes() = SceneLibrary();
        clear();
        if (c.selectorExists) world.scenes().addText("LevelSelector.json", R"({"objects": []})");
        level(c.stored);
        frames(1);
        EXPECT_EQ(world.sceneName(), c.scene) << c.stored;
        EXPECT_TRUE(log::contains("no level " + std::to_string(c.stored)));
    }
}

TEST_F(LevelFlowTest, TheInstructionFreezeWaitsForAPopupThatIsStillShowing) {
    level(6);
    for (int i = 0; i < 60 * 10 && !gm->OkButton->activeInHierarchy(); ++i) frames(1);
    ASSERT_TRUE(gm->OkButton->activeInHierarchy());
    // OK the moment it appears, before the freeze 0.4 s later.
    gm->StartOk();
    run(1);
    EXPECT_EQ(world.time().scale, 1);
    EXPECT_TRUE(gm->timerStart);
    // Level 6 starts with 240 seconds, so anything less shows that the countdown is running.
    EXPECT_LT(gm->timer, 240);

    clear();
    level(6);
    for (int i = 0; i < 60 * 10 && !gm->OkButton->activeInHierarchy(); ++i) frames(1);
    // Without an OK the freeze does come: half a second is past its 0.4, and the countdown has not
    // moved.
    run(0.5f);
    EXPECT_EQ(world.time().scale, 0);
    EXPECT_EQ(gm->timer, 240);
}

TEST_F(LevelFlowTest, OnlyLevelsFromFourOnOpenTheirInstructionsThemselves) {
    // The first four open with a cutscene whose end starts the popup; a second start here would
    // type the statement twice over, interleaved.
    for (int lvl = 0; lvl < GameManager::kLevelCount; ++lvl) {
        clear();
        level(lvl);
        // Brackets the opening at two seconds: still closed just after 1.9, open just after 2.1 in
        // the levels that open it themselves.
        run(1.9f);
        EXPECT_FALSE(gm->Instruction->activeSelf()) << lvl;
        run(0.2f);
        EXPECT_EQ(gm->Instruction->activeSelf(), lvl >= 4) << lvl;
    }
}

TEST_F(LevelFlowTest, TheRewardSaturatesTheBalance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Ten below the largest int, so the reward of 105 would overflow by 95.
    level(5, kMax - 10);
    confirm();
    gm->LevelComplete();
    run(1);
    EXPECT_EQ(gm->TotalScore, kMax);
    EXPECT_EQ(prefs().getInt(keys::kTotalScore), kMax);
    // Taken as 64 bits, since the change alone is already beyond an int. The sum, minus three
    // times the largest int, lies below the smallest one and has to stop there.
    gm->addToBalance(-static_cast<std::int64_t>(kMax) * 4);
    EXPECT_EQ(gm->TotalScore, std::numeric_limits<int>::min());
}

TEST_F(LevelFlowTest, TheProgressWriterRaisesButNeverLowers) {
    // The level won is always followed by the next one, while the saved level only grows: winning
    // 3 with 7 saved gives level 4 and leaves 7. Winning the last, 14, gives 15, which is one past
    // the levels that exist.
    struct Case {
        int saved, won;
        int level, savedAfter;
    };
    const Case cases[] = {
        {7, 3, 4, 7}, {3, 3, 4, 4}, {0, 0, 1, 1}, {14, 14, 15, 15}, {15, 14, 15, 15},
    };
    // Belongs to no object or world: the update needs only the preferences.
    CLProgress progress;
    for (const Case& c : cases) {
        prefs().setInt(keys::kSavedLevel, c.saved);
        progress.UpdateLevel(keys::kLevel, c.won);
        EXPECT_EQ(prefs().getInt(keys::kLevel), c.level) << c.saved << " " << c.won;
        EXPECT_EQ(prefs().getInt(keys::kSavedLevel), c.savedAfter) << c.saved << " " << c.won;
    }
}

TEST_F(LevelFlowTest, LeavingTheWinPopupStoresTheProgress) {
    struct Case {
        bool next;
        const char* scene;
        bool levelsOpen;
    };
    const Case cases[] = {{true, "LevelSelector", true}, {false, "MainMenu", false}};
    for (const Case& c : cases) {
        clear();
        world.scenes().addText("LevelSelector.json", R"({"objects": []})");
        // Stored after clear(), which wipes it, and equal to the level being won, so that the win
        // has to raise it to 4.
        prefs().setInt(keys::kSavedLevel, 3);
        level(3);
        gm->LevelComplete();
        run(8);
        if (c.next)
            gm->NextLevel();
        else
            gm->HomeSuccess();
        EXPECT_EQ(prefs().getInt(keys::kLevel), 4) << c.scene;
        EXPECT_EQ(prefs().getInt(keys::kSavedLevel), 4) << c.scene;
        // Set on the way to the level selection only. It is static, so without the reset in SetUp
        // the first case's true would still be there in the second.
        EXPECT_EQ(GameManager::LevelsOpen, c.levelsOpen) << c.scene;
        // The scene changes in the frame after the request, while the progress above is already
        // stored before it.
        frames(1);
        EXPECT_EQ(world.sceneName(), c.scene);
    }
}

TEST_F(LevelFlowTest, AFinishEnteredTwiceDuringItsDelayPaysOnce) {
    level(8, 0);
    confirm();
    GameObject& walker = world.create("Walker");
    walker.setTag("OtherPlayers");
    GameObject& finish = world.create("Finish");
    auto* finisher = finish.add<LevelFinisher>();
    finisher->WinDelay = 1;
    frames(1);
    // Somebody who is not the player must not start the delay; two seconds would be enough for it
    // to run out.
    finisher->triggerEnter(walker);
    run(2);
    EXPECT_FALSE(gm->levelEnded());

    finisher->triggerEnter(*gm->Player[0]);
    run(0.5f);
    // Entered again halfway through. The win is then expected 1.1 seconds after the first entry
    // but only 0.6 after this one, so the second entry must not restart the delay either.
    finisher->triggerEnter(*gm->Player[0]);
    run(0.6f);
    EXPECT_TRUE(gm->levelEnded());
    EXPECT_EQ(world.find("/Finish"), nullptr);
    run(6);
    EXPECT_TRUE(gm->Win->activeSelf());
    // Level 8's reward once, from an empty balance; paid twice it would be 216.
    EXPECT_EQ(prefs().getInt(keys::kTotalScore), 108);
}

TEST_F(LevelFlowTest, ACarFinishBrakesAtOnceAndWinsAfterItsDelay) {
    // The same car enters both times; only the finisher's CarFinish differs, so the braking must
    // depend on that switch and not on what drove in.
    for (bool byCar : {true, false}) {
        SCOPED_TRACE(byCar ? "car finish" : "finish on foot");
        clear();
        level(4);
        GameObject& playMode = world.create("PlayMode");
        gm->PlayModeGUI = {playMode};
        confirm();
        GameObject& car = world.create("Car");
        car.setTag("Player");  // the car while it is driven
        auto* body = car.add<Body>();
        body->drag = 0.05f;
        gm->Car = car;
        auto* dashboard = world.create("Dashboard").add<DashboardStandIn>();
        gm->CarDashboard = dashboard;
        auto* finisher = world.create("Finish").add<LevelFinisher>();
        finisher->WinDelay = 3;
        finisher->CarFinish = byCar;
        frames(1);
        ASSERT_TRUE(playMode.activeSelf());

        // No frame runs between this and the next three checks: drag, dashboard and play interface
        // have to change within the call, not after the delay.
        finisher->triggerEnter(car);
        EXPECT_FLOAT_EQ(body->drag, byCar ? 6 : 0.05f);
        EXPECT_EQ(dashboard->isEnabled(), !byCar);
        EXPECT_FALSE(playMode.activeSelf());
        // Together with the 0.2 below this brackets the delay of 3 seconds: not ended at 2.9,
        // ended at 3.1.
        run(2.9f);
        EXPECT_FALSE(gm->levelEnded());
        run(0.2f);
        EXPECT_TRUE(gm->levelEnded());
        EXPECT_FALSE(gm->timerStart);
    }
}

TEST_F(LevelFlowTest, TheEndCameraTakesOverExceptWhereTheLevelKeepsTheView) {
    // The view is kept in two of these cases, level 13 when won and level 2 when failed. The same
    // levels with the other outcome do hand over to the end camera, so neither the level nor the
    // outcome decides alone.
    struct Case {
        int level;
        bool win;
        bool endCamera;
    };
    const Case cases[] = {
        {13, true, false}, {12, true, true}, {2, true, true},
        {2, false, false}, {3, false, true}, {13, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.win ? " won" : " failed"));
        clear();
        level(c.level);
        gm->CarCamera = world.create("CarCamera");
        gm->StartOk();  // levels 2 and 3 open with a cutscene this small scene does not have
        if (c.win)
            gm->LevelComplete();
        else
            gm->failLevel();
        frames(1);
        EXPECT_EQ(gm->SuccessFailCam->activeSelf(), c.endCamera);
        // Exactly one of the two cameras is on, whichever way the case goes.
        EXPECT_EQ(gm->MainCamera->activeSelf(), !c.endCamera);
        // Only a win puts the driving camera away.
        EXPECT_EQ(gm->CarCamera->activeSelf(), !c.win);
    }
}

TEST_F(LevelFlowTest, TheLastLevelsWinShowsItsOwnPopupAndNeverTheTypedText) {
    level(14);
    GameObject& endText = world.create("WinEndText", gm->WinEnd.get(), false);
    gm->WinEndText = endText.add<Text>();
    confirm();
    gm->LevelComplete();
    // Counted from the win, the checks fall at 2.1 seconds (popup up, its text still hidden), 3.1
    // (text shown), 6.9 (game still running) and 7.1 (frozen).
    run(2.1f);
    EXPECT_TRUE(gm->WinEnd->activeSelf());
    EXPECT_FALSE(endText.activeSelf());
    run(1);
    EXPECT_TRUE(endText.activeSelf());
    run(3.8f);
    EXPECT_EQ(world.time().scale, 1);
    run(0.2f);
    EXPECT_EQ(world.time().scale, 0);
    // The ordinary win popup and its typed text must have stayed out of the whole sequence.
    EXPECT_FALSE(gm->Win->activeSelf());
    EXPECT_FALSE(gm->WinText->activeSelf());
}

TEST_F(LevelFlowTest, ABalanceChangeIsStoredAlwaysAndShownOnlyWhileThePlayInterfaceIsUp) {
    level(6, 1000);
    // The score text is itself the play interface here, so hiding the interface hides the very
    // text whose refresh is being checked.
    gm->PlayModeGUI = {*gm->ScoreText.object()};
    confirm();
    EXPECT_EQ(gm->ScoreText->text, "1000");
    gm->addToBalance(-20);
    EXPECT_EQ(gm->ScoreText->text, "980");
    EXPECT_EQ(prefs().getInt(keys::kTotalScore), 980);
    gm->GuiOff();
    gm->addToBalance(50);
    EXPECT_EQ(gm->TotalScore, 1030);
    EXPECT_EQ(prefs().getInt(keys::kTotalScore), 1030);
    // Still the value from before GuiOff, although the balance has moved on to 1030.
    EXPECT_EQ(gm->ScoreText->text, "980");
    // Nor does the reward of a win refresh it: the interface is hidden from then on.
    gm->GuiOn();
    gm->LevelComplete();
    frames(1);
    // Level 6 pays 106, stored as 1136 within a frame of the win.
    EXPECT_EQ(prefs().getInt(keys::kTotalScore), 1030 + 106);
    EXPECT_EQ(gm->ScoreText->text, "980");
}

TEST_F(LevelFlowTest, ACheckpointChainLightsEachNextPoint) {
    level(7);
    GameObject& marker = world.create("Marker", nullptr, false);
    GameObject& oldMarker = world.create("OldMarker");
    GameObject& second = world.create("Second", nullptr, false);
    GameObject& first = world.create("First");
    auto* a = first.add<Checkpoint>();
    a->nextCheckpoint = second;
    a->EnableObjects = {ObjectRef(), marker};  // empty entries are skipped
    a->DisableObject = {oldMarker};
    auto* b = second.add<Checkpoint>();
    // Must win over the link set on the next line. That link points at an object the first point
    // has switched off by then, so following it by mistake would show.
    b->NoPoint = true;
    b->nextCheckpoint = oldMarker;
    frames(1);

    GameObject& walker = world.create("Walker");
    // The walker has no tag, so it must not set the chain off.
    a->triggerEnter(walker);
    EXPECT_FALSE(second.activeSelf());

    a->triggerEnter(*gm->Player[0]);
    // The entered point is gone from the world after this frame, while what it switched on and off
    // stays that way.
    frames(1);
    EXPECT_EQ(world.find("/First"), nullptr);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FALSE(oldMarker.activeSelf());
    ASSERT_TRUE(second.activeSelf());

    frames(1);
    b->triggerEnter(*gm->Player[0]);
    frames(1);
    EXPECT_EQ(world.find("/Second"), nullptr);
    EXPECT_FALSE(oldMarker.activeSelf());  // the last point lights nothing
}

TEST_F(LevelFlowTest, TheEndCameraStartsAtThePlayersCameraAndCircles) {
    // Level 4 ends at the wheel: the camera starts where the driving camera was and circles the
    // car. Elsewhere it starts at the on-foot camera and circles the selected character's target.
    for (int lvl : {4, 0}) {
        SCOPED_TRACE("level " + std::to_string(lvl));
        clear();
        level(lvl);
        gm->CarCamera = world.create("CarCamera");
        gm->CarCamera->setPosition({10, 3, 0});
        gm->Car = world.create("Car");
        gm->MainCamera->setPosition({-5, 2, 0});
        GameObject& target = world.create("Target");
        target.setPosition({-5, 0, 8});
        // Added while the camera object is still inactive, so that its controller and target are
        // set before it starts and takes its position.
        auto* orbit = gm->SuccessFailCam->add<Success>();
        orbit->GM = gm;
        orbit->Target = {target};
        gm->SuccessFailCam->setActive(true);
        frames(1);
        // The car was created without a position and so stands at the origin. The radius is the
        // level distance between camera and centre, heights left out: from (10, 3, 0) to the car
        // 10, from (-5, 2, 0) to the target 8.
        const Vec3 centre = lvl == 4 ? Vec3(0, 0, 0) : Vec3(-5, 0, 8);
        const float radius = lvl == 4 ? 10 : 8;
        Vec3 start = gm->SuccessFailCam->position();
        // Not exact, because the first frame may already have moved the camera a little along its
        // circle.
        EXPECT_NEAR(start.x, lvl == 4 ? 10 : -5, 0.05f);
        run(1);
        Vec3 after = gm->SuccessFailCam->position();
        Vec3 offset = after - centre;
        EXPECT_NEAR(glm::length(Vec3(offset.x, 0, offset.z)), radius, 0.01f);
        EXPECT_GT(glm::length(after - start), 1.0f);
        // With the game frozen the circling has to stop too: a further second of frames must leave
        // the camera where it was.
        world.time().scale = 0;
        run(1);
        EXPECT_NEAR(glm::length(gm->SuccessFailCam->position() - after), 0, 1e-4f);
    }
}

TEST_F(LevelFlowTest, TheEndCameraCirclingIndoorsFilmsFromInFrontOfTheWalls) {
    // The circle of radius 6 round the player swings west through a wall 3 units away, then on
    // round to the open side: in front of the wall meanwhile, and back on its circle after it.
    level(0);
    GameObject& player = *gm->selectedPlayer();
    player.setActive(true);
    test_support::triggerCapsule(player, "Player");
    // A child of the player, placed at 1.4 above the ground; the camera should keep looking at
    // this point and not at the player's feet.
    GameObject& target = world.create("CamTarget", &player);
    target.setPosition({0, 1.4f, 0});
    GameObject& wall = world.create("Wall");
    wall.setTag("Wall");
    // Half a unit thick round x -3.25, so its faces are at -3.5 and -3.0, the latter towards the
    // player. At 30 long it covers the whole western side of a circle of radius 6.
    wall.setPosition({-3.25f, 2, 0});
    wall.add<BoxVolume>()->size = {0.5f, 4, 30};
    gm->MainCamera->setPosition({0, 2, -6});
    auto* orbit = gm->SuccessFailCam->add<Success>();
    orbit->GM = gm;
    orbit->Target = {target};
    gm->SuccessFailCam->setActive(true);
    frames(1);
    // Distance to the target on the ground plane, so that the camera's height does not count
    // towards the radius.
    const auto across = [&] {
        const Vec3 p = gm->SuccessFailCam->position() - target.position();
        return glm::length(Vec2(p.x, p.z));
    };
    EXPECT_NEAR(across(), 6, 0.05f) << "starts where the player's camera was";
    run(90.0f / Success::kDegreesPerSecond);  // a quarter turn: wanted at x -6, behind the wall
    const Vec3 at = gm->SuccessFailCam->position();
    EXPECT_GT(at.x, -3.0f) << "in front of the wall's face, not inside or behind it";
    EXPECT_LT(at.x, -2.5f) << "as far out as the wall lets it";
    // Local +z is the viewing direction. A dot product above 0.99 allows about 8 degrees off the
    // target.
    const Vec3 looking = gm->SuccessFailCam->rotation() * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(glm::normalize(looking), glm::normalize(target.position() - at)), 0.99f)
        << "still filming the player";
    // Another quarter turn brings the camera opposite its start, clear of the wall. The shortened
    // distance must not have become the new radius.
    run(90.0f / Success::kDegreesPerSecond);  // on to the open side
    EXPECT_NEAR(across(), 6, 0.1f) << "the circle went on at its own radius";
}

TEST_F(LevelFlowTest, AMarkerPlacesItsObjectOnceAndACounterShowsWholeSeconds) {
    GameObject& thing = world.create("Thing", nullptr, false);
    // Inactive until its object is set, so the marker cannot do its placing before it knows what
    // to place.
    GameObject& spot = world.create("Spot", nullptr, false);
    spot.setPosition({3, 0, -7});
    spot.setEuler({0, 90, 0});
    spot.add<PositionInitializer>()->TheObject = thing;
    GameObject& watch = world.create("Watch");
    auto* counter = watch.add<Counter>();
    counter->timer = 50;  // whatever the scene saved, counting starts at 0
    counter->abc = watch.add<Text>();
    spot.setActive(true);
    frames(1);
    EXPECT_TRUE(thing.activeSelf());
    // Both position and heading are taken over from the marker, and the object is switched on
    // although it began hidden.
    EXPECT_NEAR(glm::length(thing.position() - Vec3(3, 0, -7)), 0, 1e-4f);
    EXPECT_NEAR(thing.euler().y, 90, 0.01f);
    // The marker removes itself once it has done its work, so it cannot put the object back later.
    frames(1);
    EXPECT_EQ(world.find("/Spot"), nullptr);

    // With the two frames before it this makes about 1.43 seconds, which rounds down to 1; had
    // counting gone on from the saved 50, the text would read 51.
    run(1.4f);
    EXPECT_EQ(counter->abc->text, "1");
    run(0.2f);
    EXPECT_EQ(counter->abc->text, "2");  // 1.6 s rounds up
}

}  // namespace
}  // namespace fd
