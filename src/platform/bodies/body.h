#pragma once
// A rigid body: its shape is the first solid volume on the same object (a unit box without one).
// Drag and angular drag are damping per second: 0.05 rolls on, 5 to 6 brakes within a second.
#include "platform/core/reflect.h"
#include "platform/physics/physics_id.h"
#include "platform/physics/physics_world.h"

namespace fd {

class Body final : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;

    static void describe(Schema<Body>& s) {
        s.field("mass", &Body::mass)
            .field("drag", &Body::drag)
            .field("angularDrag", &Body::angularDrag)
            .field("isKinematic", &Body::isKinematic)
            .field("useGravity", &Body::useGravity)
            .field("freezeRotation", &Body::freezeRotation)
            .op("SetDrag", &Body::setDrag)
            .op("SetKinematic", &Body::setKinematic);
    }

    void setDrag(float d);
    void setKinematic(bool k);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& v);
    PhysicsId physicsId() const { return id_; }

    void enabled() override;
    void disabled() override;

private:
    friend class PhysicsService;
    PhysicsId id_;
};

}  // namespace fd
