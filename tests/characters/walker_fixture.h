#pragma once
// A flat walkable floor and walkers set up as the scenes set them up: a navigation agent, an
// animation controller with the "walk" parameter, a moving trigger capsule for the places they
// enter, and the walker behaviour.
#include <gtest/gtest.h>

#include "characters/nav_mesh_test.h"
#include "platform/agents/nav_agent.h"
#include "platform/anim/animator.h"
#include "support/world_fixture.h"

namespace fd {

class WalkerWorld : public WorldFixture {
protected:
    struct Walker {
        GameObject* object = nullptr;
        NavAgent* agent = nullptr;
        Animator* animator = nullptr;
        NavMeshTest* walk = nullptr;
        bool walking() const { return animator->getBool("walk"); }
        float distanceTo(const GameObject& o) const {
            Vec3 a = object->position(), b = o.position();
            return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
        }
    };

    WalkerWorld() {
        GameObject& floor = world.create("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<BoxVolume>()->size = {80, 1, 80};
        floor.add<Walkable>();
        NavService::of(world).bake(world);
    }

    // `on` false: waiting, with its agent and walker switched off, until something sends it.
    Walker walker(const char* name, Vec3 at, bool on = true, const char* tag = "OtherPlayers") {
        GameObject& o = body(name, tag, at);
        Walker w;
        w.object = &o;
        w.agent = o.add<NavAgent>();
        w.agent->speed = 4;
        w.animator = o.add<Animator>();
        w.animator->parameters = {{"walk", false}};
        w.animator->states = {{"walk", "walk", 0}, {"Idle", "", 0}};
        w.walk = o.add<NavMeshTest>();
        w.agent->setEnabled(on);
        w.walk->setEnabled(on);
        return w;
    }

    // A place a walker can be sent to; with a radius, a trigger sphere that reports who enters.
    GameObject& place(const char* name, Vec3 at, float radius = 0) {
        GameObject& o = world.create(name);
        o.setPosition(at);
        if (radius > 0) {
            auto* v = o.add<SphereVolume>();
            v->isTrigger = true;
            v->radius = radius;
        }
        return o;
    }

    static void send(Walker& w, GameObject& to) {
        w.walk->Destination = to;
        w.agent->setEnabled(true);
        w.walk->setEnabled(true);
    }
};

}  // namespace fd
