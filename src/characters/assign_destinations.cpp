/*
 * Sends a waiting person off in two stages: the trigger sets the destination, and a delayed call
 * starts the walk.
 */
#include "characters/assign_destinations.h"

#include "characters/nav_mesh_test.h"

namespace fd {

void AssignDestinations::describe(Schema<AssignDestinations>& s) {
    s.field("NextDestination", &AssignDestinations::NextDestination)
        .field("Person", &AssignDestinations::Person)
        .op("StartWalk", &AssignDestinations::StartWalk);
}

void AssignDestinations::triggerEnter(GameObject& other) {
    if (!other.compareTag("Teachers")) return;
    GameObject* person = Person.get();
    if (!person) return;
    setWalkerDestination(*person, NextDestination);
    invoke<&AssignDestinations::StartWalk>(kStartDelay);
}

void AssignDestinations::StartWalk() {
    // Looked up again, because the person may have gone during the delay.
    GameObject* person = Person.get();
    if (person) startWalker(*person);
}

}  // namespace fd
