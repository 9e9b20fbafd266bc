#pragma once
// The fridge: its door stands open while the character is in front of it, as the house door does.
#include "places/main_door.h"

namespace fd {

class Fridge : public OpenWhileInFront {
public:
    ObjectRef FridgeObj;  // the fridge's door, with an Animator

    static void describe(Schema<Fridge>& s);

protected:
    const ObjectRef& opened() const override { return FridgeObj; }
};

}  // namespace fd
