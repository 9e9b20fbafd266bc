#pragma once
// The roadside stop where the son and the daughter get into the car: the car driving in is braked
// and its controls hidden, and behind a fade the children waiting outside take their seats in it.
// Then the level's next step shows and the stop is gone. Only the car stops here. Children still on
// their way to the stop are waited for, so they are seen walking up to the car rather than vanishing
// from wherever they were.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class PickKids : public Behaviour {
public:
    static constexpr float kBrakeDrag = 5;
    static constexpr float kRideDrag = 0.05f;
    static constexpr float kBraking = 2;    // seconds before the fade starts
    static constexpr float kFadeCover = 1;  // the fade's black arrives this long after it starts
    // A child walking to the stop is waited for until it is this near the car...
    static constexpr float kReach = 6;
    // ...but no longer than this after the car stopped (a child held up somewhere gets in anyway).
    static constexpr float kLongestWait = 20;

    ObjectRef Next;
    Ref<GameManager> GM;

    static void describe(Schema<PickKids>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine PickingKids();
    // Every walking child that is out on the street is within reach of the car.
    bool childrenAtTheCar() const;

    bool entered_ = false;
};

}  // namespace fd
