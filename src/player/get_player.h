#pragma once
// A car-entry zone: the get-into-the-car button shows while the walking character stands in
// it and hides again when it walks out.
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
