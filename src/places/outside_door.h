#pragma once
// A door to the outside (the house's front door). Besides registering with the door manager, it
// has an opening of its own for its `Player` (bound to a button), and walking characters passing
// it swing the leaf half open and shut.
#include "places/door_steps.h"
#include "places/door_volume.h"

namespace fd {

class OutsideDoor : public DoorVolume {
public:
    static constexpr float kSwitchDelay = 0.2f;
    static constexpr float kOpenTime = 2.0f;

    ObjectRef OpenDoorButton;  // set in scenes, read by nothing: the manager owns the button

    static void describe(Schema<OutsideDoor>& s);

    void triggerEnter(GameObject& other) override;

    void OpenDoorProccess();
    void CloseImmediate();

private:
    Routine opening(ObjectRef character);
    FrozenYaw yaw_;
};

}  // namespace fd
