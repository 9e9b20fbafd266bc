#pragma once
// A car-entry zone away from the driver's door (the car's other side): it reacts as the one at
// the door does (car_entry_zone.h).
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class GetPlayer : public Behaviour {
public:
    Ref<GameManager> GM;

    static void describe(Schema<GetPlayer>& s);

    void started() override;
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;
};

}  // namespace fd
