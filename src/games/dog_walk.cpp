/*
 * When the walker's trigger meets the expected place, the dog idles, the index advances, the new
 * destination is handed over and the agent is switched off. A coroutine switches it on again after
 * the pause.
 */
#include "games/dog_walk.h"

#include "platform/agents/nav_agent.h"
#include "platform/core/world.h"

namespace fd {

void DogWalk::describe(Schema<DogWalk>& s) {
    s.field("Dog", &DogWalk::Dog)
        .field("WalkPlaces", &DogWalk::WalkPlaces)
        .field("idle", &DogWalk::idle)
        .field("run", &DogWalk::run)
        .field("i", &DogWalk::i);
}

void DogWalk::triggerEnter(GameObject& other) {
    if (!other.compareTag("DogWalk")) return;
    const int count = static_cast<int>(WalkPlaces.size());
    if (count == 0) return;
    // The index is an exposed field, so a value outside the list restarts the circuit at place 0.
    if (i < 0 || i >= count) i = 0;
    // Only the place the dog was sent to moves it on; the first arrival is at its starting place.
    if (WalkPlaces[static_cast<size_t>(i)].get() != &other) return;
    GameObject* dog = Dog.get();
    if (!dog) return;
    if (auto* clips = dog->get<ClipPlayer>()) clips->crossFade(idle);
    // With three places the index runs 0, 1, 2, 0.
    i = i < count - 1 ? i + 1 : 0;
    if (auto* walker = dog->get<NavMeshTest>()) walker->Destination = WalkPlaces[static_cast<size_t>(i)];
    if (auto* agent = dog->get<NavAgent>()) agent->setEnabled(false);
    startRoutine(WalkNext());
}

Routine DogWalk::WalkNext() {
    co_await seconds(kPause);
    // The dog is looked up again because it may have gone during the pause.
    GameObject* dog = Dog.get();
    if (!dog) co_return;
    if (auto* agent = dog->get<NavAgent>()) agent->setEnabled(true);
    if (auto* clips = dog->get<ClipPlayer>()) clips->crossFade(run);
}

}  // namespace fd
