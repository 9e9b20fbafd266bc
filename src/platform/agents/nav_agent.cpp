/*
 * Bakes the walkable area from a world's active boxes and moves the objects of its agents over it
 * through one shared crowd. The service holds the mesh, the crowd and the ids of the agents that
 * joined, while each agent keeps its own settings and destination so that it can join a new crowd
 * after a bake. Every frame, objects moved by other code are pushed into the crowd, the crowd is
 * stepped, and its positions are written back. `lastWritten_` tells an outside move from the
 * crowd's own.
 */
#include "platform/agents/nav_agent.h"

#include <cmath>
#include <vector>

#include "platform/bodies/body.h"
#include "platform/bodies/character_mover.h"
#include "platform/bodies/volume.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_mesh.h"

namespace fd {

struct NavService::Impl {
    NavMesh mesh;
    // Built on `mesh` and declared after it, so that it is destroyed first.
    std::unique_ptr<NavCrowd> crowd;
    // Ids rather than pointers, so each use looks the component up and can find it gone.
    std::vector<ComponentId> agents;
};

NavService::NavService() : impl_(std::make_unique<Impl>()) {
    impl_->crowd = std::make_unique<NavCrowd>(impl_->mesh);
}
NavService::~NavService() = default;

NavService& NavService::of(World& world) {
    if (auto* s = world.service<NavService>()) return *s;
    return world.addService(std::make_unique<NavService>());
}

bool NavService::baked() const {
    return impl_->mesh.isBaked();
}
NavCrowd& NavService::crowd() {
    return *impl_->crowd;
}

namespace {
// The box in world space; without a volume the object's scale serves as its size. A volume of size
// (1, 3, 1) centred at (0, 1, 0) under scale (2, 1, 4) gives half extents (1, 1.5, 2), with the
// centre 1 unit along the object's own up axis.
NavBox boxOf(const GameObject& o, const BoxVolume* v) {
    NavBox b;
    Vec3 scale = glm::abs(o.lossyScale());
    Vec3 size = v ? glm::abs(v->size) * scale : scale;
    Vec3 center = v ? v->center * scale : Vec3(0);
    b.rotation = o.rotation();
    b.center = o.position() + b.rotation * center;
    b.halfExtents = size * 0.5f;
    return b;
}
}  // namespace

void NavService::bake(World& world) {
    NavBakeInput input;
    world.forEachComponent([&](Component& c) {
        GameObject& o = c.object();
        if (!o.activeInHierarchy()) return;
        if (dynamic_cast<Walkable*>(&c)) {
            input.walkableBoxes.push_back(boxOf(o, o.get<BoxVolume>()));
        } else if (auto* v = dynamic_cast<BoxVolume*>(&c)) {
            // Still, solid boxes that are not floors stand in the way: walls, furniture, buildings.
            if (v->isTrigger || v->moving || !v->isEnabled() || o.get<Walkable>() || o.get<Body>() ||
                o.get<CharacterMover>())
                return;
            input.obstacles.push_back(boxOf(o, v));
        }
    });
    // Cleared even when nothing walkable is left, so the previous area does not stay in use.
    impl_->mesh.clear();
    if (!input.walkableBoxes.empty() && !impl_->mesh.bake(input, {}, NavBakeCache::shared()))
        log::warning("the walkable area could not be baked");
    rebuildCrowd(world);
}

void NavService::rebuildCrowd(World& world) {
    impl_->crowd = std::make_unique<NavCrowd>(impl_->mesh);
    // Taken out of the service first, because join() appends to that same list while the old ids
    // are gone through.
    auto agents = std::move(impl_->agents);
    impl_->agents.clear();
    // Every agent's id named the old crowd; live ones join the new one now, the others when they
    // are enabled again.
    for (auto id : agents)
        if (auto* a = typeCast<NavAgent>(world.component(id))) {
            // The empty id also makes a later enabled() join afresh instead of waking a handle
            // from the old crowd.
            a->id_ = {};
            if (a->isLive()) a->join(*this);
        }
}

void NavService::sceneSwitched(World& world) {
    bake(world);
}

void NavService::frameUpdate(World& world, float dt) {
    if (dt <= 0) return;
    auto& crowd = *impl_->crowd;
    // Objects placed by code since the last frame take their agents with them.
    for (auto id : impl_->agents) {
        auto* a = typeCast<NavAgent>(world.component(id));
        if (!a || a->id_.empty()) continue;
        Vec3 p = a->object().position();
        // A gap of up to 0.001 passes for rounding. If the crowd wrote (2, 0, 0) and a script then
        // put the object at (5, 0, 0), the gap is 3 and the agent is warped there; otherwise the
        // write below would pull the object back.
        if (glm::distance(p, a->lastWritten_) > 1e-3f) crowd.warp(a->id_, p);
    }
    crowd.update(dt);
    for (auto id : impl_->agents) {
        auto* a = typeCast<NavAgent>(world.component(id));
        if (!a || a->id_.empty() || !crowd.isEnabled(a->id_)) continue;
        GameObject& o = a->object();
        Vec3 p = crowd.position(a->id_);
        o.setPosition(p);
        a->lastWritten_ = p;
        Vec3 v = crowd.velocity(a->id_);
        // Turns only above a ground speed of 0.1 (0.01 squared), so an agent that barely moves
        // keeps its facing. Height is left out to keep the object upright.
        if (a->updateRotation && v.x * v.x + v.z * v.z > 0.01f) o.lookAt(p + Vec3(v.x, 0, v.z));
    }
}

void NavAgent::enabled() {
    auto& svc = NavService::of(world());
    if (!svc.baked()) svc.bake(world());  // the agents already in the crowd rejoin the new one
    // Tested after the bake, since rebuilding the crowd can empty or renew this agent's id.
    if (id_.empty()) {
        join(svc);
    } else {
        svc.crowd().setEnabled(id_, true);
        lastWritten_ = svc.crowd().position(id_);
        object().setPosition(lastWritten_);
    }
}

// Expects an empty `id_`, or the agent would be listed twice. Acceleration, radius and height
// reach the crowd only here, so changing those fields later has no effect until the next join.
void NavAgent::join(NavService& svc) {
    auto& crowd = svc.crowd();
    NavAgentDef def;
    def.speed = speed;
    def.acceleration = acceleration;
    def.stoppingDistance = stoppingDistance;
    def.radius = radius;
    def.height = height;
    id_ = crowd.addAgent(object().position(), def);
    if (id_.empty()) {
        log::warning(object().path() +
                     ": its navigation agent could not join the crowd (it is full, or the "
                     "position is not a number)");
        // Left with an empty id and off the list; the next enabled() tries again.
        return;
    }
    svc.impl_->agents.push_back(id());
    // Covers both a destination set before the agent was placed and one carried over from an
    // earlier crowd.
    if (hasPending_) crowd.setDestination(id_, pendingDestination_);
    // Read back rather than assumed, so the object stands where the crowd has its agent.
    lastWritten_ = crowd.position(id_);
    object().setPosition(lastWritten_);
}

void NavAgent::disabled() {
    if (id_.empty()) return;
    // A disabled agent keeps its place and its destination, and stands still.
    NavService::of(world()).crowd().setEnabled(id_, false);
}

void NavAgent::removed() {
    if (id_.empty()) return;
    auto& svc = NavService::of(world());
    svc.crowd().removeAgent(id_);
    auto& list = svc.impl_->agents;
    // id() is the component's own id, while `id_` is the handle in the crowd.
    std::erase(list, id());
    id_ = {};
}

bool NavAgent::setDestination(const Vec3& point) {
    // Kept even for an agent already in the crowd, because a rebuilt crowd gets its destination
    // from here.
    pendingDestination_ = point;
    hasPending_ = true;
    if (id_.empty()) return true;  // taken up when the agent is placed
    return NavService::of(world()).crowd().setDestination(id_, point);
}
bool NavAgent::hasDestination() const {
    return id_.empty() ? hasPending_ : NavService::of(world()).crowd().hasDestination(id_);
}
Vec3 NavAgent::destination() const {
    return id_.empty() ? pendingDestination_ : NavService::of(world()).crowd().destination(id_);
}
float NavAgent::remainingDistance() const {
    // Infinity, so an agent outside the crowd is not mistaken for one that is close to its goal.
    return id_.empty() ? INFINITY : NavService::of(world()).crowd().remainingDistance(id_);
}
bool NavAgent::hasArrived() const {
    return !id_.empty() && NavService::of(world()).crowd().hasArrived(id_);
}
Vec3 NavAgent::velocity() const {
    return id_.empty() ? Vec3(0) : NavService::of(world()).crowd().velocity(id_);
}
void NavAgent::setSpeed(float s) {
    // Stored as well as passed on, so the value survives a rebuild of the crowd.
    speed = s;
    if (!id_.empty()) NavService::of(world()).crowd().setSpeed(id_, s);
}
void NavAgent::setStoppingDistance(float d) {
    stoppingDistance = d;
    if (!id_.empty()) NavService::of(world()).crowd().setStoppingDistance(id_, d);
}
void NavAgent::warp(const Vec3& position) {
    object().setPosition(position);
    if (id_.empty()) return;
    auto& crowd = NavService::of(world()).crowd();
    crowd.warp(id_, position);
    // Noted here so the next frame compares the object with the place the crowd gave this warp,
    // not with the one before it.
    lastWritten_ = crowd.position(id_);
}

}  // namespace fd
