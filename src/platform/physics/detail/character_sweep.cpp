#include "platform/physics/detail/character_sweep.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/collision_groups.h"

namespace fd::detail {
namespace {

constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-6f;

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Closest solid hit that the motion runs into; surfaces the capsule moves along or away from are
// passed, so a capsule resting in its skin on the floor can still walk.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = kSolidGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self_) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        if (normal.dot(dir_) > -1e-4f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 dir_;
};

class GroundRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    GroundRayCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = kSolidGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* self_;
};

// Sums the push that takes the capsule out of whatever it overlaps, deepest contact per object.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = kSolidGroups;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float distance = cp.getDistance();
        if (distance < deepest) {
            deepest = distance;
            // The normal points at the first object; turn it so it points at the capsule.
            push = a->getCollisionObject() == self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }

    float deepest = 0.0f;
    btVector3 push{0, 0, 0};

private:
    const btCollisionObject* self_;
};

class Mover {
public:
    Mover(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& capsule,
          const CharacterDef& def)
        : world_(world), self_(self), capsule_(capsule) {
        pos_ = toGlm(self.getWorldTransform().getOrigin());
        skin_ = std::max(def.skinWidth, 0.001f);
        radius_ = std::max(def.radius, 0.001f);
        halfSegment_ = std::max(def.height * 0.5f - radius_, 0.0f);
        minWalkableY_ = std::cos(glm::radians(std::clamp(def.slopeLimit, 0.0f, 90.0f)));
    }

    void depenetrate() {
        for (int i = 0; i < kMaxSlides; ++i) {
            place();
            PenetrationCallback cb(&self_);
            world_.contactTest(&self_, cb);
            if (cb.deepest >= -1e-4f) break;
            pos_ += toGlm(cb.push) * (-cb.deepest + skin_ * 0.5f);
        }
    }

    // Straight move along `dir`; returns how far it went.
    float straight(const glm::vec3& dir, float distance) {
        if (distance <= kTiny) return 0.0f;
        SweepHit hit = sweep(dir, distance + skin_);
        if (!hit.hit) {
            pos_ += dir * distance;
            return distance;
        }
        float travel = std::clamp(hit.fraction * (distance + skin_) - skin_, 0.0f, distance);
        pos_ += dir * travel;
        classify(hit);
        return travel;
    }

    enum class Phase { Across, Down };

    void slide(glm::vec3 motion, Phase phase) {
        for (int i = 0; i < kMaxSlides; ++i) {
            float distance = glm::length(motion);
            if (distance <= kTiny) return;
            glm::vec3 dir = motion / distance;
            SweepHit hit = sweep(dir, distance + skin_);
            if (!hit.hit) {
                pos_ += motion;
                return;
            }
            float travel = std::clamp(hit.fraction * (distance + skin_) - skin_, 0.0f, distance);
            pos_ += dir * travel;
            classify(hit);
            if (travel >= distance) return;
            glm::vec3 normal = hit.normal;
            // Across, a surface is climbed only by its slope and only below the step height; above
            // it the round cap would ride up any edge it meets.
            bool walkable =
                phase == Phase::Down ? standsOn(hit) : normal.y >= minWalkableY_ && hit.point.y <= climbLimit;
            if (phase == Phase::Down && walkable) return;
            if (phase == Phase::Across && !walkable) {
                // Too steep to climb: block like an upright wall, so the slide cannot lift or sink.
                normal.y = 0.0f;
                float len = glm::length(normal);
                if (len <= kTiny) return;
                normal /= len;
            }
            glm::vec3 rest = dir * (distance - travel);
            motion = rest - normal * glm::dot(rest, normal);
            // Sliding down a steep slope must not turn into climbing it.
            if (phase == Phase::Down && motion.y > 0.0f) motion.y = 0.0f;
        }
    }

    void finish() { place(); }

    // The highest contact the feet may climb onto in this move: a step, not a wall's top edge.
    float climbLimit = 0.0f;

