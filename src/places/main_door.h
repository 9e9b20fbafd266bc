#pragma once
// An automatic house door: it stands open while the character is in front of it.
#include "platform/core/reflect.h"

namespace fd {

class MainDoor : public Behaviour {
public:
    ObjectRef HouseDoor;  // carries the door's Animator

    static void describe(Schema<MainDoor>& s);

    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;
};

}  // namespace fd
