/*
 * Drives the members through their walkers rather than moving them itself. Switching on records
 * each member's own pace in `members_` and starts everyone; `update` then restarts those whose
 * walker has switched itself off. Arrival restores the recorded paces, redirects everyone and sets
 * `arrived_`, which blocks all three entry points from then on.
 */
#include "characters/walk_along.h"

#include "characters/nav_mesh_test.h"
#include "platform/agents/nav_agent.h"
#include "platform/core/world.h"

namespace fd {

void WalkAlong::describe(Schema<WalkAlong>& s) {
    s.field("People", &WalkAlong::People)
        .field("Destination", &WalkAlong::Destination)
        .field("speed", &WalkAlong::speed)
        .field("GM", &WalkAlong::GM);
}

void WalkAlong::enabled() {
    if (arrived_) return;
    GM = GameManager::in(world());
    GameObject* leader = GM->selectedPlayer();
    if (!leader) return;
    // Their own paces are noted once: switched off and on again, they are already at the leader's.
    if (members_.empty())
        for (const ObjectRef& ref : People)
            if (GameObject* person = ref.get()) {
                auto* agent = person->get<NavAgent>();
                // The 0 for a person without an agent is a placeholder; speeds are set only where
                // an agent is found.
                members_.push_back({ref, agent ? agent->speed : 0});
            }
    for (const Member& m : members_) {
        GameObject* person = m.person.get();
        if (!person) continue;
        if (auto* agent = person->get<NavAgent>()) agent->setSpeed(speed);
        setWalkerDestination(*person, *leader);
        startWalker(*person);
    }
}

void WalkAlong::update() {
    if (arrived_) return;
    GameObject* leader = GM->selectedPlayer();
    if (!leader || !leader->activeInHierarchy()) return;
    for (const Member& m : members_) {
        GameObject* person = m.person.get();
        if (!person || !person->activeInHierarchy()) continue;
        auto* walker = person->get<NavMeshTest>();
        // A member still walking steers after the character itself; one standing waits for it to
        // have gone on far enough.
        if (!walker || walker->isEnabled()) continue;
        // The gap between stopping at 3 and restarting at 5 prevents stop-and-go: a member 4 away
        // stays standing.
        if (glm::distance(person->position(), leader->position()) < kRejoinDistance) continue;
        setWalkerDestination(*person, *leader);
        startWalker(*person);
    }
}

void WalkAlong::triggerEnter(GameObject& other) {
    if (arrived_ || !other.compareTag("Player") || &other != GM->selectedPlayer()) return;
    // Set before anything else, so that switching this on again cannot call the members back to
    // the character.
    arrived_ = true;
    for (const Member& m : members_) {
        GameObject* person = m.person.get();
        if (!person) continue;
        if (auto* agent = person->get<NavAgent>()) agent->setSpeed(m.ownSpeed);
        setWalkerDestination(*person, Destination);
        startWalker(*person);
    }
    setEnabled(false);
}

}  // namespace fd