    float feet() const { return pos_.y - halfSegment_ - radius_; }
    float skin() const { return skin_; }

    CharacterState state;

private:
    void place() {
        btTransform t;
        t.setIdentity();
        t.setOrigin(toBt(pos_));
        self_.setWorldTransform(t);
    }

    SweepHit sweep(const glm::vec3& dir, float distance) {
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(toBt(pos_));
        to.setOrigin(toBt(pos_ + dir * distance));
        SweepCallback cb(&self_, from.getOrigin(), to.getOrigin());
        world_.convexSweepTest(&capsule_, from, to, cb);
        SweepHit hit;
        if (cb.hasHit()) {
            hit.hit = true;
            hit.fraction = cb.m_closestHitFraction;
            hit.point = toGlm(cb.m_hitPointWorld);
            hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        }
        return hit;
    }

    // The round cap meets the edge of a step or kerb at a slant; what counts is the face beyond the
    // edge, sampled by a short ray just past the contact, so edges of walkable tops stand like the
    // tops and a steep ramp stays steep.
    bool standsOn(const SweepHit& hit) const {
        if (hit.normal.y >= minWalkableY_) return true;
        if (hit.normal.y <= 0.05f || hit.point.y > climbLimit) return false;
        glm::vec3 inward(-hit.normal.x, 0.0f, -hit.normal.z);
        float len = glm::length(inward);
        if (len <= kTiny) return false;
        glm::vec3 from = hit.point + inward / len * 0.02f + glm::vec3(0.0f, 0.05f, 0.0f);
        glm::vec3 to = from - glm::vec3(0.0f, 0.1f, 0.0f);
        GroundRayCallback cb(&self_, toBt(from), toBt(to));
        world_.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        if (!cb.hasHit()) return false;
        return cb.m_hitNormalWorld.normalized().y() >= minWalkableY_;
    }

    // Where on the capsule the contact sits decides below / sides / above, as the caps end where
    // the straight part begins.
    void classify(const SweepHit& hit) {
        float bottom = pos_.y - halfSegment_;
        float top = pos_.y + halfSegment_;
        if (hit.point.y <= bottom + 1e-3f) {
            state.contactBelow = true;
            if (standsOn(hit)) state.grounded = true;
        } else if (hit.point.y >= top - 1e-3f) {
            state.contactAbove = true;
        } else {
            state.contactSides = true;
        }
    }

    btCollisionWorld& world_;
    btCollisionObject& self_;
    const btConvexShape& capsule_;
    glm::vec3 pos_{0.0f};
    float skin_ = 0.02f;
    float radius_ = 0.5f;
    float halfSegment_ = 0.5f;
    float minWalkableY_ = 0.7f;
};

}  // namespace

CharacterState sweepCharacter(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& capsule,
                              const CharacterDef& def, const CharacterState& previous,
                              const glm::vec3& displacement) {
    Mover mover(world, self, capsule, def);
    mover.depenetrate();

    glm::vec3 across(displacement.x, 0.0f, displacement.z);
    float up = std::max(displacement.y, 0.0f);
    float down = std::max(-displacement.y, 0.0f);
    bool walking = previous.grounded && glm::length(across) > kTiny;
    float stepUp = walking ? std::max(def.stepOffset, 0.0f) : 0.0f;

    mover.climbLimit = mover.feet() + stepUp + 2.0f * mover.skin();
    float lifted = mover.straight({0.0f, 1.0f, 0.0f}, up + stepUp);
    // A ceiling that stops the lift takes it from the step first; the jump keeps what it got.
    float borrowed = std::clamp(lifted - up, 0.0f, stepUp);
    mover.slide(across, Mover::Phase::Across);
    mover.slide({0.0f, -(down + borrowed), 0.0f}, Mover::Phase::Down);
    mover.finish();
    return mover.state;
}

}  // namespace fd::detail
