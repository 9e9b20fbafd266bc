#pragma once
// An object inside a cutscene that eases towards a point: each frame it covers the frame time's
// share of the distance left.
#include "platform/core/reflect.h"

namespace fd {

class TempCutScene : public Behaviour {
public:
    ObjectRef FinalPoint;

    static void describe(Schema<TempCutScene>& s);

    void update() override;
};

}  // namespace fd
