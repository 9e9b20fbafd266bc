// The real gameplay scene: every level starts from the stored index, confirms its instructions,
// follows its checkpoint chain to the finish and is won within its countdown, paying its reward.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "economy/in_app_purchase.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/visual/figure.h"
#include "player/rpg_camera.h"
#include "support/world_fixture.h"
#include "wardrobe/player_texture.h"

namespace fd {
namespace {

class DaySceneTest : public WorldFixture {
protected:
    void start(int level, int balance = 0) {
        rt.freshPreferences();
        rt.prefs().setInt(keys::kLevel, level);
        rt.prefs().setInt(keys::kTotalScore, balance);
        ASSERT_TRUE(rt.world().loadScene("Day_Scene")) << rt.world().lastSceneError();
        frames(1);
        ASSERT_EQ(rt.world().sceneName(), "Day_Scene");
        gm = GameManager::in(rt.world());
        ASSERT_NE(gm, nullptr);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = rt.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : nullObject();
    }
    void press(const std::string& path) {
        auto* b = at(path).get<Button>();
        ASSERT_NE(b, nullptr) << path;
        EXPECT_EQ(b->whyNotPressable(), "") << path;
        b->press();
    }
    bool pressable(const std::string& path) {
        GameObject* o = rt.world().find(path);
        auto* b = o ? o->get<Button>() : nullptr;
        return b && b->whyNotPressable().empty();
    }
    void place(const std::string& path, const std::string& where) {
        at(path).setPosition(at(where).position() + Vec3(0, 0.1f, 0));
    }

    // The level ended in success within its countdown, paid its coins (less what was spent on the
    // way) and shows its win popup.
    void expectWon(int level, int coins, int spent = 0) {
        // The finishes of levels 0 and 2 are the player's chair at the table: seated, and won, 3 s
        // after arriving.
        ASSERT_TRUE(runUntil([&] { return gm->levelEnded(); }, level == 0 || level == 2 ? 3.5f : 3));
        EXPECT_GT(gm->timer, 0);
        EXPECT_EQ(rt.prefs().getInt(keys::kTotalScore), 1000 + coins - spent);
        const char* popup = level == GameManager::kLastLevel ? "/Popups/WinEnd" : "/Popups/Win";
        ASSERT_TRUE(runUntil([&] { return rt.world().time().scale == 0; }, 8));
        EXPECT_TRUE(at(popup).activeInHierarchy());
        EXPECT_FALSE(at("/Popups/Loose").activeSelf());
    }
    // The dance floor through the school's door, then its five turns, each pressed when it shows.
    void dance(const std::string& z) {
        place("/Players/Player0", z + "/Route/CP1");
        ASSERT_TRUE(runUntil([&] { return at(z + "/Route/CP2").activeSelf(); }, 1));
        place("/Players/Player0", z + "/Route/CP2");
        for (int turn = 1; turn <= 5; ++turn) {
            const std::string button = z + "/Hud/Dance" + std::to_string(turn);
            ASSERT_TRUE(runUntil([&] { return at(button).activeInHierarchy(); }, 5)) << button;
            press(button);
        }
        ASSERT_TRUE(runUntil([&] { return gm->levelEnded(); }, 4.5f));
    }
    // The wardrobe, the cake carried from the counter to the table, and the celebration.
    void celebrate(const std::string& z) {
        place("/Players/Player0", z + "/Route/CP1");
        const char* stops[] = {"/Route/Wardrobe", "/Route/CP2", "/Route/Cake", "/Route/TablePlace"};
        for (const char* stop : stops) {
            SCOPED_TRACE(stop);
            ASSERT_TRUE(runUntil([&] { return at(z + stop).activeInHierarchy(); }, 3));
            place("/Players/Player0", z + stop);
            if (std::string(stop) == "/Route/Wardrobe") {
                ASSERT_TRUE(
                    runUntil([&] { return at("/Interface/PlayMode/ClothButton").activeInHierarchy(); }, 1));
                press("/Interface/PlayMode/ClothButton/Press");
            }
        }
        ASSERT_TRUE(runUntil([&] { return gm->levelEnded(); }, 17));
    }
    // The penalty game: every pass to the child the instruction names beats the keeper.
    void playPenalties(const std::string& z) {
        for (int goal = 0; goal < 5; ++goal) {
            SCOPED_TRACE("goal " + std::to_string(goal + 1));
            ASSERT_TRUE(runUntil([&] { return at(z + "/Hud/KickControls").activeInHierarchy(); }, 8));
            const bool toDaughter =
                at(z + "/Hud/Instruction").get<Text>()->text == "Pass the Ball to Your Daughter";
            press(z + (toDaughter ? "/Hud/KickControls/ToDaughter" : "/Hud/KickControls/ToSon"));
            ASSERT_TRUE(runUntil([&] { return at(z + "/Hud/GoalMessage").activeInHierarchy(); }, 4));
        }
    }

