#pragma once
// Handles held in fields: ObjectRef to a scene object, Ref<T> to a component of type T.
// A handle to something removed (or never set) reads as empty. Using an empty handle through ->
// never crashes; the first use logs once, naming the field where it is known. What -> reaches then:
//   ObjectRef: the one null object, which ignores every change (position, tag, name, active flag,
//     parent, new components) and reads as inactive, so nothing done through one empty handle can
//     be seen through another.
//   Ref<T>: a fresh, default-built T made for this one use, attached to nothing (its object is the
//     null object). The operation really runs on it, so a change it makes to its own fields is seen
//     by nobody: the next use of any empty Ref<T> gets another fresh T. What the operation does to
//     the world (finding other objects and changing those) does happen. The stand-in lives until
//     the end of the world's frame, so a reference taken with * stays valid that long.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/type_cast.h"

namespace fd {

GameObject* resolveObject(ObjectId id);
Component* resolveComponent(ComponentId id);
GameObject& nullObject();
void reportEmptyHandle(const char* field, const char* what);
// Keeps a component stand-in alive until releaseStandIns(), which the world calls at the end of
// every frame (and when it is destroyed).
void keepStandIn(std::shared_ptr<void> standIn);
void releaseStandIns();

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object)
        : id(object ? object->id() : ObjectId{}) {}     // NOLINT: handles convert from pointers
    ObjectRef(GameObject& object) : id(object.id()) {}  // NOLINT

    GameObject* get() const { return id.empty() ? nullptr : resolveObject(id); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const {
        if (auto* o = get()) return o;
        reportEmptyHandle(field, "object");
        return &nullObject();
    }
    GameObject& operator*() const { return *operator->(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id == b.id; }

    ObjectId id;
    const char* field = nullptr;  // set by the scene loader for messages
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : id(component ? component->id() : ComponentId{}) {}  // NOLINT

    T* get() const {
        if (id.empty()) return nullptr;
        return typeCast<T>(resolveComponent(id));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        if (auto* c = get()) return c;
        reportEmptyHandle(field, "component");
        auto standIn = std::make_shared<T>();
        T* raw = standIn.get();
        keepStandIn(std::move(standIn));
        return raw;
    }
    T& operator*() const { return *operator->(); }
    GameObject* object() const {
        auto* c = get();
        return c ? &c->object() : nullptr;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }

    ComponentId id;
    const char* field = nullptr;
};

}  // namespace fd
