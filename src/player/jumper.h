#pragma once
// A jump spot before an obstacle: walking characters who come into its volume start their jump,
// and the player is shown `JumpText` for two seconds from each arrival (a second arrival within
// those two seconds does not hold the hint longer: the first hide still comes on time).
#include "platform/core/reflect.h"

namespace fd {

class Jumper : public Behaviour {
public:
    static constexpr float kHintTime = 2;

    ObjectRef JumpText;

    static void describe(Schema<Jumper>& s);

    void textOff();

    void triggerEnter(GameObject& other) override;
};

}  // namespace fd
