/*
 * Drives the "open" flag on the Animator of whatever object `opened()` names, so a subclass has
 * only to supply its door.
 */
#include "places/main_door.h"

#include "platform/anim/animator.h"

namespace fd {

namespace {
void setOpen(const ObjectRef& door, bool open) {
    if (GameObject* leaf = door.get())
        if (auto* animator = leaf->get<Animator>()) animator->setBool("open", open);
}
}  // namespace

void OpenWhileInFront::triggerStay(GameObject& other) {
    // Repeated on each stay call, so a flag cleared by other code is set again while the player
    // stands there.
    if (other.compareTag("Player")) setOpen(opened(), true);
}

void OpenWhileInFront::triggerExit(GameObject& other) {
    if (other.compareTag("Player")) setOpen(opened(), false);
}

void MainDoor::describe(Schema<MainDoor>& s) {
    s.field("HouseDoor", &MainDoor::HouseDoor);
}

}  // namespace fd
