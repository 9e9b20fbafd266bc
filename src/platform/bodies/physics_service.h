#pragma once
// Connects the scene's volumes, bodies and character movers to one PhysicsWorld. Each fixed step it
// writes moved objects into the simulation, steps it, reads dynamic bodies back into their objects,
// and delivers the step's trigger and collision reports to the behaviours of both objects.
#include <string>
#include <vector>

#include "platform/core/service.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace fd {

struct CastHit {
    bool hit = false;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    GameObject* object = nullptr;  // valid for this frame
    std::string tag;
};

class PhysicsService final : public Service {
public:
    PhysicsWorld& physics() { return physics_; }
    void fixedStep(World& world, float dt) override;

    static OwnerId ownerOf(const GameObject& o) {
        return (static_cast<OwnerId>(o.id().index) << 32) | o.id().generation;
    }
    static ObjectId objectOf(OwnerId owner) {
        ObjectId id;
        id.index = static_cast<uint32_t>(owner >> 32);
        id.generation = static_cast<uint32_t>(owner & 0xffffffffu);
        return id;
    }

    // Registration, from the components' enabled()/disabled().
    void track(Component& c, PhysicsId id, bool dynamic);
    void untrack(PhysicsId id);

    // The service of the current world, created on first use.
    static PhysicsService& of(World& world);

private:
    struct Entry {
        ComponentId component;
        PhysicsId id;
        bool dynamic = false;
        Vec3 lastPosition{0};
        Quat lastRotation{1, 0, 0, 0};
    };
    PhysicsWorld physics_;
    std::vector<Entry> entries_;
};

// A line from `from` to `to` against solid volumes, bodies and characters of the current world.
CastHit lineCast(const Vec3& from, const Vec3& to, const GameObject* ignore = nullptr);

}  // namespace fd
