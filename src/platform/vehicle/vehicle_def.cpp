/*
 * Turns pedal and axis inputs into clamped car controls, and fills in a box chassis for the
 * default car.
 */
#include "platform/vehicle/vehicle_def.h"

#include <algorithm>

namespace fd {

float VehicleControls::steering() const {
    return std::clamp(std::clamp(right, 0.0f, 1.0f) - std::clamp(left, 0.0f, 1.0f), -1.0f, 1.0f);
}

// Each signed axis is split into two one-sided inputs: throttle -0.4 gives accelerate 0 and brake
// 0.4.
VehicleControls VehicleControls::fromAxes(float throttle, float steer) {
    VehicleControls c;
    c.accelerate = std::clamp(throttle, 0.0f, 1.0f);
    c.brake = std::clamp(-throttle, 0.0f, 1.0f);
    c.right = std::clamp(steer, 0.0f, 1.0f);
    c.left = std::clamp(-steer, 0.0f, 1.0f);
    return c;
}

BodyDef chassisBodyDef(const glm::vec3& position, OwnerId owner) {
    BodyDef def;
    def.shape.kind = ShapeKind::Box;
    def.shape.halfExtents = {0.9f, 0.45f, 2.1f};
    // With the half height of 0.45, the box spans 0.3 to 1.2 above the body's origin.
    def.shape.center = {0.0f, 0.75f, 0.0f};
    def.mass = 1200.0f;
    def.drag = 0.05f;
    def.angularDrag = 0.5f;
    def.position = position;
    def.owner = owner;
    return def;
}

}  // namespace fd
