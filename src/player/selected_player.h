#pragma once
// The scene holds both playable characters and only the one chosen in the shop plays. A character
// handle left empty in the scene stands for that one, filled in when its behaviour starts.
#include "level_flow/game_manager.h"
#include "platform/core/world.h"

namespace fd {

inline void fillWithSelectedPlayer(const World& world, ObjectRef& handle) {
    if (handle) return;
    if (auto* gm = GameManager::in(world)) handle = gm->selectedPlayer();
}

}  // namespace fd
