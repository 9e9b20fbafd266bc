#pragma once
// Settings and driver inputs of a four-wheeled car (see raycast_car.h).
//
// How to use: the defaults describe a ~1200 kg family car that tops out near 18 m/s and turns in
// about 8 m at walking pace; chassisBodyDef() gives a matching chassis for PhysicsWorld::addBody.
// The car's forward is its local +Z, up +Y and right +X. Wheel offsets are from the body's
// origin, which is also its centre of mass: keep it low (the car's floor) and the car stays upright.
#include <glm/vec3.hpp>

#include "platform/physics/physics_defs.h"

namespace fd {

// What the on-screen pedals and steering feed in; every value is 0..1 and out-of-range values are
// clamped. `brake` brakes while the car rolls forward and reverses once it has (nearly) stopped.
struct VehicleControls {
    float accelerate = 0.0f;
    float brake = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    // -1 (full left) .. 1 (full right).
    float steering() const;
    // From a throttle axis (-1 brake/reverse .. 1 accelerate) and a steering axis (-1 left .. 1 right).
    static VehicleControls fromAxes(float throttle, float steer);
};

struct VehicleDef {
    float wheelRadius = 0.35f;
    float halfTrack = 0.8f;          // sideways offset of each wheel
    float frontAxle = 1.3f;          // forward offset of the front wheels
    float rearAxle = -1.3f;          // forward offset of the rear (driven) wheels
    float connectionHeight = 0.55f;  // height of the suspension mounts above the origin
    float suspensionRestLength = 0.3f;
    float suspensionTravel = 0.25f;
    // Spring rate per unit of chassis mass; 40 settles the car about 6 cm under its weight.
    float suspensionStiffness = 40.0f;
    float suspensionDamping = 4.0f;
    float suspensionCompression = 3.0f;
    // Tyre grip as a multiple of the load on the wheel.
    float grip = 1.6f;
    // Share of the sideways tyre force that rolls the body; small values keep it flat in turns.
    float rollInfluence = 0.05f;

    float engineForce = 5000.0f;   // newtons at full throttle
    float reverseForce = 3000.0f;  // newtons at full reverse
    float brakeForce = 9000.0f;    // newtons over all wheels at full brake (and while disabled)
    float rollingResistance = 150.0f;
    float topSpeed = 18.0f;        // m/s; the engine fades out just below it
    float reverseTopSpeed = 5.0f;  // m/s
    float maxSteerAngle = 24.0f;   // degrees at the front wheels when standing
    // Steering shrinks with speed: at this speed the wheels turn half as far.
    float steerHalvingSpeed = 20.0f;
    float steerRate = 150.0f;  // degrees per second the wheels turn towards the input

    bool enabled = true;
};

// A chassis body that fits the default VehicleDef: 1200 kg, a box riding on the wheels, origin at
// the floor of the car.
BodyDef chassisBodyDef(const glm::vec3& position = glm::vec3(0.0f), OwnerId owner = 0);

}  // namespace fd
