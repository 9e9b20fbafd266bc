/*
 * Reports a tagged character to the door manager on each stay call and on exit, and switches this
 * door's object lists when the manager starts and ends a walk.
 */
#include "places/door_volume.h"

#include "platform/core/helpers.h"

namespace fd {

void DoorVolume::started() {
    GM = GameManager::in(world());
}

void DoorVolume::triggerStay(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (DoorManager* manager = DM.get()) manager->registerDoor(other, object(), DoorAnim, ObjPosition);
}

void DoorVolume::triggerExit(GameObject& other) {
    if (!other.compareTag("Player")) return;
    Player = ObjectRef();
    if (DoorManager* manager = DM.get()) manager->leaveDoor();
}

// Asks about the manager's Player, which outlasts triggerExit(), so a walk that ends outside this
// volume can still switch its objects.
bool DoorVolume::passing() const {
    const DoorManager* manager = DM.get();
    return manager && manager->controls(manager->Player.get());
}

void DoorVolume::EnableObjects() {
    if (passing()) setActiveAll(Enables, true);
}

void DoorVolume::DisableObjects() {
    if (passing()) setActiveAll(Disables, false);
}

void DoorVolume::JustEnableDisables() {
    setActiveAll(Enables, true);
}

}  // namespace fd
