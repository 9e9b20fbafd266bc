#pragma once
// Drives a chassis body of a PhysicsWorld as a four-wheeled car (Bullet's raycast vehicle).
//
// How to use:
//   PhysicsId chassis = world.addBody(chassisBodyDef(start, carObject));
//   RaycastCar car(world, chassis);            // front wheels steer, rear wheels drive
//   each frame: car.setControls({.accelerate = pedal, .left = l, .right = r});
//   world.step() then drives the car; read the chassis back like any body.
// The chassis stays an ordinary body: its drag brakes the car, its kinematic flag parks it, its
// owner id is what triggers report. Disabled, the car has no engine and holds its brakes.
// Destroy cars before their world; one whose chassis was removed simply does nothing.
#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_id.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_def.h"

namespace fd {

// A wheel as it sits on its car, in the chassis' own space (forward +Z, right +X, up +Y).
struct WheelPose {
    glm::vec3 hub{0.0f};  // the suspension's current length below the wheel's mount
    float steering = 0;   // degrees about the up axis, positive to the right
    float spin = 0;       // degrees rolled about the axle; grows while the car rolls forward
};

class RaycastCar {
public:
    static constexpr int kWheelCount = 4;  // front left, front right, rear left, rear right

    RaycastCar(PhysicsWorld& world, PhysicsId chassis, const VehicleDef& def = {});
    ~RaycastCar();
    RaycastCar(RaycastCar&&) noexcept;
    RaycastCar& operator=(RaycastCar&&) noexcept;

    void setControls(const VehicleControls& controls);
    const VehicleControls& controls() const;
    void setEnabled(bool enabled);
    bool enabled() const;

    PhysicsId chassis() const;
    // False when the chassis is not a dynamic body of a living world; such a car does nothing.
    bool valid() const;
    // Along the car's forward axis, m/s; negative while reversing.
    float forwardSpeed() const;
    // Current angle of the front wheels in degrees; positive to the right.
    float steeringAngle() const;

    // Wheel poses for drawing, in world space.
    glm::vec3 wheelPosition(int wheel) const;
    glm::quat wheelRotation(int wheel) const;
    bool wheelOnGround(int wheel) const;
    // Empty until the car has been stepped while drivable (a car parked from the start has no
    // suspension state yet); afterwards the pose of the last step, also once parked again.
    std::optional<WheelPose> wheelPose(int wheel) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
