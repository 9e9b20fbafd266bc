/*
 * Walks agents over a baked mesh by pairing a lasting record per agent with a Detour crowd that
 * can be thrown away. Public calls look up the record by id, change it and pass the change on if
 * the agent is in the crowd. Each update first replaces the crowd if the mesh has a new revision,
 * then alternates steering, which sets speeds and decides when to stand still, with crowd steps,
 * and finally copies positions back into the records. Those copies let agents survive a new bake,
 * being disabled or a warp, all of which discard their Detour agent.
 */
#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/nav/detail/nav_mesh_impl.h"
#include "platform/nav/nav_mesh.h"

namespace fd {
namespace {

// One slot of the agent table. Everything needed to recreate the Detour agent is kept here, since
// crowdIndex and targetRef mean nothing after a new bake.
struct Agent {
    uint32_t generation = 0;
    bool used = false;
    NavAgentDef def;
    glm::vec3 position{0.0f};
    int crowdIndex = -1;  // -1 while disabled or while there is no walkable area
    bool hasDestination = false;
    glm::vec3 requested{0.0f};  // as asked, kept to place it again on a new bake
    glm::vec3 target{0.0f};     // on the walkable area
    dtPolyRef targetRef = 0;
    bool holding = false;  // stopped within its stopping distance
};

// Negative and not-a-number settings read as 0.
float nonNegative(float v) {
    // The comparison is false for not-a-number, so it yields 0; std::max(v, 0.0f) would pass it
    // through.
    return v > 0 ? v : 0.0f;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The radius may not exceed the one the crowd was set up for. The constructor keeps maxRadius at
// 0.05 or more, so the clamp's bounds stay in order.
dtCrowdAgentParams paramsFor(const NavAgentDef& def, float maxRadius) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(nonNegative(def.radius), 0.01f, maxRadius);
    p.height = std::max(nonNegative(def.height), 0.01f);
    p.maxAcceleration = nonNegative(def.acceleration);
    p.maxSpeed = nonNegative(def.speed);
    // The ranges scale with body size: a radius of 0.35 looks 4.2 m around for neighbours and 10.5
    // m ahead for shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Set 0 is the one rebuild() tunes, so both must name the same number.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

// An id's index is a position in agents, unrelated to crowdIndex. Slots are reused but never
// erased, so indexes stay stable, and count plus the free slots equals the size of agents.
struct NavCrowd::Impl {
    const NavMesh& mesh;
    NavCrowdSettings settings;
    dtCrowd* crowd = nullptr;
    uint32_t meshRevision = 0;
    std::vector<Agent> agents;
    std::vector<uint32_t> freeSlots;
    size_t count = 0;
    mutable bool warned = false;

    Impl(const NavMesh& m, const NavCrowdSettings& s) : mesh(m), settings(s) {
        settings.maxAgents = std::max(1, settings.maxAgents);
        settings.maxAgentRadius = std::max(0.05f, settings.maxAgentRadius);
        rebuild();
    }
    ~Impl() { dtFreeCrowd(crowd); }

    const dtQueryFilter& filter() const { return mesh.impl().filter; }

    // The generation tells the occupants of a reused slot apart: after slot 3 is freed and filled
    // again, id {3, 1} no longer matches its generation 2. The pointer holds only until addAgent()
    // grows the table.
    Agent* find(NavAgentId id) {
        if (id.generation != 0 && id.index < agents.size()) {
            Agent& a = agents[id.index];
            if (a.used && a.generation == id.generation) return &a;
        }
        if (!warned) {
            warned = true;
            log::warning("navigation: an agent id that names no agent was used; it does nothing");
        }
        return nullptr;
    }
    const Agent* find(NavAgentId id) const { return const_cast<Impl*>(this)->find(id); }

    // The point of the walkable area nearest to p, or no ref.
    dtPolyRef project(const glm::vec3& p, glm::vec3& out) const {
        // There is no query until the mesh is baked. Callers must check the returned ref before
        // reading out, which may not have been written.
        const dtNavMeshQuery* q = mesh.impl().query;
        if (!q || !finite(p)) return 0;
        dtPolyRef ref = 0;
        if (dtStatusFailed(q->findNearestPoly(&p.x, &settings.searchHalfExtents.x, &filter(), &ref, &out.x)))
            return 0;
        // Detour picks among polygons whose bounds touch the box; the point itself may lie outside it.
        if (glm::any(glm::greaterThan(glm::abs(out - p), settings.searchHalfExtents))) return 0;
        // Still 0 when the search succeeded but met no polygon.
        return ref;
    }

    const dtCrowdAgent* crowdAgent(const Agent& a) const {
        return crowd && a.crowdIndex >= 0 ? crowd->getAgent(a.crowdIndex) : nullptr;
    }

    // Brings Detour's target in line with the record. It reads hasDestination, holding and the
    // target, so change those before calling it.
    void requestTarget(Agent& a) {
        if (!crowd || a.crowdIndex < 0) return;
        if (a.hasDestination && !a.holding)
            crowd->requestMoveTarget(a.crowdIndex, a.targetRef, &a.target.x);
        else
            crowd->resetMoveTarget(a.crowdIndex);
    }

    // A new Detour agent knows nothing of the record, so its parameters and target are handed over
    // again. Without a crowd this does nothing, and rebuild() enters enabled agents later.
    void enterCrowd(Agent& a) {
        if (!crowd || a.crowdIndex >= 0) return;
        dtCrowdAgentParams p = paramsFor(a.def, settings.maxAgentRadius);
        a.crowdIndex = crowd->addAgent(&a.position.x, &p);
        if (a.crowdIndex < 0) return;
        // Detour may have moved the agent to the nearest walkable point.
        a.position = glm::make_vec3(crowd->getAgent(a.crowdIndex)->npos);
        requestTarget(a);
    }

    // The position must be read before removal. Velocity is not kept, so an agent that enters
    // again starts from rest.
    void leaveCrowd(Agent& a) {
        if (!crowd || a.crowdIndex < 0) return;
        a.position = glm::make_vec3(crowd->getAgent(a.crowdIndex)->npos);
        crowd->removeAgent(a.crowdIndex);
        a.crowdIndex = -1;
    }

    // Takes the speed separately because steer() passes a braking speed below the agent's own.
    // Outside the crowd nothing is lost: enterCrowd() reads the record.
    void pushParams(Agent& a, float speed) {
        if (const dtCrowdAgent* ag = crowdAgent(a)) {
            dtCrowdAgentParams p = ag->params;
            p.maxSpeed = nonNegative(speed);
            p.maxAcceleration = nonNegative(a.def.acceleration);
            crowd->updateAgentParameters(a.crowdIndex, &p);
        }
    }

    // The old crowd's indexes and polygon refs belong to the previous bake, so they are dropped
    // without leaveCrowd(); the records already hold the last positions.
    void rebuild() {
        for (auto& a : agents) a.crowdIndex = -1;
        dtFreeCrowd(crowd);
        crowd = nullptr;
        // Noted before the early returns, so an unbaked mesh or a failed setup is not tried again
        // until the revision changes.
        meshRevision = mesh.revision();
        if (!mesh.isBaked()) return;
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh.impl().mesh)) {
            dtFreeCrowd(crowd);
            crowd = nullptr;
            log::error("navigation: could not set up the crowd");
            return;
        }
        // A cheaper sampling than Detour's default: a town's walkers rarely meet in numbers.
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        // With 2 passes over 5 directions in 2 rings plus the centre, an agent tries at most 2 *
        // (5 * 2 + 1) = 22 velocities a step.
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &avoid);
        for (auto& a : agents) {
            if (!a.used) continue;
            if (a.hasDestination) {
                // Must come before enterCrowd(), which requests the target with this ref. A
                // destination no longer near the area is dropped.
                a.targetRef = project(a.requested, a.target);
                a.hasDestination = a.targetRef != 0;
            }
            if (a.def.enabled) enterCrowd(a);
        }
    }

