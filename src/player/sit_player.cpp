/*
 * Passes its trigger's stay and exit events to the shared car-entry functions, along with the
 * GameManager that started() must have found first.
 */
#include "player/sit_player.h"

#include "platform/core/world.h"
#include "player/car_entry_zone.h"

namespace fd {

void SitPlayer::describe(Schema<SitPlayer>& s) {
    s.field("GM", &SitPlayer::GM).field("CarObject", &SitPlayer::CarObject);
}

void SitPlayer::started() {
    GM = GameManager::in(world());
}

void SitPlayer::triggerStay(GameObject& other) {
    carEntryZoneStay(*GM, other);
}

void SitPlayer::triggerExit(GameObject& other) {
    carEntryZoneExit(*GM, other);
}

}  // namespace fd
