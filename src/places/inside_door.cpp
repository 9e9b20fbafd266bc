/*
 * Opens the leaf through "Iopen" when a walker or the travelling camera enters, and leaves the
 * shutting to a timed routine started by that same entry. The two kinds of visitor have separate
 * routines that share the one flag.
 */
#include "places/inside_door.h"

#include "places/door_steps.h"

namespace fd {

void InsideDoor::describe(Schema<InsideDoor>& s) {
    describeShared(s);
    s.field("DM", &InsideDoor::DM)
        .op("EnableObjects", &InsideDoor::EnableObjects)
        .op("DisableObjects", &InsideDoor::DisableObjects)
        .op("JustEnableDisables", &InsideDoor::JustEnableDisables);
}

void InsideDoor::triggerEnter(GameObject& other) {
    if (other.compareTag("OtherPlayers")) {
        if (Animator* leaf = DoorAnim.get()) leaf->setBool("Iopen", true);
        startRoutine(walkerPasses());
    } else if (other.compareTag("TCam")) {
        if (Animator* leaf = DoorAnim.get()) leaf->setBool("Iopen", true);
        JustEnableDisables();
        startRoutine(cameraPasses());
    }
}

Routine InsideDoor::walkerPasses() {
    co_await seconds(kWalkerOpenTime);
    // A staged walk through this door meanwhile keeps it open; its own end shuts it.
    if (!DM || !DM->walksThrough(object())) setDoorSolid(object(), true);
    // The leaf is told to shut even when a staged walk keeps the door from turning solid.
    if (Animator* leaf = DoorAnim.get()) leaf->setBool("Iopen", false);
}

Routine InsideDoor::cameraPasses() {
    co_await seconds(2);
    // Set a second time at 2 s because a walker's routine may have shut the leaf since. A walker
    // entering at 0 s shuts it at 4 s; a camera entering at 2.5 s opens it again at 4.5 s and
    // shuts it at 5.5 s.
    if (Animator* leaf = DoorAnim.get()) leaf->setBool("Iopen", true);
    co_await seconds(1);
    if (Animator* leaf = DoorAnim.get()) leaf->setBool("Iopen", false);
}

}  // namespace fd
