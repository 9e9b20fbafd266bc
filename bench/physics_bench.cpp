// Budget: BM_PhysicsStep/200, one fixed step with 200 bodies and 200 trigger zones, at most 0.5 ms
// in a release build. Half the bodies are balls rolling to and fro through their zones (awake, with
// overlaps starting and ending); the other half are crates resting on the ground, which fall asleep
// as resting bodies do in play.
#include <benchmark/benchmark.h>

#include <cmath>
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

namespace {

// Budget: BM_CharacterMove, one walking frame of a character mover among 200 static volumes, at most
// 0.05 ms (a few characters move every frame).
void BM_CharacterMove(benchmark::State& state) {
    fd::PhysicsWorld world;
    fd::VolumeDef ground;
    ground.shape.halfExtents = {200, 0.5f, 200};
    ground.position = {0, -0.5f, 0};
    world.addVolume(ground);
    for (int i = 0; i < 200; ++i) {
        fd::VolumeDef wall;
        wall.shape.halfExtents = {0.2f, 1.5f, 2.0f};
        wall.position = {static_cast<float>(i % 15) * 6.0f - 45.0f, 1.5f,
                         static_cast<float>(i / 15) * 6.0f - 45.0f};
        world.addVolume(wall);
    }
    fd::CharacterDef def;
    def.center = {0, 1, 0};
    def.position = {1.5f, 0, 1.5f};
    fd::PhysicsId hero = world.addCharacter(def);
    world.move(hero, {0, -0.01f, 0});
    float t = 0;
    for (auto _ : state) {
        // Circles through a cell, brushing the walls on its sides.
        t += 1.0f / 60.0f;
        glm::vec3 v(std::cos(t) * 6.0f, -20.0f / 60.0f, std::sin(t) * 6.0f);
        benchmark::DoNotOptimize(world.move(hero, v / 60.0f));
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
