#pragma once
// Doors that stand open while the character is in front of them: the automatic house door
// (`MainDoor`) and the fridge (`Fridge`). Each sets "open" on the Animator of the object it names
// while a body tagged "Player" stays in its volume, and clears it when that body leaves.
#include "platform/core/reflect.h"

namespace fd {

class OpenWhileInFront : public Behaviour {
public:
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;

protected:
    // The object whose Animator opens.
    virtual const ObjectRef& opened() const = 0;
};

class MainDoor : public OpenWhileInFront {
public:
    ObjectRef HouseDoor;  // carries the door's Animator

    static void describe(Schema<MainDoor>& s);

protected:
    const ObjectRef& opened() const override { return HouseDoor; }
};

}  // namespace fd
