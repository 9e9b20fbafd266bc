#pragma once
// Circles `Target` while facing it: every frame the object turns to the target and steps sideways
// along its own right axis at 1 unit per second (a bird over the pond).
#include "platform/core/reflect.h"

namespace fd {

class LookMe : public Behaviour {
public:
    static constexpr float kSideSpeed = 1;

    ObjectRef Target;

    static void describe(Schema<LookMe>& s);

    void update() override;
};

}  // namespace fd
