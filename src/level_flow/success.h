#pragma once
// The camera behind the win and fail popups: it starts where the player's camera was and circles
// the player's character (the car in level 4) while the end sequence waits. At time scale 0, with
// the popup up, it stands still.
#include <vector>

#include "level_flow/game_manager.h"

namespace fd {

class Success : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20;
    static constexpr int kCarLevel = 4;

    Ref<GameManager> GM;
    std::vector<ObjectRef> Target;  // per playable character

    static void describe(Schema<Success>& s);

    void started() override;
    void update() override;

private:
    GameObject* centre() const;
};

}  // namespace fd
