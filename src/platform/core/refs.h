#pragma once
// Handles held in fields: ObjectRef to a scene object, Ref<T> to a component of type T.
// A handle to something removed (or never set) reads as empty. Using an empty handle through ->
// reaches a stand-in that ignores every change, and logs once, naming the field where it is known.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace fd {

GameObject* resolveObject(ObjectId id);
Component* resolveComponent(ComponentId id);
GameObject& nullObject();
void reportEmptyHandle(const char* field, const char* what);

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
        return dynamic_cast<T*>(resolveComponent(id));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        if (auto* c = get()) return c;
        reportEmptyHandle(field, "component");
        static T standIn;  // never attached: its object is the null object
        return &standIn;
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
