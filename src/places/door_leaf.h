#pragma once
// Swings a door leaf about its hinge (the object's own origin) after its Animator: the leaf turns
// open while any of "open", "Oopen" or "Iopen" is set, or while the "HalfOpenClose" swing plays,
// and shuts otherwise.
#include "platform/core/reflect.h"

namespace fd {

class DoorLeaf : public Behaviour {
public:
    float openAngle = 95;    // degrees about the hinge, fully open
    float swingSpeed = 240;  // degrees per second
    float halfSwingTime = 1.5f;

    static void describe(Schema<DoorLeaf>& s);

    void started() override;
    void update() override;

    float angle() const { return angle_; }

private:
    float closedYaw_ = 0;
    float angle_ = 0;
};

}  // namespace fd
