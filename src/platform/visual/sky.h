#pragma once
// The sky of a scene that is out of doors: a gradient behind the world, from the zenith's colour
// overhead to the horizon's, and a haze that fades what is far into the horizon's colour. A scene
// without one shows its camera's clear colour and no haze. The first active one is used.
#include "platform/core/reflect.h"

namespace fd {

class Sky : public Component {
public:
    Vec4 zenith{0.36f, 0.58f, 0.88f, 1};
    Vec4 horizon{0.74f, 0.85f, 0.96f, 1};
    // Eye distances in metres: shapes start to fade at fogStart and are gone in the haze at fogEnd.
    float fogStart = 80;
    float fogEnd = 260;

    static void describe(Schema<Sky>& s) {
        s.field("zenith", &Sky::zenith)
            .field("horizon", &Sky::horizon)
            .field("fogStart", &Sky::fogStart)
            .field("fogEnd", &Sky::fogEnd);
    }
};

}  // namespace fd
