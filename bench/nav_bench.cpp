// Navigation costs at town scale.
//
// Budgets:
//   BM_NavBake/Town      baking a 200 x 200 m floor with 100 buildings: at most 150 ms (scene load).
//   BM_CrowdUpdate/50    one 60 Hz frame of 50 walking agents: at most 0.2 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"

namespace {

fd::NavBakeInput town() {
    fd::NavBakeInput input;
    input.walkableBoxes.push_back({.center = {0, -0.1f, 0}, .halfExtents = {100, 0.1f, 100}});
    // A 10 x 10 grid of blocks of 6-14 m with streets between them, turned a little each.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(3, 7), turn(-0.3f, 0.3f), height(2, 8);
    for (int i = 0; i < 100; ++i) {
        float h = height(rng);
        glm::vec3 center{-90.0f + 20.0f * static_cast<float>(i % 10), h,
                         -90.0f + 20.0f * static_cast<float>(i / 10)};
        input.obstacles.push_back({.center = center,
                                   .halfExtents = {size(rng), h, size(rng)},
                                   .rotation = glm::angleAxis(turn(rng), glm::vec3(0, 1, 0))});
    }
    return input;
}

void BM_NavBake(benchmark::State& state) {
    fd::log::setEcho(false);
    fd::NavBakeInput input = town();
    fd::NavMesh mesh;
    for (auto _ : state) {
        bool ok = mesh.bake(input);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["tiles"] = mesh.tileCount();
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_NavBake)->Name("BM_NavBake/Town")->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate(benchmark::State& state) {
    fd::log::setEcho(false);
    fd::NavMesh mesh;
    if (!mesh.bake(town())) {
        state.SkipWithError("bake failed");
        return;
    }
    fd::NavCrowd crowd(mesh);
    std::mt19937 rng(11);
    // Streets run along x = -80, -60, ... and z likewise; agents walk between crossings.
    std::uniform_int_distribution<int> street(0, 8);
    auto crossing = [&] {
        return glm::vec3(-80.0f + 20.0f * static_cast<float>(street(rng)), 0,
                         -80.0f + 20.0f * static_cast<float>(street(rng)));
    };
    std::vector<fd::NavAgentId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        ids.push_back(crowd.addAgent(crossing()));
        crowd.setDestination(ids.back(), crossing());
    }
    // Warm up so paths are planned and agents are under way.
    for (int i = 0; i < 120; ++i) crowd.update(1.0f / 60.0f);
    for (auto _ : state) {
        for (auto id : ids)
            if (crowd.hasArrived(id)) crowd.setDestination(id, crossing());
        crowd.update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
