#pragma once
// The level controller of a level in play, on a small scene built in code, for the outdoor games:
// the interface and controls shown, the selected character standing in its zone.
#include <gtest/gtest.h>

#include "economy/in_app_purchase.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace fd {

class DashboardStandIn : public Behaviour {};

class GamesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    void SetUp() override {
        prefs().deleteAll();
        InAppPurchase::ID = 0;
        level(8);
    }

    // A fresh attempt at `index`: the old controller and everything else go.
    void level(int index) {
        for (auto* o : std::vector<GameObject*>(world.roots())) world.destroyImmediately(*o);
        prefs().setInt(keys::kLevel, index);
        GameObject& root = world.create("GameManager", nullptr, false);
        gm = root.add<GameManager>();
        auto* quest = root.add<Quest>();
        for (int i = 0; i < GameManager::kLevelCount; ++i) {
            quest->LevelStatements.push_back("Go");
            GameObject& zone = world.create("Zone" + std::to_string(i), nullptr, false);
            gm->LevelZones.push_back(zone);
            gm->levelPosition.push_back(world.create("Start", &zone));
        }
        gm->StatementText = world.create("Statement").add<Text>();
        gm->TimerText = world.create("Timer").add<Text>();
        gm->ScoreText = world.create("Score").add<Text>();
        gm->PopupCanvas = world.create("Popups", nullptr, false);
        gm->Instruction = world.create("Instruction", gm->PopupCanvas.get(), false);
        gm->Loose = world.create("Loose", gm->PopupCanvas.get(), false);
        gm->Win = world.create("Win", gm->PopupCanvas.get(), false);
        gm->f_Image = world.create("Fade", nullptr, false).add<CanvasGroup>();
        gm->StartView = world.create("StartView").add<CanvasGroup>();
        gm->Map = world.create("Map", nullptr, false);
        gm->PlayModeGUI = {world.create("PlayMode")};
        gm->Controls = world.create("Controls");
        gm->CharacterGUI = {world.create("CharacterButtons", gm->Controls.get())};
        gm->Joystick = world.create("Joystick", gm->Controls.get());
        gm->CarDashboard = world.create("Dashboard").add<DashboardStandIn>();
        gm->MainCamera = world.create("MainCamera");
        gm->LevelNineRace = world.create("RaceStart");
        for (const char* name : {"Player0", "Player1"}) {
            GameObject& p = world.create(name, nullptr, false);
            p.setTag("Player");
            gm->Player.push_back(p);
        }
        root.setActive(true);
        world.frame(kFrame);
        gm->StartOk();
        world.frame(kFrame);
    }

    double now() const { return world.time().time; }
    // Frames for that many seconds, whatever the time scale (a popup stops game time).
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.frame(kFrame);
    }
    GameObject& player() const { return *gm->selectedPlayer(); }
    GameObject& walker(const char* name = "Walker") {
        GameObject& w = world.create(name);
        w.setTag("OtherPlayers");
        return w;
    }
    static bool on(const ObjectRef& o) { return o && o->activeInHierarchy(); }

    World world;
    GameManager* gm = nullptr;
};

}  // namespace fd
