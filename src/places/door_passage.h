#pragma once
// What the door manager asks of the door the character stands at, whichever kind of door it is:
// the objects that door switches when the controlled character passes it.
namespace fd {

class DoorPassage {
public:
    virtual ~DoorPassage() = default;
    virtual void EnableObjects() = 0;
    virtual void DisableObjects() = 0;
};

}  // namespace fd
