#pragma once
// The state behind PhysicsWorld, shared by this module's sources; other modules reach the Bullet
// objects through bullet_access.h only.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/bullet_shapes.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/physics_world.h"

namespace fd::detail {

struct Slot {
    std::uint32_t generation = 1;
    bool used = false;
    PhysicsKind kind = PhysicsKind::None;
    OwnerId owner = 0;
    bool enabled = true;
    bool inWorld = false;
    int group = 0;

    // Volumes.
    bool trigger = false;
    bool moving = false;

    // Bodies.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool kinematic = false;
    bool useGravity = true;
    glm::vec3 pendingAngularAcceleration{0.0f};
    // Set for bodies driven from inside a step (a vehicle chassis), which nothing else would wake.
    bool neverSleeps = false;

    // Characters.
    CharacterDef character;
    CharacterState state;

    ShapeHolder shape;
    // A btRigidBody for bodies, a plain collision object otherwise.
    std::unique_ptr<btCollisionObject> object;

    btRigidBody* body() const {
        return kind == PhysicsKind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    bool dynamic() const { return kind == PhysicsKind::Body && !kinematic; }
};

}  // namespace fd::detail

namespace fd {

namespace detail {
// Hands trigger pairs to the world instead of building contacts for them: a zone only needs to
// know whether something overlaps it, and a deep overlap is the costliest contact Bullet computes.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerAwareDispatcher(btCollisionConfiguration* configuration);
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> triggerPairs;
};
}  // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    detail::Slot* find(PhysicsId id);
    const detail::Slot* find(PhysicsId id) const;
    PhysicsId idOf(std::uint32_t index) const { return {index, slots[index].generation}; }
    PhysicsId allocate(PhysicsKind kind, OwnerId owner);
    // False (and a warning, the first time) for values that must not reach Bullet.
    bool accept(bool ok, const char* what);
    int groupOf(const detail::Slot& slot) const;
    void addToWorld(std::uint32_t index);
    void removeFromWorld(std::uint32_t index);
    void forgetContacts(std::uint32_t index);
    // Wakes the bodies touching this thing, before it moves away or leaves the simulation.
    void wakeTouching(std::uint32_t index);
    void collectContacts();
    void collectTriggerOverlaps();

    btDefaultCollisionConfiguration configuration;
    detail::TriggerAwareDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<detail::Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    detail::ContactTracker triggerContacts;
    detail::ContactTracker collisionContacts;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    // Leaves caused between steps (removal, disabling) wait here for the next step.
    std::vector<TriggerEvent> pendingTriggerEvents;
    std::vector<CollisionEvent> pendingCollisionEvents;

    bool warnedNonFinite = false;
    // Lets vehicles tell whether the world they hang on still exists.
    std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};

namespace detail {

// The way into a PhysicsWorld's state for this module's sources beside it (bullet_access.cpp).
struct PhysicsWorldAccess {
    static PhysicsWorld::Impl& impl(PhysicsWorld& world) { return *world.impl_; }
    static const PhysicsWorld::Impl& impl(const PhysicsWorld& world) { return *world.impl_; }
};

}  // namespace detail
}  // namespace fd
