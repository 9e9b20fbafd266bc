#include "places/main_door.h"

#include "platform/anim/animator.h"

namespace fd {

namespace {
void setOpen(const ObjectRef& door, bool open) {
    if (GameObject* leaf = door.get())
        if (auto* animator = leaf->get<Animator>()) animator->setBool("open", open);
}
}  // namespace

void MainDoor::describe(Schema<MainDoor>& s) {
    s.field("HouseDoor", &MainDoor::HouseDoor);
}

void MainDoor::triggerStay(GameObject& other) {
    if (other.compareTag("Player")) setOpen(HouseDoor, true);
}

void MainDoor::triggerExit(GameObject& other) {
    if (other.compareTag("Player")) setOpen(HouseDoor, false);
}

}  // namespace fd
