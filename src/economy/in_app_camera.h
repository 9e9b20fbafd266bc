#pragma once
// The camera of the character shop: every frame it looks at the chosen character's look point and
// glides towards that character's camera stand.
#include "platform/core/reflect.h"

namespace fd {

class InAppCamera : public Behaviour {
public:
    // Fraction of the remaining way covered per second of frame time.
    static constexpr float kGlideRate = 4.0f;

    ObjectRef Target;  // the stand the camera glides to
    ObjectRef Player;  // the point it looks at

    static void describe(Schema<InAppCamera>& s) {
        s.field("Target", &InAppCamera::Target).field("Player", &InAppCamera::Player);
    }

    void update() override;
};

}  // namespace fd
