#pragma once
// The drivable car on a scene object: the platform's raycast car (RaycastCar) over the object's
// Body. The component's enable switch is the car's: disabled, it has no engine and holds its
// brakes; enabled, it drives with the controls last handed to it (the on-screen driving controls
// do). The objects in `wheels` (front left, front right, rear left, rear right) are drawn where the
// car's wheels are: on their springs, steered and rolled; until the car first drives they keep the
// places the scene gives them.
#include <memory>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/vehicle/raycast_car.h"

namespace fd {

class VehicleController : public Behaviour {
public:
    float engineForce = 5000;
    float topSpeed = 18;
    float maxSteerAngle = 24;
    float brakeForce = 9000;
    std::vector<ObjectRef> wheels;
    // Run-time: along the car's forward axis, m/s (negative in reverse), as of the last step.
    float speed = 0;

    static void describe(Schema<VehicleController>& s);

    void setControls(const VehicleControls& controls);
    const VehicleControls& controls() const { return controls_; }
    // Along the car's forward axis, m/s; 0 before the car exists in the physics world.
    float forwardSpeed() const;
    // The platform's car, once the body exists; null before.
    const RaycastCar* vehicle() const { return vehicle_.get(); }

    void enabled() override;
    void disabled() override;
    void fixedUpdate() override;
    void update() override;
    void removed() override;

private:
    // The body is made again when its object is switched off and on: follow it to its new id.
    void attach();

    std::unique_ptr<RaycastCar> vehicle_;
    VehicleControls controls_;
};

}  // namespace fd
