/*
 * Swaps a family member's walking figure with its seated copy. In both directions one is hidden
 * before the other is shown, so the swap does not show the member twice.
 */
#include "characters/car_ride.h"

#include "characters/nav_mesh_test.h"
#include "platform/agents/nav_agent.h"

namespace fd {

void getIn(const ObjectRef& walking, const ObjectRef& seated) {
    if (GameObject* member = walking.get()) {
        member->setActive(false);
        if (auto* agent = member->get<NavAgent>()) agent->setEnabled(false);
        if (auto* walker = member->get<NavMeshTest>()) walker->setEnabled(false);
    }
    if (GameObject* seat = seated.get()) seat->setActive(true);
}

// Does not itself enable the NavAgent and NavMeshTest that getIn disabled. Without a spot the
// figure keeps its position.
void getOut(const ObjectRef& walking, const ObjectRef& seated, const GameObject* spot) {
    if (GameObject* seat = seated.get()) seat->setActive(false);
    GameObject* member = walking.get();
    if (!member) return;
    member->setActive(true);
    if (spot) member->setPosition(spot->position());
}

}  // namespace fd
