#pragma once
// A button's switch: each press turns `ObjectUsed` on if it is off and off if it is on (a lamp).
#include "platform/core/reflect.h"

namespace fd {

class OnOff : public Behaviour {
public:
    ObjectRef ObjectUsed;

    static void describe(Schema<OnOff>& s);

    void KroOnOff();
};

}  // namespace fd
