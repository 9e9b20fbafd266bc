#pragma once
// The finish line, switched on when the race starts. The race is decided by whoever arrives first:
// the player walking in wins it (the stopwatch stops, the next step opens and the race's own
// volumes go), an opponent reaching the end of its lane first fails the level.
#include <vector>

#include "level_flow/counter.h"
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class RaceFinish : public Behaviour {
public:
    std::vector<ObjectRef> Racers;
    Ref<Counter> Stopwatch;
    ObjectRef Next;
    std::vector<ObjectRef> DisableObjects;
    Ref<GameManager> GM;

    static void describe(Schema<RaceFinish>& s);

    // Whether the race is over, and who won it.
    bool decided() const { return decided_; }
    bool playerWon() const { return playerWon_; }

    void started() override;
    void update() override;
    void triggerEnter(GameObject& other) override;

private:
    void decide(bool playerWon);
    bool decided_ = false;
    bool playerWon_ = false;
};

}  // namespace fd
