#pragma once
// An object that switches itself off `CloseinGivenTime` seconds after it first starts (a hint that
// goes away by itself). It counts once: switched on again later, it stays on.
#include "platform/core/reflect.h"

namespace fd {

class CloseObject : public Behaviour {
public:
    int CloseinGivenTime = 0;

    static void describe(Schema<CloseObject>& s);

    void CloseThisObject();

    void started() override;
};

}  // namespace fd
