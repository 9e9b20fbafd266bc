/*
 * Sets the shared gameplay scene up for the current Level, and later switches on what waits for
 * the instructions' OK. begin() turns on the level's zone and objects, places and dresses the
 * selected character and loads the countdown, which does not run until timerStart is set.
 * Per-level lists are read through entryAt(), and a missing entry is skipped, so a level with
 * short lists still starts.
 */
#include "level_flow/level_start.h"

#include "level_flow/game_manager.h"
#include "level_flow/scene_names.h"
#include "level_flow/side_players.h"
#include "platform/core/helpers.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/visual/figure.h"

namespace fd {

void LevelStart::begin() {
    GameManager& gm = gm_;
    // Zones of other levels are switched off here too, so it does not matter which ones the scene
    // was saved with.
    for (size_t i = 0; i < gm.LevelZones.size(); ++i)
        if (GameObject* zone = gm.LevelZones[i].get()) zone->setActive(static_cast<int>(i) == gm.Level);
    if (const auto* e = entryAt(gm.EnableObjects, gm.Level)) setActiveAll(e->Enable, true);
    // The follow camera of the player on foot takes its target from Player itself when it starts.

    const GameManager::LevelRule& rule = GameManager::levelRules(gm.Level);
    if (rule.instructionsAtStart) gm.playInterface().showInstructions();
    // Level 2 dresses the character before placing it.
    if (gm.Level == 2) dress(rule.outfit);
    placePlayer();
    gm.timer = rule.countdown;
    if (gm.Level != 2) dress(rule.outfit);
    // The print goes on the outfit just put on.
    gm.PlayerUniform();
}

void LevelStart::leaveForLevelSelection() {
    World& world = gm_.world();
    const char* target =
        world.scenes().has(scenes::kLevelSelector) ? scenes::kLevelSelector : scenes::kMainMenu;
    log::warning("level flow: no level " + std::to_string(gm_.Level) + " to play, going to " + target);
    // The level will not be played, so a MapOff() still waiting to run is dropped before the scene
    // changes.
    gm_.cancelInvoke<&GameManager::MapOff>();
    world.loadScene(target);
}

void LevelStart::placePlayer() {
    GameObject* player = gm_.selectedPlayer();
    if (!player) return;
    player->setActive(true);
    // Without a start pose the character is still switched on and stays where the scene has it.
    if (const ObjectRef* pose = entryAt(gm_.levelPosition, gm_.Level); pose && pose->get()) {
        player->setPosition((*pose)->position());
        player->setRotation((*pose)->rotation());
    }
}

void LevelStart::getFatherUp() {
    GameManager& gm = gm_;
    if (gm.Level != 0) return;
    gm.Father->setActive(true);
    if (SidePlayers* side = sidePlayersOf(gm))
        if (GameObject* bed = side->BedFather.get()) bed->setActive(false);
    if (const ObjectRef* pose = entryAt(gm.levelPosition, 0); pose && pose->get()) {
        gm.Father->setPosition((*pose)->position());
        gm.Father->setRotation((*pose)->rotation());
    }
}

void LevelStart::dress(int outfit) {
    const auto* pc = entryAt(gm_.PC, GameManager::selectedCharacter());
    if (!pc) return;
    const std::string* material = entryAt(pc->mat, outfit);
    GameObject* mesh = pc->Player.get();
    if (!material || !mesh) return;
    // Recorded only once both the material and the mesh are found, so outfit() keeps its earlier
    // value when nothing was put on.
    outfit_ = outfit;
    for (Figure* figure : mesh->getAll<Figure>()) figure->material = *material;
}

void LevelStart::enableConfirmed() {
    if (const auto* e = entryAt(gm_.StEnable, gm_.Level)) setActiveAll(e->StartOkEnable, true);
}

GameObject* LevelStart::zone() const {
    const ObjectRef* zone = entryAt(gm_.LevelZones, gm_.Level);
    return zone ? zone->get() : nullptr;
}

}  // namespace fd
