/*
 * Each update reads a target angle from the Animator, moves the leaf toward it by at most one step
 * and writes the result as an offset from the yaw it had at start.
 */
#include "places/door_leaf.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace fd {

void DoorLeaf::describe(Schema<DoorLeaf>& s) {
    s.field("openAngle", &DoorLeaf::openAngle)
        .field("swingSpeed", &DoorLeaf::swingSpeed)
        .field("halfSwingTime", &DoorLeaf::halfSwingTime);
}

void DoorLeaf::started() {
    closedYaw_ = object().localEuler().y;
}

void DoorLeaf::update() {
    // Without an Animator the target stays 0, the closed position.
    float target = 0;
    if (const auto* animator = object().get<Animator>()) {
        if (animator->getBool("open") || animator->getBool("Oopen") || animator->getBool("Iopen"))
            target = openAngle;
        else if (animator->currentState() == "HalfOpenClose" && animator->stateTime() < halfSwingTime)
            target = openAngle * 0.5f;
    }
    const float step = swingSpeed * world().time().deltaTime;
    // The clamp stops the leaf on its target: at 240 degrees per second a 0.05 s frame allows 12
    // degrees, yet from 90 toward 95 it ends at 95.
    angle_ = target > angle_ ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
    Vec3 euler = object().localEuler();
    euler.y = closedYaw_ + angle_;
    object().setLocalEuler(euler);
}

}  // namespace fd
