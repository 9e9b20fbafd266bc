#pragma once
// Collision volumes on scene objects: solid or trigger, each with its own enable switch (the
// component's). A solid volume on an object with a Body is that body's shape; every other volume is
// level geometry or a zone. Sizes are scaled by the object's scale.
#include "platform/core/reflect.h"
#include "platform/physics/physics_defs.h"
#include "platform/physics/physics_id.h"

namespace fd {

class Volume : public Component {
public:
    Vec3 center{0};
    bool isTrigger = false;
    // Zones carried by something that moves every frame (a walker's volume); others still follow
    // their object when it is placed elsewhere.
    bool moving = false;

    virtual ShapeDef shape() const = 0;
    PhysicsId physicsId() const { return id_; }

    void enabled() override;
    void disabled() override;

protected:
    template <class T>
    static void describeVolume(Schema<T>& s) {
        s.field("center", &T::center).field("isTrigger", &T::isTrigger).field("moving", &T::moving);
    }

private:
    friend class PhysicsService;
    PhysicsId id_;
};

class BoxVolume : public Volume {
public:
    Vec3 size{1, 1, 1};
    static void describe(Schema<BoxVolume>& s) {
        describeVolume(s);
        s.field("size", &BoxVolume::size);
    }
    ShapeDef shape() const override;
};

class SphereVolume : public Volume {
public:
    float radius = 0.5f;
    static void describe(Schema<SphereVolume>& s) {
        describeVolume(s);
        s.field("radius", &SphereVolume::radius);
    }
    ShapeDef shape() const override;
};

class CapsuleVolume : public Volume {
public:
    float radius = 0.5f;
    float height = 2;
    static void describe(Schema<CapsuleVolume>& s) {
        describeVolume(s);
        s.field("radius", &CapsuleVolume::radius).field("height", &CapsuleVolume::height);
    }
    ShapeDef shape() const override;
};

}  // namespace fd