    // Uses the stored position, which update() refreshes after its last step.
    float straightDistance(const Agent& a) const { return glm::distance(a.position, a.target); }

    // Falls back to the straight line while the agent is out of the crowd, holding or waiting for
    // a path. A failed path is infinitely long, so it never counts as arrived and causes no
    // braking.
    float remaining(const Agent& a) const {
        if (!a.hasDestination) return 0.0f;
        const dtCrowdAgent* ag = crowdAgent(a);
        if (!ag || a.holding) return straightDistance(a);
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return std::numeric_limits<float>::infinity();
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return straightDistance(a);
        // Corners 3 m away and then 4 m further give 7 m; if the last is not the path's end, the
        // straight line from it to the target is added.
        float total = 0;
        const float* from = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
            const float* corner = &ag->cornerVerts[i * 3];
            total += dtVdist(from, corner);
            from = corner;
        }
        // Only the first few corners are known; the rest of the way is at least the straight line.
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            total += dtVdist(from, ag->corridor.getTarget());
        return total;
    }

    // Brakes in time to stand at the stopping distance, and starts again when the destination moves away.
    void steer(Agent& a, float step) {
        const dtCrowdAgent* ag = crowdAgent(a);
        if (!ag || !a.hasDestination) return;
        float stop = nonNegative(a.def.stoppingDistance);
        float tolerance = settings.arrivalTolerance;
        if (a.holding) {
            // Resuming needs a wider gap than stopping, or small pushes would make the agent start
            // and stop. With a stopping distance of 0.5 and default settings it holds within 0.55
            // and resumes beyond 0.65.
            float resume = stop + tolerance + std::max(settings.retargetDistance, 0.1f);
            if (straightDistance(a) > resume) {
                a.holding = false;
                // Braking had lowered the crowd's speed limit, so the full speed is put back.
                pushParams(a, a.def.speed);
                requestTarget(a);
            }
            return;
        }
        float slack = remaining(a) - stop;
        if (slack <= tolerance) {
            a.holding = true;
            requestTarget(a);
            return;
        }
        float speed = nonNegative(a.def.speed);
        if (a.def.acceleration > 0 && std::isfinite(slack)) {
            // Braking starts one step early: the crowd moves the agent a whole step before it sees
            // the lower speed.
            float brakeFrom = std::max(slack - dtVlen(ag->vel) * step, 0.0f);
            // The highest speed that can still be braked to zero over the distance, v = sqrt(2ad).
            // With 0.3 m of slack, 3 m/s and a 1/60 s step, 0.25 m is left, and an acceleration of
            // 8 allows 2 m/s.
            speed = std::min(speed, std::sqrt(2.0f * a.def.acceleration * brakeFrom));
        }
        // Changes of about 1% or less are not pushed. The limit is worked out afresh from the
        // agent's own speed each step, so it also rises again when the destination moves away.
        if (std::abs(ag->params.maxSpeed - speed) > 0.01f * std::max(speed, 0.1f)) pushParams(a, speed);
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings)
    : impl_(std::make_unique<Impl>(mesh, settings)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::addAgent(const glm::vec3& position, const NavAgentDef& def) {
    Impl& m = *impl_;
    if (!finite(position)) {
        log::warning("navigation: an agent placed at a point that is not a number was not added");
        return {};
    }
    // Disabled agents count too, which leaves room in the crowd for each of them when enabled.
    if (m.count >= static_cast<size_t>(m.settings.maxAgents)) {
        log::warning("navigation: the crowd is full; the agent was not added");
        return {};
    }
    uint32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m.agents.size());
        m.agents.emplace_back();
    }
    Agent& a = m.agents[index];
    // Read before the slot is reset. After the largest value it wraps to 1, since 0 marks an empty
    // id.
    uint32_t generation = a.generation + 1 == 0 ? 1 : a.generation + 1;
    a = Agent{};
    a.generation = generation;
    a.used = true;
    a.def = def;
    a.position = position;
    ++m.count;
    if (def.enabled) m.enterCrowd(a);
    return {index, generation};
}

