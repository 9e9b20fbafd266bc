#pragma once
// The car-entry zone at the driver's door, the one the car hides when the player gets in; it reacts
// as every car-entry zone does (car_entry_zone.h). CarObject is set in the scene but not read.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class SitPlayer : public Behaviour {
public:
    Ref<GameManager> GM;
    ObjectRef CarObject;
    static void describe(Schema<SitPlayer>& s);

    void started() override;
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;
};

}  // namespace fd
