#pragma once
// What the behaviour tests build again and again: a headless run (preferences in memory) stepped
// in frames of 1/60 s as the scenario front end steps it, objects made on the spot, the moving
// trigger capsule with a tag that walking characters and the player carry, and an emptied world
// between the cases of a table.
#include <gtest/gtest.h>

#include "platform/bodies/volume.h"
#include "platform/runtime/runtime.h"

namespace fd::test_support {

inline constexpr float kFrame = 1.0f / 60;

inline int framesIn(float seconds) {
    return static_cast<int>(seconds * 60 + 0.5f);
}
inline void frames(World& world, int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
}
// Runs frame by frame until `done` holds; false when it still does not after `seconds`.
template <class F>
bool runUntil(World& world, F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        world.frame(kFrame);
    }
    return done();
}

// A moving trigger capsule with a tag on `o`, as walking characters and the player carry: it sets
// off the volumes it walks into and blocks nothing.
inline CapsuleVolume& triggerCapsule(GameObject& o, const char* tag) {
    o.setTag(tag);
    auto* v = o.add<CapsuleVolume>();
    v->isTrigger = true;
    v->moving = true;
    v->radius = 0.3f;
    v->height = 1.6f;
    v->center = {0, 0.8f, 0};
    return *v;
}

// Removes every object at once, so the next case of a table starts from an empty world.
inline void clearWorld(World& world) {
    std::vector<GameObject*> roots = world.roots();
    for (auto* o : roots) world.destroyImmediately(*o);
}

}  // namespace fd::test_support

namespace fd {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = test_support::kFrame;

    WorldFixture() : world(rt.world()) {}

    GameObject& object(const char* name, bool active = true, Vec3 at = Vec3(0)) {
        GameObject& o = world.create(name, nullptr, active);
        o.setPosition(at);
        return o;
    }
    // A moving trigger capsule with a tag, standing at `at`.
    GameObject& body(const char* name, const char* tag, Vec3 at) {
        GameObject& o = object(name, true, at);
        test_support::triggerCapsule(o, tag);
        return o;
    }

    void frames(int n) { test_support::frames(world, n); }
    void run(float seconds) { frames(test_support::framesIn(seconds)); }
    template <class F>
    bool runUntil(F done, float seconds) {
        return test_support::runUntil(world, done, seconds);
    }
    void clear() { test_support::clearWorld(world); }
    bool exists(const char* path) const { return world.find(path) != nullptr; }

    Runtime rt;
    World& world;
};

}  // namespace fd