    GameManager* gm = nullptr;
};

TEST_F(DaySceneTest, EveryLevelCanBeStartedAndWonThroughItsCheckpoints) {
    // The plan of the fifteen levels: countdown, outfit at the start, the print on its shirt (the
    // home one or the school day's), coins for the win.
    enum Print { Home, School };
    struct Plan {
        float countdown;
        int outfit;
        Print print;
        int coins;
    };
    static const Plan kPlan[] = {
        {200, 0, Home, 100},   {200, 0, Home, 150},   {200, 0, School, 150}, {250, 0, School, 200},
        {220, 1, School, 200}, {120, 1, School, 200}, {240, 1, School, 250}, {260, 1, School, 250},
        {160, 1, School, 250}, {160, 1, School, 300}, {160, 1, School, 300}, {160, 1, School, 300},
        {160, 0, Home, 350},   {160, 0, School, 350}, {160, 2, School, 500},
    };
    // A task zone between the last checkpoint and the finish: walked into, and waited out before
    // the finish shows.
    struct Task {
        int level;
        const char* zone;
        float lasts;
    };
    static const Task kTasks[] = {
        {12, "/Route/Bath", 7.5f},  // the bath's eye-blink
    };
    // A wardrobe between the first point and the second: changed at, into its outfit.
    struct Wardrobe {
        int level;
        const char* zone;
        int outfit;
    };
    static const Wardrobe kWardrobes[] = {
        {9, "/Route/Wardrobe", 0},
        {11, "/Route/Wardrobe", 2},
    };
    // A mini-game that the finish opens and that ends the level: its buttons, each pressed as soon
    // as it can be.
    struct Finale {
        int level;
        std::vector<const char*> presses;
    };
    static const Finale kFinales[] = {
        {5,
         {"/Levels/Level_05/PinPad/Panel/Key7", "/Levels/Level_05/PinPad/Panel/Key0",
          "/Levels/Level_05/PinPad/Panel/Key8", "/Levels/Level_05/PinPad/Panel/Key5",
          "/Levels/Level_05/PinPad/Panel/Enter"}},
        {6,
         {"/Levels/Level_06/Quiz/Panel/Question1/Answer2", "/Levels/Level_06/Quiz/Panel/Question2/Answer1",
          "/Levels/Level_06/Quiz/Panel/Question3/Answer3"}},
        {7,
         {"/Levels/Level_07/Homework/NextButton", "/Levels/Level_07/Homework/NextButton",
          "/Levels/Level_07/Homework/NextButton", "/Levels/Level_07/Homework/Ready/ReadyButton"}},
        {11,
         {"/Levels/Level_11/FruitTest/Sheet1/Answer2", "/Levels/Level_11/FruitTest/Sheet2/Answer1",
          "/Levels/Level_11/FruitTest/Sheet3/Answer3", "/Levels/Level_11/FruitTest/Sheet4/Answer2"}},
        {12, {"/Levels/Level_12/Schedule/Panel/Ok"}},
    };
    // Levels whose way to the finish is not a chain of two checkpoints: the zones walked into in
    // turn, each waited for first, a button pressed there where one is named (absolute path) or the
    // talk it starts read to its end and closed, and held for `lasts` seconds before the next zone
    // shows; and the coins spent on the way.
    // A zone in the town rather than in the level's own zone is named from the scene roots
    // (`inTown`); a stop without a zone only presses; `mover` is what is placed into the zone (the
    // car, for the stops of a drive).
    struct Stop {
        const char* zone;
        const char* press = nullptr;
        float lasts = 1;
        bool talk = false;
        const char* mover = "/Players/Player0";
        bool inTown = false;
    };
    struct OwnRoute {
        int level;
        std::vector<Stop> stops;
        int spent;
        bool finish = true;  // false: the last stop wins the level itself
    };
    static const OwnRoute kRoutes[] = {
        {3,
         {{"/Route/CP1"},
          {"/Route/Wardrobe", "/Interface/PlayMode/ClothButton/Press", 2.5f},  // into the uniform
          {"/Route/SonTalk", nullptr, 1, true},                                // the son is ready
          {"/Car/EntryZone", "/Interface/Controls/CharacterButtons/CarIn", 1.5f, false, "/Players/Player0",
           true},
          {"/Route/Drive/DropOff", nullptr, 2.5f, false, "/Car"},  // he gets out for the field
          {"/Town/Drives/Level_03/Destination", nullptr, 1, false, "/Car", true}},
         0},
        {2,
         {{"/Route/CP1"},                        // the fridge opens
          {"/Route/Vegetables", nullptr, 1.5f},  // taken out
          {"/Route/Worktop", nullptr, 1, true},  // chopped with the mother
          {"/Route/Tray"},                       // taken at the worktop's end
          {"/Route/TableDrop", nullptr, 1.5f}},  // and put down on the table
         0},
        {1,
         {{"/Guide", nullptr, 1, true},           // the children woken in their room
          {"/Route/DoorTalk", nullptr, 1, true},  // and sent out to the bus stop
          {"/Car/EntryZone", "/Interface/Controls/CharacterButtons/CarIn", 3.5f, false, "/Players/Player0",
           true},
          // the first car entry of the install: the guided reveal of the driving buttons
          {nullptr, "/DrivingReveal/SteerOk", 3},
          {nullptr, "/DrivingReveal/PedalOk", 3},
          {nullptr, "/DrivingReveal/MarkerOk", 3},
          // the car waits at the stop (up to 20 s) for the children walking out to it
          {"/Route/Drive/PickUp", nullptr, 21.5f, false, "/Car"},
          {"/Route/Drive/DropOff", nullptr, 3.5f, false, "/Car"},
          {"/Town/Drives/Level_01/Destination", nullptr, 1, false, "/Car", true}},
         0},
        {0,
         {{"/Route/CP1"},
          {"/Route/CP2"},
          {"/Route/FatherTalk", nullptr, 1, true},  // the father in the kitchen
          {"/Route/WashBasin", nullptr, 5.5f}},     // the hand-washing shot
         0},
        {4,
         {{"/Route/TrayStack"},
          {"/Route/Till", "/CanteenMenus/FirstMenu/Offer/Zinger"},
          {"/Route/Table", nullptr, 3.5f}},
         100},
        {7, {{"/Route/CP1", "/Levels/Level_07/ShopCounter/Panel/EnglishBook/Buy"}, {"/Route/CP2"}}, 150},
        {9,
         {{"/Route/CP1"},
          {"/Route/Wardrobe", "/Interface/PlayMode/ClothButton/Press", 3},
          {"/Route/CP2", "/Interface/RaceStart/Go"},
          {"/FinishLine"},
          {"/Route/ToCanteen/Till", "/CanteenMenus/SecondMenu/Offer/DoubleCheese"}},
         100},
        {8,
         {{"/Route/CP1"},
          {"/Route/CP2"},
          {"/HideAndSeek/BigTree/Check"},
          {"/HideAndSeek/Hedge/Check"},
          {"/HideAndSeek/Bushes/Check"}},
         0,
         false},
    };
    for (int level = 0; level < GameManager::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level, 1000);
        char zone[32];
        std::snprintf(zone, sizeof zone, "/Levels/Level_%02d", level);
        std::string z = zone;
        const Plan& plan = kPlan[level];
        EXPECT_EQ(gm->timer, plan.countdown);
        EXPECT_TRUE(at(z).activeSelf());
        EXPECT_EQ(gm->outfit(), plan.outfit);
        static const char* kOutfits[] = {"Player0_Home", "Player0_Uniform", "Player0_Sports"};
        auto* figure = at("/Players/Player0/Body").get<Figure>();
        ASSERT_NE(figure, nullptr);
        const char* print = plan.print == Home ? "player0_home_print" : "player0_school_print";
        EXPECT_EQ(figure->material, texturedMaterialName(kOutfits[plan.outfit], print));
        const auto* table = at("/References").get<MaterialTable>();
        ASSERT_NE(table, nullptr);
        const MaterialTable::Material* worn = table->find(figure->material);
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->texture, print);
        EXPECT_EQ(worn->shirt, table->find(kOutfits[plan.outfit])->shirt) << "the outfit's colours stay";
        EXPECT_EQ(at("/Players/Player0").position(), at(z + "/Start").position());
        // Level 0's opening camera glides through the house while the player already stands in
        // the bedroom.
        EXPECT_TRUE(at("/Players/Player0").activeSelf());
        EXPECT_FALSE(at("/Players/Player1").activeSelf());
        if (level == 0) {
            // Its opening hands over to the first-time tutorial, one OK per step.
            for (int step = 0; step < 3; ++step) {
                SCOPED_TRACE("tutorial step " + std::to_string(step));
                ASSERT_TRUE(runUntil([&] { return at("/Popups/Tutorial/Ok").activeInHierarchy(); }, 16));
                EXPECT_FALSE(at("/Popups/Instruction").activeSelf());
                press("/Popups/Tutorial/Ok");
            }
            EXPECT_FALSE(at("/Popups/Tutorial").activeSelf());
            EXPECT_TRUE(at("/Players/Player0").activeSelf());
        }
        // In the first four levels the opening cutscene (in level 0, the tutorial) hands over to the
        // popup.
        ASSERT_TRUE(runUntil([&] { return at("/Popups/Instruction/Panel/Ok").activeInHierarchy(); }, 30));
        press("/Popups/Instruction/Panel/Ok");
        frames(2);
        EXPECT_TRUE(gm->timerStart);
        EXPECT_TRUE(at(z + "/Route").activeSelf());

