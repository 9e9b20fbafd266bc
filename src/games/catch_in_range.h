#pragma once
// A place the player must not walk into (the pond, the ground beside the race track), or a person
// who catches the player: the player's first entry fails the level, and the volume switches itself
// off with its object, so one mistake ends one attempt once.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class CatchInRange : public Behaviour {
public:
    Ref<GameManager> GM;

    static void describe(Schema<CatchInRange>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    bool caught_ = false;
};

}  // namespace fd
