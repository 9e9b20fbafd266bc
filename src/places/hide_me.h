#pragma once
// A volume where walking characters leave the scene's view: each one that comes in is switched
// off (the children disappearing into the school). The player and everything else pass through.
#include "platform/core/reflect.h"

namespace fd {

class HideMe : public Behaviour {
public:
    static void describe(Schema<HideMe>& s);

    void triggerEnter(GameObject& other) override;
};

}  // namespace fd