// The generation stays in the freed slot, so the next occupant gets a different one.
void NavCrowd::removeAgent(NavAgentId id) {
    Agent* a = impl_->find(id);
    if (!a) return;
    impl_->leaveCrowd(*a);
    a->used = false;
    impl_->freeSlots.push_back(id.index);
    --impl_->count;
}

// Repeats find()'s test without its warning, so asking about a stale id is not logged.
bool NavCrowd::contains(NavAgentId id) const {
    return id.generation != 0 && id.index < impl_->agents.size() && impl_->agents[id.index].used &&
           impl_->agents[id.index].generation == id.generation;
}

size_t NavCrowd::agentCount() const {
    return impl_->count;
}

bool NavCrowd::setDestination(NavAgentId id, const glm::vec3& point) {
    Agent* a = impl_->find(id);
    if (!a) return false;
    // Walkers are sent to where they already go every frame; the same point projects the same way.
    if (a->hasDestination && point == a->requested) return true;
    glm::vec3 onMesh;
    dtPolyRef ref = impl_->project(point, onMesh);
    if (!ref) {
        bool had = a->hasDestination;
        a->hasDestination = false;
        a->holding = false;
        if (had) impl_->requestTarget(*a);
        return false;
    }
    // Kept even when the path is not changed, so a new bake places the latest point.
    a->requested = point;
    // Measured from the target in use, so small moves add up: at 0.04 m a call and a limit of 0.1,
    // the third call, 0.12 m away, sets a new path.
    if (a->hasDestination && glm::distance(onMesh, a->target) < impl_->settings.retargetDistance) return true;
    a->hasDestination = true;
    a->target = onMesh;
    a->targetRef = ref;
    // A holding agent decides in the next update whether the new point is far enough to walk to.
    if (!a->holding) impl_->requestTarget(*a);
    return true;
}

void NavCrowd::clearDestination(NavAgentId id) {
    Agent* a = impl_->find(id);
    if (!a) return;
    a->hasDestination = false;
    a->holding = false;
    impl_->pushParams(*a, a->def.speed);
    impl_->requestTarget(*a);
}

