#pragma once
// One point of a route: reached by the player, it switches its lists, removes itself and lights
// the next point, so a chain of them leads the player from place to place.
#include <vector>

#include "level_flow/game_manager.h"

namespace fd {

class Checkpoint : public Behaviour {
public:
    ObjectRef nextCheckpoint;
    bool NoPoint = false;
    std::vector<ObjectRef> EnableObjects;
    std::vector<ObjectRef> DisableObject;
    Ref<GameManager> GM;

    static void describe(Schema<Checkpoint>& s);

    void Enable();
    void Disable();

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    bool reached_ = false;
};

}  // namespace fd
