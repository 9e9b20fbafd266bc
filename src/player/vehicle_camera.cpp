/*
 * Places the camera behind its target, at once when switched on and gradually in every lateUpdate
 * after that. Both paths take the goal from wanted() and aim directly at the car, so only the
 * position is eased.
 */
#include "player/vehicle_camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void VehicleCamera::describe(Schema<VehicleCamera>& s) {
    s.field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("followRate", &VehicleCamera::followRate);
}

// Needs a target; both callers check for one first. A car at the origin facing +z gives (0, 3, -7)
// with the default fields.
Vec3 VehicleCamera::wanted() const {
    GameObject* car = target.get();
    Vec3 back = car->forward();
    back.y = 0;
    // A car standing on its nose or tail has almost no flat heading, and normalising that would
    // divide by nearly zero.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(0, 0, 1);
    return car->position() - back * distance + Vec3(0, height, 0);
}

void VehicleCamera::snap() {
    GameObject* car = target.get();
    if (!car) return;
    object().setPosition(wanted());
    object().lookAt(car->position() + Vec3(0, lookHeight, 0));
}

void VehicleCamera::enabled() {
    snap();
}

void VehicleCamera::lateUpdate() {
    GameObject* car = target.get();
    if (!car) return;
    // At 0.02 s a tenth of the way is covered. Frames longer than 0.2 s are held at 1, so the
    // camera cannot overshoot.
    const float t = std::clamp(followRate * world().time().deltaTime, 0.0f, 1.0f);
    object().setPosition(glm::mix(object().position(), wanted(), t));
    object().lookAt(car->position() + Vec3(0, lookHeight, 0));
}

}  // namespace fd