bool NavCrowd::hasDestination(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->hasDestination;
}

// Without a destination this is the agent's stored position; for an unknown id, the origin.
glm::vec3 NavCrowd::destination(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->hasDestination ? a->target : (a ? a->position : glm::vec3(0.0f));
}

void NavCrowd::setEnabled(NavAgentId id, bool enabled) {
    Agent* a = impl_->find(id);
    if (!a || a->def.enabled == enabled) return;
    a->def.enabled = enabled;
    if (enabled) {
        // Lets the next steering step judge afresh whether the agent is at its destination.
        a->holding = false;
        impl_->enterCrowd(*a);
    } else {
        impl_->leaveCrowd(*a);
    }
}

bool NavCrowd::isEnabled(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->def.enabled;
}

void NavCrowd::setSpeed(NavAgentId id, float speed) {
    if (Agent* a = impl_->find(id)) {
        a->def.speed = speed;
        impl_->pushParams(*a, speed);
    }
}
float NavCrowd::speed(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->def.speed : 0.0f;
}

void NavCrowd::setAcceleration(NavAgentId id, float acceleration) {
    if (Agent* a = impl_->find(id)) {
        a->def.acceleration = acceleration;
        // Passes the crowd's current limit rather than the agent's own speed, so a braking agent
        // is not sped up.
        if (const dtCrowdAgent* ag = impl_->crowdAgent(*a)) impl_->pushParams(*a, ag->params.maxSpeed);
    }
}
float NavCrowd::acceleration(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->def.acceleration : 0.0f;
}

// Needs no push to the crowd: steer() and hasArrived() read it from the record.
void NavCrowd::setStoppingDistance(NavAgentId id, float distance) {
    if (Agent* a = impl_->find(id)) a->def.stoppingDistance = distance;
}
float NavCrowd::stoppingDistance(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->def.stoppingDistance : 0.0f;
}

glm::vec3 NavCrowd::position(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    if (!a) return glm::vec3(0.0f);
    if (const dtCrowdAgent* ag = impl_->crowdAgent(*a)) return glm::make_vec3(ag->npos);
    return a->position;
}

glm::vec3 NavCrowd::velocity(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    if (!a) return glm::vec3(0.0f);
    if (const dtCrowdAgent* ag = impl_->crowdAgent(*a)) return glm::make_vec3(ag->vel);
    return glm::vec3(0.0f);
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? impl_->remaining(*a) : 0.0f;
}

bool NavCrowd::hasArrived(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    // Checked apart because remaining distance reads 0 for an unknown id, which would look like
    // arrival.
    if (!a) return false;
    // A holding agent nudged a little by its neighbours still counts as there.
    return a->holding ||
           impl_->remaining(*a) <= nonNegative(a->def.stoppingDistance) + impl_->settings.arrivalTolerance;
}

bool NavCrowd::warp(NavAgentId id, const glm::vec3& position) {
    Agent* a = impl_->find(id);
    if (!a) return false;
    glm::vec3 onMesh;
    // Tested before anything changes, so a refused warp leaves the agent walking as it was.
    if (!impl_->project(position, onMesh)) return false;
    bool inCrowd = a->crowdIndex >= 0;
    impl_->leaveCrowd(*a);
    // Set after leaveCrowd(), which overwrites the position with the old one; entering again gives
    // the agent a fresh path from here.
    a->position = onMesh;
    a->holding = false;
    if (inCrowd) impl_->enterCrowd(*a);
    return true;
}

void NavCrowd::update(float dt) {
    Impl& m = *impl_;
    // Comes before the time check, so a new bake is taken up even when no time passes.
    if (m.mesh.revision() != m.meshRevision) m.rebuild();
    if (!m.crowd || !(dt > 0.0f)) return;
    // A long frame (a hitch, the first frame after a load) is walked in shorter steps so agents
    // do not overshoot corners or their stopping point; beyond a second the rest is dropped.
    constexpr float kMaxStep = 0.1f;
    // A dt of 0.25 gives 3 steps of about 0.083 s; a dt of 3 gives 10 steps, cut to 0.1 s each.
    int steps = std::min(10, static_cast<int>(std::ceil(dt / kMaxStep)));
    float step = std::min(dt / static_cast<float>(steps), kMaxStep);
    for (int i = 0; i < steps; ++i) {
        for (auto& a : m.agents)
            if (a.used && a.crowdIndex >= 0) m.steer(a, step);
        m.crowd->update(step, nullptr);
    }
    for (auto& a : m.agents)
        if (a.used && a.crowdIndex >= 0) a.position = glm::make_vec3(m.crowd->getAgent(a.crowdIndex)->npos);
}

}  // namespace fd
