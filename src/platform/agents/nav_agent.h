#pragma once
// Navigation on scene objects. Objects with `Walkable` (and a BoxVolume, or their scale as a box)
// are the walkable area; every other solid, still box volume cuts a hole in it. The area is baked when
// a scene is switched in (or on first use). A `NavAgent` walks its object over it to a destination,
// following the destination when it is set again as it moves; a disabled agent stands still where it
// is; placing its object elsewhere moves the agent there.
#include "platform/core/reflect.h"
#include "platform/core/service.h"
#include "platform/nav/nav_crowd.h"

namespace fd {

class NavService;

class Walkable : public Component {
public:
    static void describe(Schema<Walkable>&) {}
};

class NavAgent final : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.35f;
    float height = 1.8f;
    // Turn the object to face where it walks.
    bool updateRotation = true;

    static void describe(Schema<NavAgent>& s) {
        s.field("speed", &NavAgent::speed)
            .field("acceleration", &NavAgent::acceleration)
            .field("stoppingDistance", &NavAgent::stoppingDistance)
            .field("radius", &NavAgent::radius)
            .field("height", &NavAgent::height)
            .field("updateRotation", &NavAgent::updateRotation);
    }

    // False when no walkable place is near the point.
    bool setDestination(const Vec3& point);
    bool hasDestination() const;
    Vec3 destination() const;
    float remainingDistance() const;
    // Has a destination and stands within the stopping distance of it.
    bool hasArrived() const;
    Vec3 velocity() const;
    void setSpeed(float s);
    void setStoppingDistance(float d);
    void warp(const Vec3& position);

    void enabled() override;
    void disabled() override;
    void removed() override;

private:
    friend class NavService;
    void join(NavService& svc);  // adds this agent to the service's crowd where its object stands
    NavAgentId id_;
    Vec3 lastWritten_{0};
    Vec3 pendingDestination_{0};
    bool hasPending_ = false;
};

class NavService final : public Service {
public:
    NavService();
    ~NavService() override;
    void sceneSwitched(World& world) override;
    void frameUpdate(World& world, float dt) override;

    // Bakes the walkable area of the world as it stands now.
    void bake(World& world);
    bool baked() const;
    NavCrowd& crowd();
    static NavService& of(World& world);

private:
    friend class NavAgent;
    void rebuildCrowd(World& world);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
