#pragma once
// The finish of a level: a trigger volume that wins the level a moment after the player arrives.
// A finish reached by car brakes the car and takes the driving controls away on arrival.
#include "level_flow/game_manager.h"

namespace fd {

class LevelFinisher : public Behaviour {
public:
    static constexpr float kCarBrakeDrag = 6;

    float WinDelay = 0;
    Ref<GameManager> GM;
    bool CarFinish = false;

    static void describe(Schema<LevelFinisher>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine finish();
};

}  // namespace fd
