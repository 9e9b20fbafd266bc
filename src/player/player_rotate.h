#pragma once
// A lever on an on-screen scrollbar that turns the character left or right while it is pushed off
// its rest position 0.5; abc() puts it back there (bound to the lever's release). Left empty in the
// scene, CurrentPlayer is the character chosen in the shop.
#include "platform/core/reflect.h"

namespace fd {

class PlayerRotate : public Behaviour {
public:
    static constexpr float kTurnRate = 50;  // degrees per second
    static constexpr float kRest = 0.5f;

    ObjectRef CurrentPlayer;

    static void describe(Schema<PlayerRotate>& s);

    void abc();

    void started() override;
    void update() override;
};

}  // namespace fd
