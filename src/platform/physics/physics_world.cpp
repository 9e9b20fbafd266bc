/*
 * Keeps each physics object in a numbered slot and drives Bullet through those slots. An id is a
 * slot index plus a generation, and the index is also stored in the Bullet object, so pairs and
 * ray hits lead back to their slot. Public calls check their input, look the slot up and then act
 * on its object; enabling, disabling and removal go through addToWorld and removeFromWorld. One
 * step() damps the dynamic bodies, runs Bullet once, then turns the queued trigger pairs and
 * Bullet's contact manifolds into events. Leaves caused between steps are held back and open the
 * next step's lists.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/character_sweep.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/shape_overlap.h"
#include "platform/physics/detail/world_impl.h"

namespace fd {

using detail::Slot;
using detail::toBt;
using detail::toGlm;

namespace {

// Resting bodies hover within Bullet's contact margin; a touch this close still counts as one.
constexpr float kTouchDistance = 0.01f;
// Speed (m/s and rad/s) under which a body counts as resting; two seconds of rest put it to sleep.
constexpr float kSleepSpeed = 0.05f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// The length check matters as much as the finite one: callers normalize the rotation next, and a
// quaternion of all zeros would divide by zero there.
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           glm::dot(q, q) > 1e-12f;
}
bool finite(float f) {
    return std::isfinite(f);
}

btTransform makeTransform(const glm::vec3& position, const glm::quat& rotation) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(toBt(position));
    t.setRotation(toBt(glm::normalize(rotation)));
    return t;
}

// Mass zero leaves the inertia zero too, and Bullet then marks the body static; a positive mass
// clears that mark. The world-space inertia has to be refreshed afterwards because setMassProps
// changes only the local one.
void setMassProperties(btRigidBody& body, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
}

// Bullet calls this for each pair whose bounds overlap. A pair with a side that has no contact
// response is queued and gets no manifold, so it can't push anything. It is queued even when both
// sides sleep, because Bullet's test for that sits in the default callback, which is skipped here.
void triggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) {
        // The cast holds because this callback is installed by TriggerAwareDispatcher's own
        // constructor.
        static_cast<detail::TriggerAwareDispatcher&>(dispatcher).triggerPairs.emplace_back(a, b);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

detail::TriggerAwareDispatcher::TriggerAwareDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(triggerAwareNearCallback);
}

// ---------------------------------------------------------------------------------------------
// Impl

PhysicsWorld::Impl::Impl() {
    world.setGravity(toBt(kGravity));
    // Static volumes sleep and refresh their bounds only when they are moved (see setPosition).
    world.setForceUpdateAllAabbs(false);
}

// Slots are declared after the world in Impl, so their Bullet objects are destroyed before it;
// without this loop the world would still point at them.
PhysicsWorld::Impl::~Impl() {
    // Bullet's world walks its objects when it is destroyed, so they must leave it first.
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        if (slots[i].used) removeFromWorld(i);
    }
}

// Turns an id into its slot, or null when the id is empty, out of range, or from an earlier use of
// the slot. The pointer lasts until allocate() next grows the vector, so it must not be kept
// across an add.
detail::Slot* PhysicsWorld::Impl::find(PhysicsId id) {
    if (id.empty() || id.index >= slots.size()) return nullptr;
    Slot& slot = slots[id.index];
    return slot.used && slot.generation == id.generation ? &slot : nullptr;
}

const detail::Slot* PhysicsWorld::Impl::find(PhysicsId id) const {
    // The cast only shares the lookup, which changes nothing.
    return const_cast<Impl*>(this)->find(id);
}

// Returns ok unchanged so that callers can branch on it: the add functions substitute a default,
// the setters leave things as they were. One flag covers every kind of value, so after a warning
// about a position a bad mass is refused silently.
bool PhysicsWorld::Impl::accept(bool ok, const char* what) {
    // NaN or infinity would poison Bullet's bounding volumes for good, so such values never get in.
    if (!ok && !warnedNonFinite) {
        warnedNonFinite = true;
        log::warning(std::string("physics: ignored a non-finite ") + what + " (reported once per world)");
    }
    return ok;
}

// Reuses the slot freed last, or appends one. Appending can move the whole vector, so callers take
// their Slot reference after this call, not before. The slot comes back without a shape or an
// object, and the caller has to supply both before addToWorld.
PhysicsId PhysicsWorld::Impl::allocate(PhysicsKind kind, OwnerId owner) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    // The generation outlives the reset, since it is what tells this use of the slot from earlier
    // ones.
    std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation;
    slot.used = true;
    slot.kind = kind;
    slot.owner = owner;
    return {index, generation};
}

// Kinematic bodies, characters and moving solid volumes share one group. The result depends on
// flags that can change, so addToWorld works it out afresh each time.
int PhysicsWorld::Impl::groupOf(const Slot& slot) const {
    switch (slot.kind) {
        case PhysicsKind::Volume:
            if (slot.trigger) return slot.moving ? detail::kGroupMovingTrigger : detail::kGroupTrigger;
            return slot.moving ? detail::kGroupKinematic : detail::kGroupStatic;
        case PhysicsKind::Body:
            return slot.kinematic ? detail::kGroupKinematic : detail::kGroupDynamic;
        case PhysicsKind::Character:
            return detail::kGroupKinematic;
        case PhysicsKind::None:
            break;
    }
    return 0;
}

// Does nothing for a disabled slot or one already in the world, so the add functions can call it
// without checking. Group and mask are fixed at this moment; a change that affects them needs
// removal and a new add, as setKinematic does.
void PhysicsWorld::Impl::addToWorld(std::uint32_t index) {
    Slot& slot = slots[index];
    if (slot.inWorld || !slot.enabled) return;
    slot.group = groupOf(slot);
    int mask = detail::maskFor(slot.group);
    btCollisionObject* object = slot.object.get();
    if (slot.group == detail::kGroupStatic || slot.group == detail::kGroupTrigger) {
        // With forced bounds updates off, Bullet skips sleeping objects when it refreshes bounds,
        // so static geometry costs nothing there.
        object->forceActivationState(ISLAND_SLEEPING);
    } else if (slot.dynamic() && !slot.neverSleeps) {
        // Dynamic bodies at rest fall asleep, which is most of a step's savings. A sleeping body
        // keeps its contacts, so its trigger and collision stays go on; whatever acts on it wakes it.
        object->forceActivationState(ACTIVE_TAG);
        object->setDeactivationTime(0.0f);
    } else {
        // Kinematic things are moved from outside and must wake what they touch.
        object->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (btRigidBody* body = slot.body()) {
        world.addRigidBody(body, slot.group, mask);
        // Adding a body can hand it the world's gravity, so a body without gravity is set to zero
        // after the add, not before.
        if (!slot.useGravity) body->setGravity(btVector3(0, 0, 0));
    } else {
        world.addCollisionObject(object, slot.group, mask);
    }
    world.updateSingleAabb(object);
    slot.inWorld = true;
}

// Safe to call for something that is not in the world. Contact records stay as they are; remove()
// and setEnabled() drop them through forgetContacts.
void PhysicsWorld::Impl::removeFromWorld(std::uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.inWorld) return;
    wakeTouching(index);
    if (btRigidBody* body = slot.body()) {
        world.removeRigidBody(body);
    } else {
        world.removeCollisionObject(slot.object.get());
    }
    slot.inWorld = false;
}

// Reads the object's present transform, so it must run before a move is written, or it would
// search around the new place and leave whatever rested at the old one asleep in mid-air.
void PhysicsWorld::Impl::wakeTouching(std::uint32_t index) {
    // Anything resting on it sits inside its bounds grown by a little; a tree query keeps removals of
    // a whole scene cheap, where walking every contact per removal would not be.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // Static volumes are sleeping as well, but on purpose, so they are left out.
            if (object->getActivationState() == ISLAND_SLEEPING && !object->isStaticOrKinematicObject())
                object->activate();
            // Returning true lets the tree query go on to the next object.
            return true;
        }
    } waker;
    btVector3 lo, hi;
    const btCollisionObject* object = slots[index].object.get();
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - pad, hi + pad, waker);
}

// The events go to the pending lists because the current ones must stay unchanged until the next
// step. They are built from the ids and owners held in the record, so they remain complete after
// the slot is cleared.
void PhysicsWorld::Impl::forgetContacts(std::uint32_t index) {
    triggerContacts.forget(index, [&](ContactPhase phase, const detail::ContactRecord& r) {
        pendingTriggerEvents.push_back(
            {phase, r.first, r.firstOwner, r.second, r.secondOwner, r.secondIsTrigger});
    });
    collisionContacts.forget(index, [&](ContactPhase phase, const detail::ContactRecord& r) {
        pendingCollisionEvents.push_back({phase, r.first, r.firstOwner, r.second, r.secondOwner, {}, {}});
    });
}

// Narrows the queued pairs from overlapping bounds to overlapping shapes, and hands the survivors
// to the tracker, whose finish() gives each record its phase.
void PhysicsWorld::Impl::collectTriggerOverlaps() {
    // Pairs come from the broadphase at the start of the step; overlap is judged where things are
    // now, after it.
    for (auto [objectA, objectB] : dispatcher.triggerPairs) {
        // An object without a slot index carries Bullet's default of -1, which becomes the largest
        // unsigned value and fails the range check below.
        auto ia = static_cast<std::uint32_t>(objectA->getUserIndex());
        auto ib = static_cast<std::uint32_t>(objectB->getUserIndex());
        if (ia >= slots.size() || ib >= slots.size()) continue;
        const Slot& a = slots[ia];
        const Slot& b = slots[ib];
        // Things of one owner don't report each other; owner 0 means none, so two things without
        // an owner still do.
        if (a.owner != 0 && a.owner == b.owner) continue;
        if (!detail::shapesOverlap(*objectA, *objectB)) continue;
        // Puts the trigger first whatever order Bullet gave. With body 5 as a and zone 3 as b,
        // first becomes 3 and second 5. If both are triggers, a stays first and secondIsTrigger is
        // set, so the pair yields one record.
        bool aFirst = a.trigger;
        std::uint32_t first = aFirst ? ia : ib;
        std::uint32_t second = aFirst ? ib : ia;
        detail::ContactRecord r;
        r.first = idOf(first);
        r.second = idOf(second);
        r.firstOwner = slots[first].owner;
        r.secondOwner = slots[second].owner;
        r.secondIsTrigger = slots[second].trigger;
        triggerContacts.add(r);
    }
    dispatcher.triggerPairs.clear();
    triggerContacts.finish([&](ContactPhase phase, const detail::ContactRecord& r) {
        triggerEvents.push_back({phase, r.first, r.firstOwner, r.second, r.secondOwner, r.secondIsTrigger});
    });
}

// Reads the manifolds left by the step and records a touch for each pair with a dynamic side,
// taking its deepest point as the place and normal.
void PhysicsWorld::Impl::collectContacts() {
    int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when the shapes have no contact
        // points.
        if (points == 0) continue;
        auto ia = static_cast<std::uint32_t>(manifold->getBody0()->getUserIndex());
        auto ib = static_cast<std::uint32_t>(manifold->getBody1()->getUserIndex());
        if (ia >= slots.size() || ib >= slots.size()) continue;
        const Slot& a = slots[ia];
        const Slot& b = slots[ib];
        // A body's own zones (a character's trigger) do not report the body.
        if (a.owner != 0 && a.owner == b.owner) continue;

        // Distances are negative when shapes penetrate, so the smallest is the deepest. For 0.004,
        // -0.02 and -0.01 the loop moves to point 1 and stays there, as -0.01 is not below -0.02.
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(deepest).getDistance())
                deepest = p;
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        float distance = point.getDistance();

        // Pairs without a dynamic side, such as a character against a wall, are not reported as
        // collisions.
        if (a.dynamic() || b.dynamic()) {
            // Bullet also keeps points that are still slightly apart. A gap of 0.004 counts as a
            // touch, while 0.015 is skipped and so can end one.
            if (distance > kTouchDistance) continue;
            detail::ContactRecord r;
            r.first = idOf(ia);
            r.second = idOf(ib);
            r.firstOwner = a.owner;
            r.secondOwner = b.owner;
            r.distance = distance;
            r.point = toGlm(point.getPositionWorldOnB());
            // Bullet's normal on B points towards A, and A is recorded as first, which gives the
            // direction CollisionEvent promises.
            r.normal = toGlm(point.m_normalWorldOnB);
            collisionContacts.add(r);
        }
    }
    collisionContacts.finish([&](ContactPhase phase, const detail::ContactRecord& r) {
        CollisionEvent e{phase, r.first, r.firstOwner, r.second, r.secondOwner, r.point, r.normal};
        // The tracker's record may still hold an earlier touch, so the place and normal are
        // cleared for a Leave.
        if (phase == ContactPhase::Leave) e.point = e.normal = glm::vec3(0.0f);
        collisionEvents.push_back(e);
    });
}

// ---------------------------------------------------------------------------------------------
// Creation and removal

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// A bad position or rotation is replaced by the origin or no turn, so the caller still gets a
// valid id. The slot owns both shape and object; Bullet holds plain pointers to them, which is why
// they may be freed only after removeFromWorld.
PhysicsId PhysicsWorld::addVolume(const VolumeDef& given) {
    VolumeDef def = given;
    if (!impl_->accept(finite(def.position), "position")) def.position = glm::vec3(0.0f);
    if (!impl_->accept(finite(def.rotation), "rotation")) def.rotation = glm::quat(1, 0, 0, 0);
    PhysicsId id = impl_->allocate(PhysicsKind::Volume, def.owner);
    Slot& slot = impl_->slots[id.index];
    slot.enabled = def.enabled;
    slot.trigger = def.trigger;
    slot.moving = def.moving;
    slot.shape = detail::makeShape(def.shape);
    slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    object.setWorldTransform(makeTransform(def.position, def.rotation));
    object.setFriction(def.friction);
    object.setRestitution(def.restitution);
    int flags = def.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // This flag is what triggerAwareNearCallback looks at; slot.trigger decides the group and the
    // order within an event.
    if (def.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Overlaps, contacts and line casts find the slot again through this index.
    object.setUserIndex(static_cast<int>(id.index));
    impl_->addToWorld(id.index);
    return id;
}

PhysicsId PhysicsWorld::addBody(const BodyDef& given) {
    BodyDef def = given;
    if (!impl_->accept(finite(def.position), "position")) def.position = glm::vec3(0.0f);
    if (!impl_->accept(finite(def.rotation), "rotation")) def.rotation = glm::quat(1, 0, 0, 0);
    if (!impl_->accept(finite(def.velocity), "velocity")) def.velocity = glm::vec3(0.0f);
    if (!impl_->accept(finite(def.angularVelocity), "angular velocity"))
        def.angularVelocity = glm::vec3(0.0f);
    // The three values are judged together, so a NaN drag on a 5 kg body also resets its mass to
    // 1.
    if (!impl_->accept(finite(def.mass) && finite(def.drag) && finite(def.angularDrag), "mass or drag")) {
        def.mass = 1.0f;
        def.drag = 0.0f;
        def.angularDrag = 0.05f;
    }
    PhysicsId id = impl_->allocate(PhysicsKind::Body, def.owner);
    Slot& slot = impl_->slots[id.index];
    slot.enabled = def.enabled;
    // Bullet reads mass zero as static, so zero and negative masses become a tiny positive one and
    // the body stays dynamic.
    slot.mass = std::max(def.mass, 1e-4f);
    slot.drag = std::max(def.drag, 0.0f);
    slot.angularDrag = std::max(def.angularDrag, 0.0f);
    slot.kinematic = def.kinematic;
    slot.useGravity = def.useGravity;
    slot.shape = detail::makeShape(def.shape);

    // Bullet gets zero for a kinematic body, while slot.mass keeps the requested value for mass()
    // and for a later switch to dynamic.
    float mass = slot.kinematic ? 0.0f : slot.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) slot.shape.get()->calculateLocalInertia(mass, inertia);
    // There is no motion state, so the body's own world transform is the one record of where it
    // is, and position() and rotation() read it directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, slot.shape.get(), inertia);
    info.m_startWorldTransform = makeTransform(def.position, def.rotation);
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    // Drag is applied per second by step(); Bullet's own damping stays off.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    // Bullet's default thresholds would stop a slowly rolling ball dead.
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepSpeed;
    auto body = std::make_unique<btRigidBody>(info);
    int flags = body->getCollisionFlags();
    if (slot.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Keeps a later change of the world's gravity from reaching this body.
    if (!slot.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setAngularFactor(detail::toBtFactor(def.freezeRotation));
    body->setLinearFactor(detail::toBtFactor(def.freezePosition));
    if (!slot.kinematic) {
        body->setLinearVelocity(toBt(def.velocity));
        body->setAngularVelocity(toBt(def.angularVelocity));
    }
    body->setUserIndex(static_cast<int>(id.index));
    slot.object = std::move(body);
    impl_->addToWorld(id.index);
    return id;
}

PhysicsId PhysicsWorld::addCharacter(const CharacterDef& given) {
    CharacterDef def = given;
    if (!impl_->accept(finite(def.position) && finite(def.center), "position")) {
        def.position = glm::vec3(0.0f);
        def.center = glm::vec3(0.0f);
    }
    PhysicsId id = impl_->allocate(PhysicsKind::Character, def.owner);
    Slot& slot = impl_->slots[id.index];
    slot.enabled = def.enabled;
    slot.character = def;
    slot.character.radius = std::max(def.radius, 0.001f);
    // A capsule can't be shorter than its two caps. Height 0.6 with radius 0.5 is raised to 1.0.
    slot.character.height = std::max(def.height, 2.0f * slot.character.radius);
    // Bullet wants the length of the middle part alone: height 2.0 with radius 0.5 gives 1.0, and
    // the shortest capsule gives 0, a sphere.
    slot.shape.plain = std::make_unique<btCapsuleShape>(slot.character.radius,
                                                        slot.character.height - 2.0f * slot.character.radius);
    slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    // The Bullet object sits at the capsule's centre, not the owner's origin; setPosition() adds
    // the offset and position() takes it off again.
    object.setWorldTransform(makeTransform(def.position + def.center, glm::quat(1, 0, 0, 0)));
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object.setUserIndex(static_cast<int>(id.index));
    impl_->addToWorld(id.index);
    return id;
}

// The order matters: the object has to leave Bullet before clearing the slot destroys it. An
// unknown or stale id is ignored, so removing twice is harmless.
void PhysicsWorld::remove(PhysicsId id) {
    Slot* slot = impl_->find(id);
    if (!slot) return;
    impl_->removeFromWorld(id.index);
    impl_->forgetContacts(id.index);
    std::uint32_t next = slot->generation + 1;
    *slot = Slot{};
    // Zero marks the empty id, so when the counter wraps from 4294967295 it goes on at 1.
    slot->generation = next == 0 ? 1 : next;
    impl_->freeSlots.push_back(id.index);
}

bool PhysicsWorld::contains(PhysicsId id) const {
    return impl_->find(id) != nullptr;
}

PhysicsKind PhysicsWorld::kind(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot ? slot->kind : PhysicsKind::None;
}

OwnerId PhysicsWorld::owner(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot ? slot->owner : 0;
}

// The slot, its id and its transform survive being disabled. Leaves are queued here because a
// thing outside the world produces no more pairs that could end its contacts.
void PhysicsWorld::setEnabled(PhysicsId id, bool enabled) {
    Slot* slot = impl_->find(id);
    if (!slot || slot->enabled == enabled) return;
    slot->enabled = enabled;
    if (enabled) {
        impl_->addToWorld(id.index);
    } else {
        impl_->removeFromWorld(id.index);
        impl_->forgetContacts(id.index);
    }
}

bool PhysicsWorld::enabled(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->enabled;
}

// ---------------------------------------------------------------------------------------------
// Transforms

void PhysicsWorld::setPosition(PhysicsId id, const glm::vec3& position) {
    if (!impl_->accept(finite(position), "position")) return;
    Slot* slot = impl_->find(id);
    if (!slot) return;
    btCollisionObject& object = *slot->object;
    btTransform t = object.getWorldTransform();
    glm::vec3 origin = position;
    if (slot->kind == PhysicsKind::Character) origin += slot->character.center;
    t.setOrigin(toBt(origin));
    // Must come before the new transform is written, because wakeTouching searches around the old
    // one.
    if (slot->inWorld && slot->kind == PhysicsKind::Volume) impl_->wakeTouching(id.index);
    object.setWorldTransform(t);
    object.activate();
    // A kinematic body keeps its last transform as the start of this step's motion, so Bullet can
    // give it the velocity that pushes what it meets; a teleported dynamic body starts afresh.
    if (slot->dynamic()) object.setInterpolationWorldTransform(t);
    // activate() does not wake static volumes, so their bounds would stay at the old place without
    // this call. It also lets a line cast made before the next step find the object where it now
    // is.
    if (slot->inWorld) impl_->world.updateSingleAabb(&object);
}

glm::vec3 PhysicsWorld::position(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    if (!slot) return glm::vec3(0.0f);
    glm::vec3 origin = toGlm(slot->object->getWorldTransform().getOrigin());
    if (slot->kind == PhysicsKind::Character) origin -= slot->character.center;
    return origin;
}

void PhysicsWorld::setRotation(PhysicsId id, const glm::quat& rotation) {
    if (!impl_->accept(finite(rotation), "rotation")) return;
    Slot* slot = impl_->find(id);
    // Characters stay upright whatever their object's heading.
    if (!slot || slot->kind == PhysicsKind::Character) return;
    btCollisionObject& object = *slot->object;
    btTransform t = object.getWorldTransform();
    t.setRotation(toBt(glm::normalize(rotation)));
    if (slot->inWorld && slot->kind == PhysicsKind::Volume) impl_->wakeTouching(id.index);
    object.setWorldTransform(t);
    object.activate();
    if (slot->dynamic()) object.setInterpolationWorldTransform(t);
    if (slot->inWorld) impl_->world.updateSingleAabb(&object);
}

glm::quat PhysicsWorld::rotation(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    if (!slot || slot->kind == PhysicsKind::Character) return glm::quat(1, 0, 0, 0);
    return toGlm(slot->object->getWorldTransform().getRotation());
}

// ---------------------------------------------------------------------------------------------
// Volumes

bool PhysicsWorld::isTrigger(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->trigger;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::setMass(PhysicsId id, float mass) {
    if (!impl_->accept(finite(mass), "mass")) return;
    Slot* slot = impl_->find(id);
    if (!slot || !slot->body()) return;
    slot->mass = std::max(mass, 1e-4f);
    // A kinematic body keeps Bullet mass zero; the stored value takes effect once setKinematic
    // makes it dynamic.
    if (!slot->kinematic) setMassProperties(*slot->body(), slot->mass);
    slot->body()->activate();
}

float PhysicsWorld::mass(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->body() ? slot->mass : 0.0f;
}

void PhysicsWorld::setDrag(PhysicsId id, float drag) {
    if (!impl_->accept(finite(drag), "drag")) return;
    Slot* slot = impl_->find(id);
    if (slot && slot->body()) slot->drag = std::max(drag, 0.0f);
}

float PhysicsWorld::drag(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->body() ? slot->drag : 0.0f;
}

float PhysicsWorld::angularDrag(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->body() ? slot->angularDrag : 0.0f;
}

// Takes the body out and puts it back, because its group, mask and activation state are chosen on
// adding. Velocity, forces and pending spin are dropped, so the body starts at rest in its new
// role.
void PhysicsWorld::setKinematic(PhysicsId id, bool kinematic) {
    Slot* slot = impl_->find(id);
    if (!slot || !slot->body() || slot->kinematic == kinematic) return;
    btRigidBody& body = *slot->body();
    bool wasInWorld = slot->inWorld;
    impl_->removeFromWorld(id.index);
    slot->kinematic = kinematic;
    int flags = body.getCollisionFlags();
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    // Has to come before the body is added again: Bullet gives gravity on adding to bodies that
    // are neither static nor kinematic, and this call clears the static mark.
    setMassProperties(body, kinematic ? 0.0f : slot->mass);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // Makes the motion start from here, so an older transform is not taken for movement.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    slot->pendingAngularAcceleration = glm::vec3(0.0f);
    // A disabled body stays out and joins in its new role when it is enabled.
    if (wasInWorld) impl_->addToWorld(id.index);
}

bool PhysicsWorld::kinematic(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->kinematic;
}

void PhysicsWorld::setVelocity(PhysicsId id, const glm::vec3& velocity) {
    if (!impl_->accept(finite(velocity), "velocity")) return;
    Slot* slot = impl_->find(id);
    if (!slot || !slot->dynamic()) return;
    // Bullet stores a set velocity as it is, so the axis factors are applied by hand. With factors
    // (1, 0, 1), a velocity of (2, 3, 4) becomes (2, 0, 4).
    slot->body()->setLinearVelocity(toBt(velocity) * slot->body()->getLinearFactor());
    slot->body()->activate();
}

glm::vec3 PhysicsWorld::velocity(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    if (!slot || !slot->body()) return glm::vec3(0.0f);
    return toGlm(slot->body()->getLinearVelocity());
}

void PhysicsWorld::setAngularVelocity(PhysicsId id, const glm::vec3& velocity) {
    if (!impl_->accept(finite(velocity), "angular velocity")) return;
    Slot* slot = impl_->find(id);
    if (!slot || !slot->dynamic()) return;
    slot->body()->setAngularVelocity(toBt(velocity) * slot->body()->getAngularFactor());
    slot->body()->activate();
}

glm::vec3 PhysicsWorld::angularVelocity(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    if (!slot || !slot->body()) return glm::vec3(0.0f);
    return toGlm(slot->body()->getAngularVelocity());
}

// Works on dynamic bodies in the world; for others the call has no effect. Force and Acceleration
// build up until the next step integrates them, while Impulse and VelocityChange alter the
// velocity at once.
void PhysicsWorld::addForce(PhysicsId id, const glm::vec3& force, ForceMode mode) {
    if (!impl_->accept(finite(force), "force")) return;
    Slot* slot = impl_->find(id);
    if (!slot || !slot->dynamic() || !slot->inWorld) return;
    btRigidBody& body = *slot->body();
    body.activate();
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels Bullet's division: 3 m/s² on a 4 kg body is a force of 12,
            // and 12 / 4 gives 3 again.
            body.applyCentralForce(toBt(force * slot->mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + toBt(force) * body.getLinearFactor());
            break;
    }
}

void PhysicsWorld::addTorque(PhysicsId id, const glm::vec3& torque, ForceMode mode) {
    if (!impl_->accept(finite(torque), "torque")) return;
    Slot* slot = impl_->find(id);
    if (!slot || !slot->dynamic() || !slot->inWorld) return;
    btRigidBody& body = *slot->body();
    body.activate();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Held until step(), which multiplies it by dt and adds it to the spin without
            // involving inertia. An acceleration of 6 rad/s² over a step of 0.02 s adds 0.12
            // rad/s.
            slot->pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + toBt(torque) * body.getAngularFactor());
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Characters

CharacterState PhysicsWorld::move(PhysicsId id, const glm::vec3& displacement) {
    // A refused displacement returns the last known state, so the caller doesn't see the character
    // suddenly lose its footing.
    if (!impl_->accept(finite(displacement), "displacement")) return characterState(id);
    Slot* slot = impl_->find(id);
    if (!slot || slot->kind != PhysicsKind::Character || !slot->inWorld) return {};
    const auto& capsule = static_cast<const btConvexShape&>(*slot->shape.get());
    // The previous state goes in and the new one replaces it, so each sweep can build on the
    // outcome of the last.
    slot->state = detail::sweepCharacter(impl_->world, *slot->object, capsule, slot->character, slot->state,
                                         displacement);
    // Moves happen between steps, so the bounds are refreshed here for queries made before the
    // next one.
    impl_->world.updateSingleAabb(slot->object.get());
    return slot->state;
}

CharacterState PhysicsWorld::characterState(PhysicsId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->kind == PhysicsKind::Character ? slot->state : CharacterState{};
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

// Finds the closest hit while leaving out one object or everything of one owner. They are rejected
// before the ray is tested against their shape, so an ignored thing can't hide what lies behind
// it.
class LineCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LineCallback(const btVector3& from, const btVector3& to, const std::vector<Slot>& slots,
                 const btCollisionObject* ignore, OwnerId ignoreOwner, int mask)
        : ClosestRayResultCallback(from, to), slots_(slots), ignore_(ignore), ignoreOwner_(ignoreOwner) {
        // The filter works both ways: the object's group must be in this mask, and the object's
        // own mask must accept the dynamic group the ray poses as.
        m_collisionFilterGroup = detail::kGroupDynamic;
        m_collisionFilterMask = mask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ignore_ && object == ignore_) return false;
        if (ignoreOwner_ != 0) {
            auto index = static_cast<std::size_t>(object->getUserIndex());
            if (index < slots_.size() && slots_[index].owner == ignoreOwner_) return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const std::vector<Slot>& slots_;
    const btCollisionObject* ignore_;
    OwnerId ignoreOwner_;
};

}  // namespace

// Every early return gives a result with hit false. A stale or empty ignore id finds no slot, so
// nothing is left out on its account.
LineHit PhysicsWorld::lineCast(const glm::vec3& from, const glm::vec3& to,
                               const LineCastOptions& options) const {
    LineHit result;
    if (!impl_->accept(finite(from) && finite(to), "line cast end")) return result;
    // A line this short has no usable direction, so it counts as a miss.
    if (glm::length(to - from) <= 1e-6f) return result;
    const Slot* ignore = impl_->find(options.ignore);
    int mask = detail::kSolidGroups | (options.hitTriggers ? detail::kTriggerGroups : 0);
    LineCallback cb(toBt(from), toBt(to), impl_->slots, ignore ? ignore->object.get() : nullptr,
                    options.ignoreOwner, mask);
    impl_->world.rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit()) return result;
    auto index = static_cast<std::uint32_t>(cb.m_collisionObject->getUserIndex());
    result.hit = true;
    result.point = toGlm(cb.m_hitPointWorld);
    result.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    // The fraction runs from 0 at the start to 1 at the end: 0.25 along a 10 m line is 2.5 m.
    result.distance = glm::length(to - from) * cb.m_closestHitFraction;
    // A hit on an object without a slot still reports its point and distance, with an empty id and
    // owner 0.
    if (index < impl_->slots.size()) {
        result.id = impl_->idOf(index);
        result.owner = impl_->slots[index].owner;
    }
    return result;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!impl_->accept(finite(gravity), "gravity")) return;
    // Bullet hands the new gravity only to awake bodies, so wake them all first.
    for (Slot& slot : impl_->slots) {
        // Bodies outside the world need no waking, as they take the current gravity when they are
        // added.
        if (slot.used && slot.dynamic()) slot.object->activate();
    }
    impl_->world.setGravity(toBt(gravity));
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(impl_->world.getGravity());
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::step(float dt) {
    // Written as a negated comparison so that NaN is turned away too. On a refused step the event
    // lists keep their old contents.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Impl& im = *impl_;
    im.triggerEvents.clear();
    im.collisionEvents.clear();
    // The lists have just been cleared, so the swap puts the waiting leaves at the front and
    // empties the pending lists in one go.
    im.triggerEvents.swap(im.pendingTriggerEvents);
    im.collisionEvents.swap(im.pendingCollisionEvents);

    for (Slot& slot : im.slots) {
        if (!slot.used || !slot.inWorld || !slot.dynamic()) continue;
        btRigidBody& body = *slot.body();
        // Dividing by 1 + drag * dt slows a body without ever reversing it, however large the
        // drag. At dt 0.02, drag 0.5 keeps about 99% of the speed and drag 100 keeps a third,
        // where 1 - drag * dt would give -1.
        body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + slot.drag * dt)));
        // The pending acceleration is added before damping, so it is damped in the same step, and
        // frozen axes drop out through the angular factor.
        btVector3 spin =
            body.getAngularVelocity() + toBt(slot.pendingAngularAcceleration * dt) * body.getAngularFactor();
        body.setAngularVelocity(spin * (1.0f / (1.0f + slot.angularDrag * dt)));
        slot.pendingAngularAcceleration = glm::vec3(0.0f);
    }

    // No substeps: the caller owns the fixed-step clock, and one call is one step.
    im.dispatcher.triggerPairs.clear();
    // With a substep limit of 0 Bullet advances once by exactly dt and keeps no leftover time.
    im.world.stepSimulation(dt, 0, dt);
    // Both collectors need the state Bullet has just produced, and the trigger one also empties
    // the pair list filled during the step.
    im.collectTriggerOverlaps();
    im.collectContacts();
}

// The reference stays good for the life of the world, but the next step replaces the contents, so
// pointers to single events must not be kept past it.
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const {
    return impl_->triggerEvents;
}

const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const {
    return impl_->collisionEvents;
}

}  // namespace fd
