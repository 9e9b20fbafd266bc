/*
 * Polls the Scrollbar on its own object each frame and turns CurrentPlayer about its own vertical
 * axis.
 */
#include "player/player_rotate.h"

#include "platform/core/world.h"
#include "platform/ui/scrollbar.h"
#include "player/selected_player.h"

namespace fd {

void PlayerRotate::describe(Schema<PlayerRotate>& s) {
    s.field("CurrentPlayer", &PlayerRotate::CurrentPlayer).op("abc", &PlayerRotate::abc);
}

void PlayerRotate::abc() {
    if (auto* lever = object().get<Scrollbar>()) lever->setValue(kRest);
}

void PlayerRotate::started() {
    fillWithSelectedPlayer(world(), CurrentPlayer);
}

void PlayerRotate::update() {
    auto* lever = object().get<Scrollbar>();
    if (!lever || lever->value == kRest) return;
    // Only the side of rest counts, not the distance: 0.4 and 0 both turn at -50 degrees per
    // second, which is -1 degree in 0.02 s.
    const float turn = (lever->value < kRest ? -kTurnRate : kTurnRate) * world().time().deltaTime;
    CurrentPlayer->rotate(Vec3(0, 1, 0), turn, Space::Self);
}

}  // namespace fd