        // Level 10's route is its penalty game, level 13's ends in its dances, level 14's in the
        // birthday celebration.
        if (level == 10 || level == 13 || level == 14) {
            if (level == 10) playPenalties(z);
            if (level == 13) dance(z);
            if (level == 14) celebrate(z);
            if (HasFatalFailure()) return;
            expectWon(level, plan.coins);
            continue;
        }
        const OwnRoute* own = nullptr;
        for (const OwnRoute& r : kRoutes)
            if (r.level == level) own = &r;
        if (own) {
            float lasts = 1;
            for (const Stop& stop : own->stops) {
                SCOPED_TRACE(stop.zone ? stop.zone : stop.press);
                if (stop.zone) {
                    const std::string where = stop.inTown ? std::string(stop.zone) : z + stop.zone;
                    ASSERT_TRUE(runUntil([&] { return at(where).activeInHierarchy(); }, lasts));
                    place(stop.mover, where);
                    frames(3);  // a fixed step or two to report the arrival before the next move
                }
                if (stop.press) {
                    const float wait = stop.zone ? 1 : lasts;
                    ASSERT_TRUE(runUntil([&] { return at(stop.press).activeInHierarchy(); }, wait));
                    press(stop.press);
                }
                if (stop.talk) {
                    ASSERT_TRUE(runUntil([&] { return at("/Dialogue/Box").activeSelf(); }, 1));
                    while (at("/Dialogue/Box/Next").activeSelf()) press("/Dialogue/Box/Next");
                    press("/Dialogue/Box/Close");
                    EXPECT_FALSE(at("/Dialogue/Box").activeSelf());
                }
                lasts = stop.lasts;
            }
            if (own->finish) {
                ASSERT_TRUE(runUntil([&] { return at(z + "/Route/Finish").activeSelf(); }, lasts));
            }
        } else {
            place("/Players/Player0", z + "/Route/CP1");
            // A level with a wardrobe opens the second point only once the player has changed there.
            for (const Wardrobe& w : kWardrobes) {
                if (w.level != level) continue;
                ASSERT_TRUE(runUntil([&] { return at(z + w.zone).activeSelf(); }, 1));
                EXPECT_FALSE(at(z + "/Route/CP2").activeSelf());
                place("/Players/Player0", z + w.zone);
                ASSERT_TRUE(
                    runUntil([&] { return at("/Interface/PlayMode/ClothButton").activeInHierarchy(); }, 1));
                press("/Interface/PlayMode/ClothButton/Press");
                ASSERT_TRUE(runUntil([&] { return at(z + "/Route/CP2").activeSelf(); }, 2.5f));
                EXPECT_EQ(figure->material, kOutfits[w.outfit]);
            }
            ASSERT_TRUE(runUntil([&] { return at(z + "/Route/CP2").activeSelf(); }, 1));
            EXPECT_FALSE(at(z + "/Route/Finish").activeSelf());
            place("/Players/Player0", z + "/Route/CP2");
            const Task* task = nullptr;
            for (const Task& t : kTasks)
                if (t.level == level) task = &t;
            if (task) {
                ASSERT_TRUE(runUntil([&] { return at(z + task->zone).activeSelf(); }, 1));
                EXPECT_FALSE(at(z + "/Route/Finish").activeSelf());
                place("/Players/Player0", z + task->zone);
                ASSERT_TRUE(runUntil([&] { return at(z + "/Route/Finish").activeSelf(); }, task->lasts));
            } else {
                ASSERT_TRUE(runUntil([&] { return at(z + "/Route/Finish").activeSelf(); }, 1));
            }
        }
        if (!own || own->finish) place("/Players/Player0", z + "/Route/Finish");
        for (const Finale& f : kFinales) {
            if (f.level != level) continue;
            for (const char* button : f.presses) {
                SCOPED_TRACE(button);
                ASSERT_TRUE(runUntil([&] { return pressable(button); }, 8));
                press(button);
            }
        }
        expectWon(level, plan.coins, own ? own->spent : 0);
    }
}

