/*
 * Each late update reads the selected character's carrying pose, shows or hides Held to match, and
 * moves this object along with the character while the pose is set.
 */
#include "canteen/tray_in_hands.h"

#include "canteen/carrying.h"
#include "platform/core/world.h"

namespace fd {

void TrayInHands::describe(Schema<TrayInHands>& s) {
    s.field("Held", &TrayInHands::Held)
        .field("Reach", &TrayInHands::Reach)
        .field("Height", &TrayInHands::Height)
        .field("GM", &TrayInHands::GM);
}

void TrayInHands::started() {
    GM = GameManager::in(world());
}

void TrayInHands::lateUpdate() {
    GameObject* character = GM ? GM->selectedPlayer() : nullptr;
    const bool carrying = character && character->activeInHierarchy() && carryingTray(character);
    GameObject* held = Held.get();
    if (!held) return;
    if (held->activeSelf() != carrying) held->setActive(carrying);
    if (!carrying) return;
    // With the default offsets, a character at the origin whose forward is (0, 0, 1) puts this
    // object at (0, 1.05, 0.45).
    object().setPosition(character->position() + character->forward() * Reach + Vec3(0, Height, 0));
    object().setRotation(character->rotation());
}

}  // namespace fd
