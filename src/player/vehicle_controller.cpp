/*
 * Owns a RaycastCar and keeps it matched to the object's current Body. attach() builds it and is
 * tried on enabling and at every physics step, so a body that appears late is still picked up.
 * Controls are stored here as well as passed on, which lets them outlast a rebuild. update() only
 * copies the wheel poses to the scene objects.
 */
#include "player/vehicle_controller.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/bodies/body.h"
#include "platform/bodies/physics_service.h"
#include "platform/core/world.h"

namespace fd {

void VehicleController::describe(Schema<VehicleController>& s) {
    s.field("engineForce", &VehicleController::engineForce)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("wheels", &VehicleController::wheels)
        .field("speed", &VehicleController::speed);
}

void VehicleController::attach() {
    auto* body = object().get<Body>();
    if (!body || body->physicsId().empty()) return;
    // Nothing to do while the car still sits on the same valid body; this is the usual case in a
    // physics step.
    if (vehicle_ && vehicle_->chassis() == body->physicsId() && vehicle_->valid()) return;
    // The tuning is copied when the car is built, so a later change to these fields reaches it
    // only at the next rebuild.
    VehicleDef def;
    def.engineForce = engineForce;
    def.topSpeed = topSpeed;
    def.maxSteerAngle = maxSteerAngle;
    def.brakeForce = brakeForce;
    def.enabled = isLive();
    // Drops the old car first; the assignment alone would build the new one while the old one
    // still existed.
    vehicle_.reset();
    vehicle_ = std::make_unique<RaycastCar>(PhysicsService::of(world()).physics(), body->physicsId(), def);
    // Hands over controls that were set before this car existed.
    vehicle_->setControls(controls_);
}

void VehicleController::setControls(const VehicleControls& controls) {
    controls_ = controls;
    if (vehicle_) vehicle_->setControls(controls);
}

float VehicleController::forwardSpeed() const {
    return vehicle_ ? vehicle_->forwardSpeed() : 0.0f;
}

void VehicleController::enabled() {
    attach();
    if (vehicle_) vehicle_->setEnabled(true);
}

void VehicleController::disabled() {
    // The car keeps its wheels (a parked car still stands on them) but loses its engine.
    controls_ = {};
    if (vehicle_) {
        vehicle_->setControls(controls_);
        vehicle_->setEnabled(false);
    }
}

void VehicleController::fixedUpdate() {
    attach();
    speed = forwardSpeed();
}

void VehicleController::update() {
    if (!vehicle_) return;
    const GameObject& car = object();
    // Copes with a wheel list that is shorter or longer than the car's own count.
    const int count = std::min(static_cast<int>(wheels.size()), RaycastCar::kWheelCount);
    for (int i = 0; i < count; ++i) {
        std::optional<WheelPose> pose = vehicle_->wheelPose(i);
        if (!pose || !wheels[i]) continue;
        // The right-hand factor acts first: the wheel rolls about its axle and is then steered, so
        // the axle turns with the steering.
        Quat turn = glm::angleAxis(glm::radians(pose->steering), Vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(pose->spin), Vec3(1, 0, 0));
        // The hub is given in the car's space, so it is rotated with the car before its position
        // is added.
        wheels[i]->setPosition(car.position() + car.rotation() * pose->hub);
        wheels[i]->setRotation(car.rotation() * turn);
    }
}

void VehicleController::removed() {
    vehicle_.reset();
}

}  // namespace fd
