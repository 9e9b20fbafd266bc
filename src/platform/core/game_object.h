#pragma once
// A scene object: name, tag, active flag, parent, ordered children, a transform and its components.
// The world owns every object; code holds ObjectRef handles, never pointers, across frames.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/type_cast.h"

namespace fd {

class Component;
class World;

enum class Space { Self, World };

class GameObject {
public:
    GameObject(World* world, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }
    // The stand-in that empty handles point at: it ignores every change and reads as inactive.
    bool isNull() const { return id_.empty(); }

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        if (!isNull()) name_ = std::move(name);
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool removalPending() const { return removalPending_; }

    GameObject* parent() const { return parent_; }
    // Keeps the world pose by default: the object stays where it is seen and its local pose changes.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    GameObject* firstChild() const { return child(0); }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* findChild(std::string_view name) const;
    // "/A/B" from the scene roots, "A/B" below this object.
    std::string path() const;

    // Transform. Rotations are quaternions; Euler helpers take degrees.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        if (isNull()) return;
        localPosition_ = p;
        worldPoseChanged();
    }
    void setLocalRotation(const Quat& q) {
        if (isNull()) return;
        localRotation_ = glm::normalize(q);
        worldPoseChanged();
    }
    void setLocalScale(const Vec3& s) {
        if (isNull()) return;
        localScale_ = s;
        worldPoseChanged();
    }
    void setLocalEuler(const Vec3& degrees);
    Vec3 localEuler() const;

    // World values are worked out on the first read after this object's or an ancestor's local pose
    // or parent changed, and kept until the next such change.
    Vec3 position() const { return Vec3(worldPose().matrix[3]); }
    Quat rotation() const { return worldPose().rotation; }
    Vec3 euler() const;
    Vec3 lossyScale() const { return worldPose().scale; }
    void setPosition(const Vec3& worldPosition);
    void setRotation(const Quat& worldRotation);
    void setEuler(const Vec3& degrees);
    Mat4 localToWorld() const { return worldPose().matrix; }

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Turns the object so its forward axis points at the target, keeping world up as up.
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = typeCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = typeCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    Component* getByType(std::string_view typeName) const;

    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> component);

private:
    friend class World;
    struct WorldPose {
        Mat4 matrix{1};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    const WorldPose& worldPose() const {
        if (worldPoseStale_) refreshWorldPose();
        return worldPose_;
    }
    void refreshWorldPose() const;
    // A stale pose means stale poses below it too, so marking stops at the first stale object.
    void worldPoseChanged() {
        if (!worldPoseStale_) markWorldPoseStale();
    }
    void markWorldPoseStale();
    void propagateActive(bool parentActive);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the world links the object in
    bool removalPending_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable WorldPose worldPose_;
    mutable bool worldPoseStale_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getInChildren(bool includeInactive) const {
    if (auto* t = get<T>()) return t;
    for (auto* c : children_) {
        if (!includeInactive && !c->activeSelf()) continue;
        if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace fd
