#include "games/race_finish.h"

#include "games/racer_jump.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

void RaceFinish::describe(Schema<RaceFinish>& s) {
    s.field("Racers", &RaceFinish::Racers)
        .field("Stopwatch", &RaceFinish::Stopwatch)
        .field("Next", &RaceFinish::Next)
        .field("DisableObjects", &RaceFinish::DisableObjects)
        .field("GM", &RaceFinish::GM);
}

void RaceFinish::started() {
    GM = GameManager::in(world());
}

// The opponents are checked after the physics step has reported the player's arrival, so a tie
// within one frame goes to the player.
void RaceFinish::update() {
    if (decided_) return;
    for (const ObjectRef& r : Racers)
        if (GameObject* o = r.get())
            if (auto* racer = o->get<RacerJump>(); racer && racer->finished()) return decide(false);
}

void RaceFinish::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player") || decided_) return;
    decide(true);
}

void RaceFinish::decide(bool playerWon) {
    decided_ = true;
    playerWon_ = playerWon;
    Stopwatch->setEnabled(false);
    if (!playerWon) {
        GM->failLevel();
        return;
    }
    setActiveAll(DisableObjects, false);
    if (GameObject* next = Next.get()) next->setActive(true);
}

}  // namespace fd
