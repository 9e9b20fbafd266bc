#include "platform/vehicle/raycast_car.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

#include "platform/physics/bullet_access.h"

namespace fd {

using bullet::toGlm;

namespace {

// Wheel rays see what a car can stand on: solid things other than the car itself.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject* chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback cb(from, to, chassis_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    class Callback : public btCollisionWorld::ClosestRayResultCallback {
    public:
        Callback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
            : ClosestRayResultCallback(from, to), ignore_(ignore) {
            m_collisionFilterGroup = bullet::solidRayGroup();
            m_collisionFilterMask = bullet::solidRayMask();
            // Bullet's default ray test against boxes misses their faces by centimetres on the
            // town's large ground slabs, which set the springs bouncing on level ground.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != ignore_ && ClosestRayResultCallback::needsCollision(proxy);
        }

    private:
        const btCollisionObject* ignore_;
    };

    btCollisionWorld& world_;
    const btCollisionObject* chassis_;
};

// How much of the engine is left near a top speed; the fade keeps the car from overshooting it.
float engineShare(float speed, float top) {
    if (top <= 0.0f) return 0.0f;
    return std::clamp((top - speed) / (0.15f * top), 0.0f, 1.0f);
}

}  // namespace

struct RaycastCar::Impl : btActionInterface {
    Impl(PhysicsWorld& world, PhysicsId chassis, const VehicleDef& def)
        : world_(world), chassis_(chassis), def_(def) {
        enabled_ = def.enabled;
        life_ = bullet::lifetime(world);
        body_ = bullet::rigidBody(world, chassis);
        if (!body_) return;
        // The car is driven from inside the step, where nothing would wake a sleeping chassis.
        bullet::keepAwake(world, chassis);
        btDiscreteDynamicsWorld& dynamics = bullet::dynamicsWorld(world);
        raycaster_ = std::make_unique<WheelRaycaster>(dynamics, body_);

        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = def.suspensionStiffness;
        tuning.m_suspensionCompression = def.suspensionCompression;
        tuning.m_suspensionDamping = def.suspensionDamping;
        tuning.m_maxSuspensionTravelCm = def.suspensionTravel * 100.0f;
        tuning.m_frictionSlip = def.grip;
        // Bullet caps each spring in newtons; allow a few times the car's share of its weight.
        tuning.m_maxSuspensionForce = std::max(bullet::massOf(world, chassis), 1.0f) * 9.81f * 2.0f;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body_, raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);

        const btVector3 down(0, -1, 0);
        const btVector3 axle(-1, 0, 0);
        const float x = def.halfTrack;
        const float y = def.connectionHeight;
        const btVector3 mounts[kWheelCount] = {
            {-x, y, def.frontAxle}, {x, y, def.frontAxle}, {-x, y, def.rearAxle}, {x, y, def.rearAxle}};
        for (int i = 0; i < kWheelCount; ++i) {
            btWheelInfo& wheel = vehicle_->addWheel(mounts[i], down, axle, def.suspensionRestLength,
                                                    def.wheelRadius, tuning, i < 2);
            wheel.m_rollInfluence = def.rollInfluence;
        }
        dynamics.addAction(this);
        attached_ = true;
    }

    ~Impl() override {
        if (attached_ && !life_.expired()) bullet::dynamicsWorld(world_).removeAction(this);
    }

    // The chassis must be a dynamic body in the simulation; a kinematic (parked) or disabled one is
    // left alone, which also keeps Bullet from dividing by its zero mass.
    bool drivable() const {
        if (!vehicle_ || life_.expired()) return false;
        return bullet::rigidBody(world_, chassis_) == body_ && bullet::simulated(world_, chassis_);
    }

    float speed() const {
        if (!vehicle_ || !valid()) return 0.0f;
        btVector3 forward = body_->getWorldTransform().getBasis().getColumn(2);
        return body_->getLinearVelocity().dot(forward);
    }

    bool valid() const {
        if (!vehicle_ || life_.expired()) return false;
        return bullet::rigidBody(world_, chassis_) == body_;
    }

    void updateAction(btCollisionWorld*, btScalar dt) override {
        if (!drivable()) return;
        stepped_ = true;
        float v = speed();
        float engine = 0.0f;
        float brake = 0.0f;
        float steerTarget = 0.0f;
        if (!enabled_) {
            brake = def_.brakeForce;
        } else {
            float accelerate = std::clamp(controls_.accelerate, 0.0f, 1.0f);
            float reverse = std::clamp(controls_.brake, 0.0f, 1.0f);
            // Each pedal brakes while the car still rolls the other way, then drives.
            if (accelerate > 0.0f) {
                if (v < -0.5f) {
                    brake = std::max(brake, def_.brakeForce * accelerate);
                } else {
                    engine += def_.engineForce * accelerate * engineShare(v, def_.topSpeed);
                }
            }
            if (reverse > 0.0f) {
                if (v > 0.5f) {
                    brake = std::max(brake, def_.brakeForce * reverse);
                } else {
                    engine -= def_.reverseForce * reverse * engineShare(-v, def_.reverseTopSpeed);
                }
            }
            if (accelerate == 0.0f && reverse == 0.0f) brake = def_.rollingResistance;
            float fade = 1.0f / (1.0f + std::abs(v) / std::max(def_.steerHalvingSpeed, 0.1f));
            steerTarget = controls_.steering() * def_.maxSteerAngle * fade;
        }
        float maxTurn = def_.steerRate * dt;
        steer_ += std::clamp(steerTarget - steer_, -maxTurn, maxTurn);

        // Bullet takes brakes as an impulse per wheel and step.
        float wheelBrake = brake / kWheelCount * dt;
        for (int i = 0; i < kWheelCount; ++i) {
            bool front = i < 2;
            // A positive angle about the up axis turns the wheel from +Z towards +X, the car's right.
            vehicle_->setSteeringValue(front ? glm::radians(steer_) : 0.0f, i);
            vehicle_->applyEngineForce(front ? 0.0f : engine * 0.5f, i);
            vehicle_->setBrake(engine != 0.0f && !front ? 0.0f : wheelBrake, i);
        }
        vehicle_->updateVehicle(dt);
    }

    void debugDraw(btIDebugDraw*) override {}

    PhysicsWorld& world_;
    PhysicsId chassis_;
    VehicleDef def_;
    VehicleControls controls_;
    bool enabled_ = true;
    float steer_ = 0.0f;  // degrees, positive right
    std::weak_ptr<int> life_;
    btRigidBody* body_ = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool attached_ = false;
    bool stepped_ = false;  // Bullet fills in the suspension's state on the first drivable step
};

