#pragma once
// The physics of one scene: volumes, rigid bodies and character movers over Bullet.
//
// How to use:
//   PhysicsWorld world;
//   PhysicsId floor = world.addVolume({.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}});
//   PhysicsId zone = world.addVolume({.trigger = true, .position = {0, 1, 5}, .owner = zoneObject});
//   PhysicsId ball = world.addBody({.shape = {.kind = ShapeKind::Sphere}, .position = {0, 3, 0}});
//   each fixed step: write kinematic transforms in, world.step(kFixedStep), read dynamic ones back,
//   then dispatch world.triggerEvents() and world.collisionEvents().
// Characters are moved from per-frame code with move(); the game applies gravity to them itself.
// Acting on an empty, removed or wrong-kind id does nothing and returns a neutral value.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_defs.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_id.h"

namespace fd {

inline constexpr float kFixedStep = 0.02f;
inline constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

enum class PhysicsKind { None, Volume, Body, Character };

// Force and Acceleration act over the next step (scaled by it); Impulse and VelocityChange act at once.
// Force and Impulse are divided by the mass, the other two are not.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct LineCastOptions {
    bool hitTriggers = false;
    PhysicsId ignore;         // usually the caster's own body
    OwnerId ignoreOwner = 0;  // everything of this owner (all colliders of the casting object)
};

struct LineHit {
    bool hit = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    PhysicsId id;
    OwnerId owner = 0;
};

// What the last move() of a character touched.
struct CharacterState {
    bool grounded = false;      // standing on walkable ground
    bool contactBelow = false;  // touching anything under the capsule, walkable or not
    bool contactSides = false;
    bool contactAbove = false;
};

namespace detail {
struct PhysicsWorldAccess;
}

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsId addVolume(const VolumeDef& def);
    PhysicsId addBody(const BodyDef& def);
    PhysicsId addCharacter(const CharacterDef& def);
    // Overlaps and touches it had end with Leave reports at the next step.
    void remove(PhysicsId id);
    bool contains(PhysicsId id) const;
    PhysicsKind kind(PhysicsId id) const;
    OwnerId owner(PhysicsId id) const;

    // A disabled thing is out of the simulation: it neither moves, collides, reports nor is hit by
    // line casts; its overlaps end with Leave reports at the next step. It keeps its settings.
    void setEnabled(PhysicsId id, bool enabled);
    bool enabled(PhysicsId id) const;

    void setPosition(PhysicsId id, const glm::vec3& position);
    glm::vec3 position(PhysicsId id) const;
    void setRotation(PhysicsId id, const glm::quat& rotation);
    glm::quat rotation(PhysicsId id) const;

    // Volumes.
    bool isTrigger(PhysicsId id) const;

    // Bodies.
    void setMass(PhysicsId id, float mass);
    float mass(PhysicsId id) const;
    void setDrag(PhysicsId id, float drag);
    float drag(PhysicsId id) const;
    float angularDrag(PhysicsId id) const;
    // A kinematic body is moved only by setPosition/setRotation; forces and velocities are ignored
    // and it stops at once when it becomes kinematic.
    void setKinematic(PhysicsId id, bool kinematic);
    bool kinematic(PhysicsId id) const;
    void setVelocity(PhysicsId id, const glm::vec3& velocity);
    glm::vec3 velocity(PhysicsId id) const;
    void setAngularVelocity(PhysicsId id, const glm::vec3& velocity);
    glm::vec3 angularVelocity(PhysicsId id) const;
    void addForce(PhysicsId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(PhysicsId id, const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Characters: sweeps the capsule by the displacement, sliding along walls and climbing steps,
    // and stops short of anything solid. Returns (and keeps) what it touched.
    CharacterState move(PhysicsId id, const glm::vec3& displacement);
    CharacterState characterState(PhysicsId id) const;

    LineHit lineCast(const glm::vec3& from, const glm::vec3& to, const LineCastOptions& options = {}) const;

    void setGravity(const glm::vec3& gravity);
    glm::vec3 gravity() const;

    // One fixed step. Drag is applied first, as v *= 1 / (1 + drag * dt), which never reverses a body
    // and gives a stopping distance of v / drag. A non-positive dt does nothing at all.
    void step(float dt = kFixedStep);
    const std::vector<TriggerEvent>& triggerEvents() const;
    const std::vector<CollisionEvent>& collisionEvents() const;

private:
    friend struct detail::PhysicsWorldAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