TEST_F(DaySceneTest, TheCharacterChosenInTheShopIsTheOneThatPlays) {
    struct Chosen {
        ~Chosen() { InAppPurchase::ID = 0; }
    } reset;
    InAppPurchase::ID = 1;
    start(5);
    run(0.2f);
    EXPECT_TRUE(at("/Players/Player1").activeSelf());
    EXPECT_FALSE(at("/Players/Player0").activeSelf());
    EXPECT_EQ(at("/Players/Player1").position(), at("/Levels/Level_05/Start").position());
    EXPECT_EQ(at("/Players/Player1/Body").get<Figure>()->material,
              texturedMaterialName("Player1_Uniform", "player1_school_print"));
    EXPECT_EQ(at("/Players/Player0/Body").get<Figure>()->material, "Player0_Home");
    EXPECT_EQ(gm->mapTarget(), &at("/Players/Player1"));
    auto* follow = at("/MainCamera").get<RPGCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), &at("/Players/Player1"));

    // The end camera circles the chosen character's own target.
    gm->LevelComplete();
    run(1);
    Vec3 target = at("/Players/Player1/CamTarget").position();
    Vec3 camera = at("/SuccessFailCam").position();
    Vec3 toTarget = glm::normalize(target - camera);
    Vec3 forward = at("/SuccessFailCam").rotation() * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(toTarget, forward), 0.99f);
}

TEST_F(DaySceneTest, RestartGoesThroughLoadingBackToTheSameLevel) {
    start(9);
    gm->Restart();
    frames(1);
    EXPECT_EQ(rt.world().sceneName(), "Loading");
    // The loading screen pauses two seconds, then fills its bar while the gameplay scene loads.
    for (int i = 0; i < 5 * 60 && rt.world().sceneName() != "Day_Scene"; ++i) frames(1);
    ASSERT_EQ(rt.world().sceneName(), "Day_Scene");
    gm = GameManager::in(rt.world());
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Level, 9);
    EXPECT_TRUE(at("/Levels/Level_09").activeSelf());
}

}  // namespace
}  // namespace fd
