#include "level_flow/side_players.h"

#include "level_flow/game_manager.h"
#include "platform/agents/nav_agent.h"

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

SidePlayers* sidePlayersOf(const GameManager& gm) {
    GameObject* refs = gm.References.get();
    return refs ? refs->get<SidePlayers>() : nullptr;
}

void getIn(const ObjectRef& walking, const ObjectRef& seated) {
    if (GameObject* member = walking.get()) {
        member->setActive(false);
        if (auto* agent = member->get<NavAgent>()) agent->setEnabled(false);
        // The walker belongs to the characters' code, above this one: switched off by its name.
        if (Component* walker = member->getByType("NavMeshTest")) walker->setEnabled(false);
    }
    if (GameObject* seat = seated.get()) seat->setActive(true);
}

void getOut(const ObjectRef& walking, const ObjectRef& seated, const GameObject* spot) {
    if (GameObject* seat = seated.get()) seat->setActive(false);
    GameObject* member = walking.get();
    if (!member) return;
    member->setActive(true);
    if (spot) member->setPosition(spot->position());
}

}  // namespace fd
