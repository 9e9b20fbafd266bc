#pragma once
// A door between rooms. Besides registering with the door manager, it opens for walking
// characters for 4 s, and for the camera that travels through the rooms (tag "TCam") for 3 s,
// switching its `Enables` on for that camera whoever the player controls.
#include "places/door_volume.h"

namespace fd {

class InsideDoor : public DoorVolume {
public:
    static constexpr float kWalkerOpenTime = 4.0f;

    static void describe(Schema<InsideDoor>& s);

    void triggerEnter(GameObject& other) override;

private:
    Routine walkerPasses();
    Routine cameraPasses();
};

}  // namespace fd
