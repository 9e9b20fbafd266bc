// Budget: BM_PhysicsStep/200, one fixed step with 200 bodies and 200 trigger zones, at most 0.5 ms
// in a release build. Half the bodies are balls rolling to and fro through their zones (awake, with
// overlaps starting and ending); the other half are crates resting on the ground, which fall asleep
// as resting bodies do in play.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/physics_world.h"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    fd::PhysicsWorld world;
    fd::VolumeDef ground;
    ground.shape.halfExtents = {200, 0.5f, 200};
    ground.position = {0, -0.5f, 0};
    world.addVolume(ground);

    std::vector<fd::PhysicsId> balls;
    // A grid of zones with a body in every cell, half of them rolling so overlaps keep changing.
    const int side = 15;
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>(i % side) * 6.0f - 45.0f;
        float z = static_cast<float>(i / side) * 6.0f - 45.0f;
        fd::VolumeDef zone;
        zone.shape.halfExtents = {1.5f, 1.5f, 1.5f};
        zone.trigger = true;
        zone.position = {x, 1.5f, z};
        zone.owner = static_cast<fd::OwnerId>(1000 + i);
        world.addVolume(zone);

        fd::BodyDef body;
        body.shape.kind = i % 2 ? fd::ShapeKind::Sphere : fd::ShapeKind::Box;
        body.shape.radius = 0.4f;
        body.shape.halfExtents = {0.4f, 0.4f, 0.4f};
        body.position = {x + 2.0f, 0.45f, z};
        body.velocity = i % 2 ? glm::vec3(-3, 0, 0) : glm::vec3(0);
        body.drag = 0.05f;
        body.owner = static_cast<fd::OwnerId>(i + 1);
        fd::PhysicsId id = world.addBody(body);
        if (i % 2) balls.push_back(id);
    }
    for (int i = 0; i < 10; ++i) world.step();

    std::size_t events = 0;
    int steps = 0;
    for (auto _ : state) {
        world.step(fd::kFixedStep);
        events += world.triggerEvents().size() + world.collisionEvents().size();
        if (++steps % 25 == 0) {
            state.PauseTiming();
            for (fd::PhysicsId ball : balls) world.setVelocity(ball, -world.velocity(ball));
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(events);
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
