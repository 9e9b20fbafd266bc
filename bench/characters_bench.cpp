// Walkers roaming on their own, as the town's people do: each frame steers every walker's agent,
// moves their trigger bodies past the places' volumes and draws new places on arrival.
//
// Budget: BM_RoamingWalkers/20, one 60 Hz frame of 20 roaming walkers between 6 places on a
// 60 x 60 m floor (behaviours, physics steps and the crowd together): at most 0.1 ms, so a level
// can fill a street and a park with people inside the gameplay frame's 0.3 ms. BM_RoamingWalkers/200,
// a crowd for the whole town: at most 0.3 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "characters/nav_mesh_test.h"
#include "characters/random_destinations.h"
#include "platform/agents/nav_agent.h"
#include "platform/anim/animator.h"
#include "platform/bodies/volume.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

constexpr int kPlaces = 6;

void BM_RoamingWalkers(benchmark::State& state) {
    fd::log::setEcho(false);
    fd::World world;
    world.random().seed(5);
    fd::GameObject& floor = world.create("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.add<fd::BoxVolume>()->size = {60, 1, 60};
    floor.add<fd::Walkable>();
    std::vector<fd::ObjectRef> places;
    for (int i = 0; i < kPlaces; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kPlaces;
        fd::GameObject& p = world.create("Place" + std::to_string(i));
        p.setPosition({22 * std::cos(a), 0, 22 * std::sin(a)});
        auto* v = p.add<fd::SphereVolume>();
        v->isTrigger = true;
        v->radius = 3.5f;
        places.push_back(p);
    }
    fd::NavService::of(world).bake(world);
    for (int i = 0; i < state.range(0); ++i) {
        fd::GameObject& o = world.create("Walker" + std::to_string(i));
        o.setTag("OtherPlayers");
        o.setPosition({static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 2 - 4});
        auto* body = o.add<fd::CapsuleVolume>();
        body->isTrigger = true;
        body->moving = true;
        body->radius = 0.3f;
        body->height = 1.6f;
        body->center = {0, 0.8f, 0};
        o.add<fd::NavAgent>()->speed = 1.4f;
        auto* animator = o.add<fd::Animator>();
        animator->parameters = {{"walk", false}};
        animator->states = {{"walk", "walk", 0}, {"Idle", "", 0}};
        o.add<fd::NavMeshTest>()->KeepGoing = true;
        o.add<fd::RandomDestinations>()->Destination = places;
    }
    // Past the start, so the frames timed are ones of walking and arriving.
    for (int i = 0; i < 120; ++i) world.frame(1.f / 60);
    for (auto _ : state) world.frame(1.f / 60);
}
BENCHMARK(BM_RoamingWalkers)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
