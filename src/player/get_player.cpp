#include "player/get_player.h"

#include "platform/core/world.h"

namespace fd {

FD_COMPONENT(GetPlayer);

void GetPlayer::describe(Schema<GetPlayer>& s) {
    s.field("GM", &GetPlayer::GM);
}

void GetPlayer::started() {
    GM = world().findOne<GameManager>();
}

void GetPlayer::triggerStay(GameObject& other) {
    if (!other.compareTag("Player")) return;
    GM->CarInButton->setActive(true);
}

void GetPlayer::triggerExit(GameObject& other) {
    if (!other.compareTag("Player")) return;
    GM->CarInButton->setActive(false);
}

}  // namespace fd
