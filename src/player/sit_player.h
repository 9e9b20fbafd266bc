#pragma once
// The car-entry zone at the car door: the get-into-the-car button shows while the walking character stands in
// it and hides again when it walks out.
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
