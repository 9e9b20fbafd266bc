/*
 * Runs a timed walk through the door and a half swing for passing walkers. OpenDoorProccess() sets
 * up the door, the character and the yaw, then starts a routine that ends the walk after 2 s. What
 * the first changes, the second has to put back, so the two must be edited together.
 */
#include "places/outside_door.h"

namespace fd {

void OutsideDoor::describe(Schema<OutsideDoor>& s) {
    describeShared(s);
    s.field("OpenDoorButton", &OutsideDoor::OpenDoorButton)
        .field("DM", &OutsideDoor::DM)
        .op("OpenDoorProccess", &OutsideDoor::OpenDoorProccess)
        .op("CloseImmediate", &OutsideDoor::CloseImmediate)
        .op("EnableObjects", &OutsideDoor::EnableObjects)
        .op("DisableObjects", &OutsideDoor::DisableObjects)
        .op("JustEnableDisables", &OutsideDoor::JustEnableDisables);
}

void OutsideDoor::triggerEnter(GameObject& other) {
    if (!other.compareTag("OtherPlayers")) return;
    if (Animator* leaf = DoorAnim.get()) leaf->play("HalfOpenClose");
}

void OutsideDoor::CloseImmediate() {
    if (Animator* leaf = DoorAnim.get()) leaf->setBool("open", false);
}

void OutsideDoor::OpenDoorProccess() {
    // The character leaving the volume clears `Player`: with nobody to walk through, nothing opens.
    GameObject* character = Player.get();
    if (!character) return;
    setDoorSolid(object(), false);
    setOnFoot(*character, false);
    if (auto* animator = character->getInChildren<Animator>(true)) animator->setBool("walk", true);
    if (GameObject* spot = ObjPosition.get()) {
        character->setPosition(spot->position());
        character->setRotation(spot->rotation());
    }
    yaw_.freeze(GM.get());
    if (Animator* leaf = DoorAnim.get()) leaf->setBool("Oopen", true);
    // The objects switch 0.2 s into the walk, well before the routine ends it at 2 s.
    invoke<&OutsideDoor::EnableObjects>(kSwitchDelay);
    invoke<&OutsideDoor::DisableObjects>(kSwitchDelay);
    // The routine takes its own copy of the reference: `Player` may be cleared during the wait,
    // and the character who started the walk must still be released.
    startRoutine(opening(Player));
}

Routine OutsideDoor::opening(ObjectRef character) {
    co_await seconds(kOpenTime);
    // The character may be gone by now; the yaw, the solid door and the leaf are restored all the
    // same.
    if (GameObject* walker = character.get()) endDoorWalk(*walker);
    yaw_.thaw(GM.get());
    setDoorSolid(object(), true);
    if (Animator* leaf = DoorAnim.get()) leaf->setBool("Oopen", false);
}

}  // namespace fd
