/*
 * Handle lookups go through PhysicsWorldAccess afresh on each call, and a handle that finds no
 * slot yields null, false, zero or no action.
 */
#include "platform/physics/bullet_access.h"

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/world_impl.h"

namespace fd::bullet {

using detail::PhysicsWorldAccess;

btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world) {
    return PhysicsWorldAccess::impl(world).world;
}
btRigidBody* rigidBody(const PhysicsWorld& world, PhysicsId id) {
    const detail::Slot* slot = PhysicsWorldAccess::impl(world).find(id);
    return slot ? slot->body() : nullptr;
}
bool simulated(const PhysicsWorld& world, PhysicsId id) {
    const detail::Slot* slot = PhysicsWorldAccess::impl(world).find(id);
    // Having a body does not prove that it is being stepped, so inWorld is tested separately.
    return slot && slot->body() && slot->inWorld && slot->dynamic();
}
float massOf(const PhysicsWorld& world, PhysicsId id) {
    const detail::Slot* slot = PhysicsWorldAccess::impl(world).find(id);
    // Zero also stands for a handle that finds nothing, so check before dividing by it.
    return slot ? slot->mass : 0.0f;
}
void keepAwake(PhysicsWorld& world, PhysicsId id) {
    detail::Slot* slot = PhysicsWorldAccess::impl(world).find(id);
    if (!slot || !slot->body()) return;
    slot->neverSleeps = true;
    // The forced call sets the state even on a body in DISABLE_SIMULATION, where
    // setActivationState would leave it alone.
    slot->body()->forceActivationState(DISABLE_DEACTIVATION);
}
std::weak_ptr<int> lifetime(const PhysicsWorld& world) {
    return PhysicsWorldAccess::impl(world).lifeToken;
}
int solidRayGroup() {
    return detail::kGroupDynamic;
}
int solidRayMask() {
    return detail::kSolidGroups;
}

glm::vec3 toGlm(const btVector3& v) {
    return detail::toGlm(v);
}
glm::quat toGlm(const btQuaternion& q) {
    return detail::toGlm(q);
}

}  // namespace fd::bullet
