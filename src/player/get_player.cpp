/*
 * Forwards trigger contacts to the shared car-entry helpers; both handlers dereference GM, so
 * started() has to find it first.
 */
#include "player/get_player.h"

#include "platform/core/world.h"
#include "player/car_entry_zone.h"

namespace fd {

void GetPlayer::describe(Schema<GetPlayer>& s) {
    s.field("GM", &GetPlayer::GM);
}

void GetPlayer::started() {
    GM = GameManager::in(world());
}

void GetPlayer::triggerStay(GameObject& other) {
    carEntryZoneStay(*GM, other);
}

void GetPlayer::triggerExit(GameObject& other) {
    carEntryZoneExit(*GM, other);
}

}  // namespace fd
