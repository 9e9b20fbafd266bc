/*
 * Keeps the object tree, the active state and a cached world pose. Local position, rotation and
 * scale are the stored values: world setters convert into the parent's space and go through the
 * local setters, which mark the pose stale here and below. The next read rebuilds it from the
 * parent's pose. Changes of activity run down the children and are reported to the world.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace fd {

GameObject::GameObject(World* world, ObjectId id, std::string name)
    : world_(world), id_(id), name_(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (!isNull()) tag_ = std::move(tag);
}

void GameObject::setActive(bool active) {
    if (isNull()) {
        reportEmptyHandle(nullptr, "object");
        return;
    }
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes; it goes live later, when the
    // parent does.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    propagateActive(parentActive);
}

void GameObject::propagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !removalPending_;
    if (now == activeInHierarchy_) return;
    // Set before the world is told and the children are walked, so code run from there reads the
    // new state.
    activeInHierarchy_ = now;
    world_->treeChanged();
    if (now) {
        world_->objectBecameLive(*this);
        for (auto* c : children_) c->propagateActive(true);
    } else {
        // Children first, so a parent's disabled() sees its children already stopped.
        for (auto* c : children_) c->propagateActive(false);
        world_->objectBecameDead(*this);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (isNull() || parent == parent_ || parent == this) return;
    if (parent && parent->isNull()) {
        reportEmptyHandle(nullptr, "object");
        return;
    }
    // Meeting this object on the way up would close a loop, and walks along parent_ such as path()
    // would not end.
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) {
            log::warning("setParent: " + path() + " cannot become a child of its own descendant");
            return;
        }
    // Read before the links change, because these values are worked out through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        world_->unlinkRoot(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_->linkRoot(*this, persistent_);
    }
    world_->treeChanged();
    // Marked before the pose below is set, which reads the new parent's pose.
    markWorldPoseStale();
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 2 under a parent of 4 gives 0.5, and under -4 gives -0.5. The clamp avoids
        // dividing by zero, and the tiny offset makes the sign of a zero scale 1 instead of 0.
        setLocalScale(ws / glm::max(glm::abs(ps), Vec3(1e-6f)) * glm::sign(ps + Vec3(1e-12f)));
    }
    // The new parent's activity can differ from the old one's, so the move itself may start or
    // stop this subtree.
    propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

std::string GameObject::path() const {
    if (isNull()) return "(none)";
    std::string p = "/" + name_;
    for (auto* a = parent_; a; a = a->parent_) p = "/" + a->name_ + p;
    return p;
}

void GameObject::setLocalEuler(const Vec3& degrees) {
    setLocalRotation(eulerDegrees(degrees));
}
Vec3 GameObject::localEuler() const {
    return toEulerDegrees(localRotation_);
}

void GameObject::refreshWorldPose() const {
    // A local point is scaled first, then turned, then moved.
    const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1), localScale_);
    if (parent_) {
        // This read refreshes a stale parent first, so a fresh pose does not end up below a stale
        // one.
        const WorldPose& above = parent_->worldPose();
        worldPose_.matrix = above.matrix * local;
        worldPose_.rotation = above.rotation * localRotation_;
        // Multiplied axis by axis without regard to rotation: (2,1,1) above (1,3,1) gives (2,3,1).
        worldPose_.scale = above.scale * localScale_;
    } else {
        worldPose_.matrix = local;
        worldPose_.rotation = localRotation_;
        worldPose_.scale = localScale_;
    }
    worldPoseStale_ = false;
}

void GameObject::markWorldPoseStale() {
    worldPoseStale_ = true;
    for (auto* c : children_) c->worldPoseChanged();
}

Vec3 GameObject::euler() const {
    return toEulerDegrees(rotation());
}

void GameObject::setPosition(const Vec3& p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void GameObject::setRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void GameObject::setEuler(const Vec3& degrees) {
    setRotation(eulerDegrees(degrees));
}

// Forward is +Z, right is +X, up is +Y, as the scene files are written.
Vec3 GameObject::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 GameObject::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 GameObject::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void GameObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // Looking along the up vector leaves no sideways axis to build from; for the default up, +Z
    // takes its place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // quatLookAtLH builds a rotation whose +Z is `dir`.
    setRotation(glm::quatLookAtLH(dir, up));
}

void GameObject::translate(const Vec3& d, Space space) {
    if (isNull()) return;
    // The step is turned but not scaled, so a length of 1 moves one world unit at whatever scale.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void GameObject::rotate(const Vec3& axis, float degrees, Space space) {
    if (isNull() || glm::dot(axis, axis) < 1e-12f) return;
    Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void GameObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    if (isNull() || glm::dot(axis, axis) < 1e-12f) return;
    Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: (1,0,0) turned 90 degrees about +Y around the origin lands
    // at (0,0,-1).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

Vec3 GameObject::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}
Vec3 GameObject::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}
Vec3 GameObject::transformDirection(const Vec3& local) const {
    // Rotation only, so the length is kept, unlike transformPoint, which also scales and moves.
    return rotation() * local;
}

Component* GameObject::getByType(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type() && c->type()->name == typeName) return c.get();
    return nullptr;
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    if (isNull() || !component) return nullptr;
    Component* raw = component.get();
    // Stored before registration, so the object already owns the component when the world receives
    // it. The raw pointer stays valid when the vector grows.
    components_.push_back(std::move(component));
    world_->registerComponent(*this, *raw);
    return raw;
}

}  // namespace fd
