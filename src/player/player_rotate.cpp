#include "player/player_rotate.h"

#include "platform/core/world.h"
#include "platform/ui/scrollbar.h"

namespace fd {

FD_COMPONENT(PlayerRotate);

void PlayerRotate::describe(Schema<PlayerRotate>& s) {
    s.field("CurrentPlayer", &PlayerRotate::CurrentPlayer).op("abc", &PlayerRotate::abc);
}

void PlayerRotate::abc() {
    // Bound to the lever's own change event: written directly so that putting it back does not
    // raise the event again.
    if (auto* lever = object().get<Scrollbar>()) lever->value = kRest;
}

void PlayerRotate::update() {
    auto* lever = object().get<Scrollbar>();
    if (!lever || lever->value == kRest) return;
    const float turn = (lever->value < kRest ? -kTurnRate : kTurnRate) * world().time().deltaTime;
    CurrentPlayer->rotate(Vec3(0, 1, 0), turn, Space::Self);
}

}  // namespace fd
