/*
 * Each frame the walker hands its target's current position to the agent, then measures how far
 * off it is to choose between walking, pausing and shutting down. The two free functions bring it
 * back: one only swaps the target, the other re-enables what arrival switched off.
 */
#include "characters/nav_mesh_test.h"

#include "platform/core/world.h"

namespace fd {

void NavMeshTest::describe(Schema<NavMeshTest>& s) {
    s.field("agent", &NavMeshTest::agent)
        .field("Destination", &NavMeshTest::Destination)
        .field("distance", &NavMeshTest::distance)
        .field("temp", &NavMeshTest::temp)
        .field("GM", &NavMeshTest::GM)
        .field("dog", &NavMeshTest::dog)
        .field("KeepGoing", &NavMeshTest::KeepGoing);
}

void NavMeshTest::started() {
    agent = object().get<NavAgent>();
    animator_ = object().getInChildren<Animator>();
    GM = GameManager::in(world());
}

void NavMeshTest::update() {
    GameObject* target = Destination.get();
    if (!target) return;  // not sent anywhere yet
    Vec3 goal = target->position();
    NavAgent* steer = agent.get();
    if (steer) steer->setDestination(goal);
    if (dog) return;

    // Straight-line distance, height included, not the length of the route. Exactly 3 already
    // counts as arrived.
    distance = glm::distance(object().position(), goal);
    Animator* animation = animator_.get();
    if (distance > kArriveDistance) {
        if (animation) animation->setBool("walk", true);
        return;
    }
    if (animation) animation->setBool("walk", false);
    if (KeepGoing) return;
    // The agent has to go off here too, since a disabled walker gets no later update to do it.
    if (steer) steer->setEnabled(false);
    setEnabled(false);
}

void setWalkerDestination(GameObject& person, const ObjectRef& destination) {
    if (auto* walker = person.get<NavMeshTest>()) walker->Destination = destination;
}

void startWalker(GameObject& person) {
    if (auto* agent = person.get<NavAgent>()) agent->setEnabled(true);
    if (auto* walker = person.get<NavMeshTest>()) walker->setEnabled(true);
}

}  // namespace fd
