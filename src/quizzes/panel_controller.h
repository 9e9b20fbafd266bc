#pragma once
// The level controller of a panel's behaviour, found on first use: a button of a panel may be
// pressed in the frame the panel opened, before the behaviour has started and looked it up.
#include "level_flow/game_manager.h"
#include "platform/core/world.h"

namespace fd {

inline GameManager& panelController(Ref<GameManager>& GM, const Component& panel) {
    if (!GM) GM = GameManager::in(panel.world());
    return *GM;
}

}  // namespace fd
