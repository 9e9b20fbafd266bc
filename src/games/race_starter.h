#pragma once
// The race start: bound to the start panel's button. It hides the panel and the start line,
// switches on what belongs to the running race (the stopwatch, the ground beside the track that
// must not be stepped on, the finish line) and sends every opponent off.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class RaceStarter : public Behaviour {
public:
    std::vector<ObjectRef> Opponents;
    Ref<GameManager> GM;
    ObjectRef StartLine;
    std::vector<ObjectRef> EnableObjects;

    static void describe(Schema<RaceStarter>& s);

    void LetsRun();

    void started() override;

private:
    bool running_ = false;
};

}  // namespace fd
