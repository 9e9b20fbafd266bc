#pragma once
// The level flow controller built by hand, as the gameplay scene sets it up, with what most of its
// sequences touch: a statement and a zone with a start pose for every level, the statement, timer
// and score labels, the popup layer with the instruction popup and its OK, the fade, the follow
// camera and the selected character. It is made inactive, so that a test adds what its case needs
// first; the controller starts the level when its object is switched on.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace fd::test_support {

struct LevelControllerSetup {
    // The popup layer shown from the start, so that the instruction popup is seen when it opens.
    bool popupsShown = false;
    // Children each zone gets before its "Start" pose, in order (an "Intro" cutscene, say).
    std::vector<const char*> zoneChildren;
    int players = 1;  // characters tagged "Player", inactive until the level starts
    // The play interface the start and the on-foot controls switch: start view, minimap, play
    // mode, controls with the character buttons and the stick, and the car's dashboard.
    bool playInterface = false;

    LevelControllerSetup& showPopups() {
        popupsShown = true;
        return *this;
    }
    LevelControllerSetup& zonesHave(std::vector<const char*> children) {
        zoneChildren = std::move(children);
        return *this;
    }
    LevelControllerSetup& withPlayers(int n) {
        players = n;
        return *this;
    }
    LevelControllerSetup& withPlayInterface() {
        playInterface = true;
        return *this;
    }
};

// Stands in for the car's driving controls, which the controller only switches on and off.
class DashboardStandIn : public Behaviour {};

inline GameManager& buildLevelController(World& world, int level, const LevelControllerSetup& setup = {}) {
    prefs().setInt(keys::kLevel, level);
    GameObject& root = world.create("GameManager", nullptr, false);
    auto* gm = root.add<GameManager>();
    auto* quest = root.add<Quest>();
    for (int i = 0; i < GameManager::kLevelCount; ++i) {
        quest->LevelStatements.push_back("Go");
        GameObject& zone = world.create("Zone" + std::to_string(i), nullptr, false);
        for (const char* child : setup.zoneChildren) world.create(child, &zone);
        gm->LevelZones.push_back(zone);
        gm->levelPosition.push_back(world.create("Start", &zone));
    }
    gm->StatementText = world.create("Statement").add<Text>();
    gm->TimerText = world.create("Timer").add<Text>();
    gm->ScoreText = world.create("Score").add<Text>();
    gm->PopupCanvas = world.create("Popups", nullptr, setup.popupsShown);
    gm->Instruction = world.create("Instruction", gm->PopupCanvas.get(), false);
    gm->OkButton = world.create("Ok", gm->Instruction.get(), false);
    gm->f_Image = world.create("Fade", nullptr, false).add<CanvasGroup>();
    gm->MainCamera = world.create("MainCamera");
    for (int i = 0; i < setup.players; ++i) {
        std::string name = setup.players == 1 ? "Player" : "Player" + std::to_string(i);
        GameObject& p = world.create(name, nullptr, false);
        p.setTag("Player");
        gm->Player.push_back(p);
    }
    if (setup.playInterface) {
        gm->StartView = world.create("StartView").add<CanvasGroup>();
        gm->Map = world.create("Map", nullptr, false);
        gm->PlayModeGUI = {world.create("PlayMode")};
        gm->Controls = world.create("Controls");
        gm->CharacterGUI = {world.create("CharacterButtons", gm->Controls.get())};
        gm->Joystick = world.create("Joystick", gm->Controls.get());
        gm->CarDashboard = world.create("Dashboard").add<DashboardStandIn>();
    }
    return *gm;
}

}  // namespace fd::test_support
