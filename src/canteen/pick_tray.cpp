/*
 * Entering the zone sets the carrying pose and schedules one delayed call, which applies the
 * zone's effects and removes the zone. One flag guards the scheduling, the other the effects.
 */
#include "canteen/pick_tray.h"

#include "canteen/carrying.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

void PickTray::describe(Schema<PickTray>& s) {
    s.field("Next", &PickTray::Next)
        .field("EnableObjects", &PickTray::EnableObjects)
        .field("DisableObjects", &PickTray::DisableObjects)
        .field("DelayTime", &PickTray::DelayTime)
        .field("DropTray", &PickTray::DropTray)
        .field("Character", &PickTray::Character)
        .op("EnableDisables", &PickTray::EnableDisables)
        .op("Enables", &PickTray::Enables)
        .op("Disables", &PickTray::Disables);
}

// A repeat entry during the delay still replaces Character and sets the pose on the newcomer, so a
// DropTray zone clears the pose of the last one to enter.
void PickTray::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (done_) return;
    Character = other;
    setCarryingTray(&other, true);
    if (scheduled_) return;
    scheduled_ = true;
    invoke<&PickTray::EnableDisables>(DelayTime);
}

void PickTray::EnableDisables() {
    if (done_) return;
    done_ = true;
    if (DropTray) setCarryingTray(Character.get(), false);
    if (GameObject* next = Next.get()) next->setActive(true);
    Enables();
    // Runs after Enables, so an object named in both lists ends up inactive.
    Disables();
    world().remove(object());
}

void PickTray::Enables() {
    setActiveAll(EnableObjects, true);
}

void PickTray::Disables() {
    setActiveAll(DisableObjects, false);
}

}  // namespace fd
