/*
 * Ties the components of a world to its physics simulation. Enabling a volume, body or mover
 * builds a definition from its fields and its object's pose, adds that to the simulation and
 * tracks the id in the world's PhysicsService; disabling undoes both. Each fixedStep() writes
 * moved objects into the simulation, steps it, copies the poses of dynamic bodies back and then
 * delivers contacts. A component's id is empty while it has nothing in the simulation, so methods
 * check it before they reach for the physics.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "platform/bodies/body.h"
#include "platform/bodies/character_mover.h"
#include "platform/bodies/physics_service.h"
#include "platform/bodies/volume.h"

namespace fd {

namespace {
// Index in the high half, generation in the low half: index 2 with generation 3 gives 2 * 2^32 +
// 3, so a reused index with a new generation gets another key.
std::uint64_t keyOf(ObjectId id) {
    return (std::uint64_t{id.index} << 32) | id.generation;
}
Vec3 absScale(const GameObject& o) {
    return glm::abs(o.lossyScale());
}
float maxOf(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}
}  // namespace

// ---- volumes ---------------------------------------------------------------------------------------

ShapeDef BoxVolume::shape() const {
    ShapeDef s;
    s.kind = ShapeKind::Box;
    Vec3 scale = absScale(object());
    // Halved because the shape wants half extents: a size of 2 at scale 3 gives 3. The lower bound
    // keeps a flat or zero-scaled box from losing its thickness altogether.
    s.halfExtents = glm::max(glm::abs(size) * scale * 0.5f, Vec3(0.001f));
    s.center = center * scale;
    return s;
}

ShapeDef SphereVolume::shape() const {
    ShapeDef s;
    s.kind = ShapeKind::Sphere;
    Vec3 scale = absScale(object());
    // A sphere cannot stretch along one axis, so the largest scale counts: radius 0.5 at scale (1,
    // 2, 1) becomes 1.
    s.radius = std::max(0.001f, radius * maxOf(scale));
    s.center = center * scale;
    return s;
}

ShapeDef CapsuleVolume::shape() const {
    ShapeDef s;
    s.kind = ShapeKind::Capsule;
    Vec3 scale = absScale(object());
    s.radius = std::max(0.001f, radius * std::max(scale.x, scale.z));
    // The height never drops below the diameter, where the capsule is just a sphere. Radius 0.5
    // and height 1.8 at scale (2, 1, 2) give radius 1 and height 2, not 1.8.
    s.height = std::max(2 * s.radius, height * scale.y);
    s.center = center * scale;
    return s;
}

void Volume::enabled() {
    // A solid volume beside a body is the body's shape, not a collider of its own.
    if (!isTrigger && object().get<Body>()) return;
    auto& svc = PhysicsService::of(world());
    VolumeDef def;
    def.shape = shape();
    def.trigger = isTrigger;
    def.moving = moving;
    def.position = object().position();
    def.rotation = object().rotation();
    def.owner = PhysicsService::ownerOf(object());
    id_ = svc.physics().addVolume(def);
    svc.track(*this, id_, false);
}

void Volume::disabled() {
    // Also empty when enabled() left the shape to a Body, and then there is nothing to take out.
    if (id_.empty()) return;
    auto& svc = PhysicsService::of(world());
    svc.untrack(id_);
    svc.physics().remove(id_);
    id_ = {};
}

// ---- bodies ----------------------------------------------------------------------------------------

void Body::enabled() {
    auto& svc = PhysicsService::of(world());
    BodyDef def;
    def.shape.halfExtents = absScale(object()) * 0.5f;
    // The first solid volume replaces the default box. Further solid ones add nothing, since
    // Volume::enabled() skips them as well when a body is present.
    for (auto* v : object().getAll<Volume>())
        if (!v->isTrigger) {
            def.shape = v->shape();
            break;
        }
    def.mass = mass;
    def.drag = drag;
    def.angularDrag = angularDrag;
    def.kinematic = isKinematic;
    def.useGravity = useGravity;
    // The single flag fills all three axes, so rotation is frozen entirely or not at all.
    def.freezeRotation = glm::bvec3(freezeRotation);
    def.position = object().position();
    def.rotation = object().rotation();
    def.owner = PhysicsService::ownerOf(object());
    id_ = svc.physics().addBody(def);
    svc.track(*this, id_, true);
}

void Body::disabled() {
    if (id_.empty()) return;
    auto& svc = PhysicsService::of(world());
    svc.untrack(id_);
    svc.physics().remove(id_);
    id_ = {};
}

// The field is written even while the body is not in the simulation, so the next enabled() picks
// the value up.
void Body::setDrag(float d) {
    drag = d;
    if (!id_.empty()) PhysicsService::of(world()).physics().setDrag(id_, d);
}
void Body::setKinematic(bool k) {
    isKinematic = k;
    if (!id_.empty()) PhysicsService::of(world()).physics().setKinematic(id_, k);
}
// Without a simulated body the force is dropped, not kept for later.
void Body::addForce(const Vec3& f, ForceMode mode) {
    if (!id_.empty()) PhysicsService::of(world()).physics().addForce(id_, f, mode);
}
void Body::addTorque(const Vec3& t, ForceMode mode) {
    if (!id_.empty()) PhysicsService::of(world()).physics().addTorque(id_, t, mode);
}
Vec3 Body::velocity() const {
    return id_.empty() ? Vec3(0) : PhysicsService::of(world()).physics().velocity(id_);
}
void Body::setVelocity(const Vec3& v) {
    if (!id_.empty()) PhysicsService::of(world()).physics().setVelocity(id_, v);
}
Vec3 Body::angularVelocity() const {
    return id_.empty() ? Vec3(0) : PhysicsService::of(world()).physics().angularVelocity(id_);
}
void Body::setAngularVelocity(const Vec3& v) {
    if (!id_.empty()) PhysicsService::of(world()).physics().setAngularVelocity(id_, v);
}

// ---- character movers ------------------------------------------------------------------------------

void CharacterMover::enabled() {
    auto& svc = PhysicsService::of(world());
    // Unlike the volumes, the capsule takes its measures as they are, without the object's scale.
    CharacterDef def;
    def.height = height;
    def.radius = radius;
    def.center = center;
    def.stepOffset = stepOffset;
    def.slopeLimit = slopeLimit;
    def.position = object().position();
    def.owner = PhysicsService::ownerOf(object());
    id_ = svc.physics().addCharacter(def);
    svc.track(*this, id_, false);
}

void CharacterMover::disabled() {
    if (id_.empty()) return;
    auto& svc = PhysicsService::of(world());
    svc.untrack(id_);
    svc.physics().remove(id_);
    id_ = {};
    // Cleared so that isGrounded() does not go on reporting the last contact while disabled.
    state_ = {};
}

// Before moving, the capsule is brought to the object's position if they differ by more than
// 0.0001 on some axis; a smaller gap is left alone. While disabled this moves nothing and returns
// the cleared state.
CharacterState CharacterMover::move(const Vec3& displacement) {
    if (id_.empty()) return state_;
    auto& physics = PhysicsService::of(world()).physics();
    // The object may have been placed since the last move.
    if (glm::any(glm::greaterThan(glm::abs(physics.position(id_) - object().position()), Vec3(1e-4f))))
        physics.setPosition(id_, object().position());
    state_ = physics.move(id_, displacement);
    // Read back from the simulation, because sliding and steps can make the result differ from the
    // start plus the displacement.
    object().setPosition(physics.position(id_));
    return state_;
}

// ---- the service -----------------------------------------------------------------------------------

PhysicsService& PhysicsService::of(World& world) {
    // Made on first use, so a world without physics components or casts need not set it up.
    if (auto* s = world.service<PhysicsService>()) return *s;
    return world.addService(std::make_unique<PhysicsService>());
}

void PhysicsService::track(Component& c, PhysicsId id, bool dynamic) {
    Entry e;
    e.component = c.id();
    e.id = id;
    e.dynamic = dynamic;
    // Starting from the current pose keeps the first fixedStep() from taking the object as moved
    // by game code.
    e.lastPosition = c.object().position();
    e.lastRotation = c.object().rotation();
    entries_.push_back(e);
}

// The last entry fills the gap, so removal shifts nothing but does not keep the order of entries.
// An id that is not tracked is ignored.
void PhysicsService::untrack(PhysicsId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    *it = entries_.back();
    entries_.pop_back();
}

void PhysicsService::fixedStep(World& world, float dt) {
    // Objects moved by game code since the last step are written into the simulation.
    for (auto& e : entries_) {
        Component* c = world.component(e.component);
        if (!c) continue;
        GameObject& o = c->object();
        Vec3 p = o.position();
        Quat r = o.rotation();
        // The comparison is exact: even a tiny move by game code is passed on.
        if (p != e.lastPosition) physics_.setPosition(e.id, p);
        if (r != e.lastRotation) physics_.setRotation(e.id, r);
        e.lastPosition = p;
        e.lastRotation = r;
    }
    // Stepping has to follow the writes above; otherwise the copy back below would undo a
    // placement made by game code.
    physics_.step(dt);
    for (auto& e : entries_) {
        // Volumes, movers and kinematic bodies follow their objects and are not copied back.
        // Asking for kinematic here lets setKinematic() take effect without tracking the body
        // again.
        if (!e.dynamic || physics_.kinematic(e.id)) continue;
        Component* c = world.component(e.component);
        if (!c) continue;
        // Remembering the pose written lets the next step tell a move by game code from the
        // simulation's own.
        e.lastPosition = physics_.position(e.id);
        e.lastRotation = physics_.rotation(e.id);
        c->object().setPosition(e.lastPosition);
        c->object().setRotation(e.lastRotation);
    }
    // Copied: reactions add and remove volumes, which changes the world's event lists.
    std::vector<TriggerEvent> triggers = physics_.triggerEvents();
    std::vector<CollisionEvent> collisions = physics_.collisionEvents();
    using C = World::Contact;
    // One report per pair of objects and phase: an object with two colliders (a walker's mover and
    // its own trigger capsule) entering a volume has entered it once, not twice.
    std::set<std::tuple<ContactPhase, std::uint64_t, std::uint64_t>> told;
    for (auto& t : triggers) {
        C kind = t.phase == ContactPhase::Enter  ? C::TriggerEnter
                 : t.phase == ContactPhase::Stay ? C::TriggerStay
                                                 : C::TriggerExit;
        const ObjectId trigger = objectOf(t.triggerOwner);
        const ObjectId other = objectOf(t.otherOwner);
        const std::uint64_t a = keyOf(trigger), b = keyOf(other);
        // Ordering the keys makes the pair the same whichever side is the trigger: keys 9 and 5
        // and keys 5 and 9 both give (5, 9). The phase is part of the entry, so an enter and an
        // exit in one step are both told.
        if (!told.emplace(t.phase, std::min(a, b), std::max(a, b)).second) continue;
        world.deliver(kind, trigger, other);
        world.deliver(kind, other, trigger);
    }
    for (auto& c : collisions) {
        // Collisions are told only when they begin and end; a lasting contact gives no report,
        // unlike a trigger's stay.
        if (c.phase == ContactPhase::Stay) continue;
        C kind = c.phase == ContactPhase::Enter ? C::CollisionEnter : C::CollisionExit;
        world.deliver(kind, objectOf(c.aOwner), objectOf(c.bOwner));
        world.deliver(kind, objectOf(c.bOwner), objectOf(c.aOwner));
    }
}

CastHit lineCast(const Vec3& from, const Vec3& to, const GameObject* ignore) {
    CastHit out;
    World* w = World::current();
    // With no current world the cast reads as a miss.
    if (!w) return out;
    LineCastOptions opts;
    if (ignore) opts.ignoreOwner = PhysicsService::ownerOf(*ignore);  // every collider of the caster
    LineHit h = PhysicsService::of(*w).physics().lineCast(from, to, opts);
    if (!h.hit) return out;
    out.hit = true;
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.object = w->object(PhysicsService::objectOf(h.owner));
    // A hit whose owner no longer resolves to an object still counts as a hit, with a null object
    // and no tag filled in, so callers must check the object.
    if (out.object) out.tag = out.object->tag();
    return out;
}

}  // namespace fd
