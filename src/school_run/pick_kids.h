#pragma once
// The roadside stop where the son and the daughter get into the car: the car driving in is braked
// and its controls hidden, and behind a fade the children waiting outside take their seats in it.
// Then the level's next step shows and the stop is gone. Only the car stops here.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class PickKids : public Behaviour {
public:
    static constexpr float kBrakeDrag = 5;
    static constexpr float kRideDrag = 0.05f;
    static constexpr float kBraking = 2;    // seconds before the fade starts
    static constexpr float kFadeCover = 1;  // the fade's black arrives this long after it starts

    ObjectRef Next;
    Ref<GameManager> GM;

    static void describe(Schema<PickKids>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine PickingKids();

    bool entered_ = false;
};

}  // namespace fd