RaycastCar::RaycastCar(PhysicsWorld& world, PhysicsId chassis, const VehicleDef& def)
    : impl_(std::make_unique<Impl>(world, chassis, def)) {}
RaycastCar::~RaycastCar() = default;
RaycastCar::RaycastCar(RaycastCar&&) noexcept = default;
RaycastCar& RaycastCar::operator=(RaycastCar&&) noexcept = default;

void RaycastCar::setControls(const VehicleControls& controls) {
    impl_->controls_ = controls;
}
const VehicleControls& RaycastCar::controls() const {
    return impl_->controls_;
}
void RaycastCar::setEnabled(bool enabled) {
    impl_->enabled_ = enabled;
}
bool RaycastCar::enabled() const {
    return impl_->enabled_;
}
PhysicsId RaycastCar::chassis() const {
    return impl_->chassis_;
}
bool RaycastCar::valid() const {
    return impl_->valid();
}
float RaycastCar::forwardSpeed() const {
    return impl_->speed();
}
float RaycastCar::steeringAngle() const {
    return impl_->steer_;
}

glm::vec3 RaycastCar::wheelPosition(int wheel) const {
    if (!impl_->valid() || wheel < 0 || wheel >= kWheelCount) return glm::vec3(0.0f);
    impl_->vehicle_->updateWheelTransform(wheel, false);
    return toGlm(impl_->vehicle_->getWheelTransformWS(wheel).getOrigin());
}

glm::quat RaycastCar::wheelRotation(int wheel) const {
    if (!impl_->valid() || wheel < 0 || wheel >= kWheelCount) return glm::quat(1, 0, 0, 0);
    impl_->vehicle_->updateWheelTransform(wheel, false);
    return toGlm(impl_->vehicle_->getWheelTransformWS(wheel).getRotation());
}

bool RaycastCar::wheelOnGround(int wheel) const {
    if (!impl_->valid() || wheel < 0 || wheel >= kWheelCount) return false;
    return impl_->vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

std::optional<WheelPose> RaycastCar::wheelPose(int wheel) const {
    if (!impl_->valid() || !impl_->stepped_ || wheel < 0 || wheel >= kWheelCount) return std::nullopt;
    const btWheelInfo& info = impl_->vehicle_->getWheelInfo(wheel);
    WheelPose pose;
    pose.hub = toGlm(info.m_chassisConnectionPointCS +
                     info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength);
    pose.steering = glm::degrees(static_cast<float>(info.m_steering));
    pose.spin = glm::degrees(static_cast<float>(info.m_rotation));
    return pose;
}

}  // namespace fd
