/*
 * Picks the mode panel or the level list at start from a static flag, which is cleared once used
 * so the next visit starts at the modes.
 */
#include "menus/mode_selection.h"

#include "level_flow/game_manager.h"

namespace fd {

void ModeSelection::started() {
    if (GameManager::LevelsOpen) {
        ModeCanvas->setActive(false);
        LevelCanvas->setActive(true);
        GameManager::LevelsOpen = false;
    } else {
        ModeCanvas->setActive(true);
        LevelCanvas->setActive(false);
    }
}

void ModeSelection::LevelsOpen() {
    ModeCanvas->setActive(false);
    LevelCanvas->setActive(true);
}

}  // namespace fd
