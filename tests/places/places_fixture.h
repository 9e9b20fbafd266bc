#pragma once
// A world with physics for the small place behaviours: objects made on the spot, bodies that come
// into volumes, and time run in frames of 1/60 s.
#include <gtest/gtest.h>

#include "platform/bodies/volume.h"
#include "platform/runtime/runtime.h"

namespace fd {

class PlacesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    PlacesFixture() : world(rt.world()) {}

    GameObject& object(const char* name, bool active = true, Vec3 at = Vec3(0)) {
        GameObject& o = world.create(name, nullptr, active);
        o.setPosition(at);
        return o;
    }
    // A moving trigger capsule with a tag, as walking characters and the player carry.
    GameObject& body(const char* name, const char* tag, Vec3 at) {
        GameObject& o = object(name, true, at);
        o.setTag(tag);
        auto* v = o.add<CapsuleVolume>();
        v->isTrigger = true;
        v->moving = true;
        v->radius = 0.3f;
        v->height = 1.6f;
        v->center = {0, 0.8f, 0};
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    bool exists(const char* path) const { return world.find(path) != nullptr; }

    Runtime rt;
    World& world;
};

}  // namespace fd
