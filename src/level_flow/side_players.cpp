/*
 * Binds the eight figure fields to their schema names and finds the component through the
 * controller's references object.
 */
#include "level_flow/side_players.h"

#include "level_flow/game_manager.h"

namespace fd {

void SidePlayers::describe(Schema<SidePlayers>& s) {
    s.field("BedMother", &SidePlayers::BedMother)
        .field("BedFather", &SidePlayers::BedFather)
        .field("BedSon", &SidePlayers::BedSon)
        .field("BedDaughter", &SidePlayers::BedDaughter)
        .field("CarMother", &SidePlayers::CarMother)
        .field("CarFather", &SidePlayers::CarFather)
        .field("CarSon", &SidePlayers::CarSon)
        .field("CarDaughter", &SidePlayers::CarDaughter);
}

// Null covers two cases, References being unset and its object carrying no SidePlayers, so callers
// check before use.
SidePlayers* sidePlayersOf(const GameManager& gm) {
    GameObject* refs = gm.References.get();
    return refs ? refs->get<SidePlayers>() : nullptr;
}

}  // namespace fd
