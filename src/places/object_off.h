#pragma once
// An object that goes away `timer` seconds after it becomes active: removed from the scene
// (`DestroyObj`) or switched off (`Off`). Switched off, it counts again from its next activation;
// removed, or with neither flag, it counts once. `Stop` is set while a switch-off is on its way.
#include "platform/core/reflect.h"

namespace fd {

class ObjectOff : public Behaviour {
public:
    bool DestroyObj = false;
    bool Off = false;
    float timer = 0;
    bool Stop = false;

    static void describe(Schema<ObjectOff>& s);

    void OffDestroyOrOff();

    void update() override;
};

}  // namespace fd
