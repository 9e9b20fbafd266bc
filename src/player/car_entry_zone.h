#pragma once
// What every car-entry zone does, whichever behaviour carries it: the get-into-the-car button shows
// while a body tagged "Player" stays in the zone and hides again when it leaves.
#include "level_flow/game_manager.h"

namespace fd {

inline void carEntryZoneStay(GameManager& gm, const GameObject& other) {
    if (other.compareTag("Player")) gm.playInterface().showCarInButton(true);
}

inline void carEntryZoneExit(GameManager& gm, const GameObject& other) {
    if (other.compareTag("Player")) gm.playInterface().showCarInButton(false);
}

}  // namespace fd
