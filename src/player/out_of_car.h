#pragma once
// A destination volume of a drive: the car (tagged "Player" while driven) ends the drive here.
// Each destination works once and is gone afterwards.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class OutOfCar : public Behaviour {
public:
    Ref<GameManager> GM;
    ObjectRef Next;

    static void describe(Schema<OutOfCar>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;
};

}  // namespace fd
