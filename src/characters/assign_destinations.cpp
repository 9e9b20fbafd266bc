#include "characters/assign_destinations.h"

#include "characters/nav_mesh_test.h"
#include "platform/agents/nav_agent.h"

namespace fd {

FD_COMPONENT(AssignDestinations);

void AssignDestinations::describe(Schema<AssignDestinations>& s) {
    s.field("NextDestination", &AssignDestinations::NextDestination)
        .field("Person", &AssignDestinations::Person)
        .op("StartWalk", &AssignDestinations::StartWalk);
}

void AssignDestinations::triggerEnter(GameObject& other) {
    if (!other.compareTag("Teachers")) return;
    GameObject* person = Person.get();
    if (!person) return;
    if (auto* walker = person->get<NavMeshTest>()) walker->Destination = NextDestination;
    invoke("StartWalk", kStartDelay);
}

void AssignDestinations::StartWalk() {
    GameObject* person = Person.get();
    if (!person) return;
    if (auto* agent = person->get<NavAgent>()) agent->setEnabled(true);
    if (auto* walker = person->get<NavMeshTest>()) walker->setEnabled(true);
}

}  // namespace fd
