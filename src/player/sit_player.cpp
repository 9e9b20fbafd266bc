#include "player/sit_player.h"

#include "platform/core/world.h"

namespace fd {

FD_COMPONENT(SitPlayer);

void SitPlayer::describe(Schema<SitPlayer>& s) {
    s.field("GM", &SitPlayer::GM).field("CarObject", &SitPlayer::CarObject);
}

void SitPlayer::started() {
    GM = world().findOne<GameManager>();
}

void SitPlayer::triggerStay(GameObject& other) {
    if (!other.compareTag("Player")) return;
    GM->CarInButton->setActive(true);
}

void SitPlayer::triggerExit(GameObject& other) {
    if (!other.compareTag("Player")) return;
    GM->CarInButton->setActive(false);
}

}  // namespace fd
