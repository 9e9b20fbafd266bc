// Runtime core costs. Budgets, release build, one core of the reference machine:
//   BM_FrameEmptyBehaviours/2000  a frame of 5,000 objects, 2,000 empty per-frame hooks: <= 50 us
//   BM_SequenceStartResume        starting a timed sequence and resuming it once:     <= 300 ns
//   BM_SequencesWaiting/10000     a frame with 10,000 sequences waiting, none due:    <= 10 us
//   BM_LoadScene/5000             loading a 5,000-object scene file:                  <= 50 ms
//   BM_LoadScene/20000            four times the objects: linear, <= 4.5 x BM_LoadScene/5000
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"

namespace fd {
namespace {

// Both hooks are empty, so what they add to a frame is the cost of reaching and calling them.
class EmptyHooks : public Behaviour {
public:
    void update() override {}
    void lateUpdate() override {}
};

class Waiter : public Behaviour {
public:
    // At 1/60 s a frame, a million seconds takes 60 million frames to pass, so none of these
    // sequences comes due while the waiting is timed.
    Routine waitLong() { co_await seconds(1e6f); }
    Routine oneStep() { co_await nextFrame(); }
};

// The component bigScene writes into its text; the type name and the keys there must match the
// ones registered and described here.
class Loaded : public Behaviour {
public:
    float WinDelay = 0;
    int Level = 0;
    ObjectRef Next;
    static void describe(Schema<Loaded>& s) {
        s.field("WinDelay", &Loaded::WinDelay).field("Level", &Loaded::Level).field("Next", &Loaded::Next);
    }
};
void BM_FrameEmptyBehaviours(benchmark::State& state) {
    World world;
    int behaviours = static_cast<int>(state.range(0));
    for (int i = 0; i < 5000; ++i) {
        auto& o = world.create(std::string("O").append(std::to_string(i)));
        // With the argument 2000, O0 to O1999 carry the hooks and the other 3,000 objects stay
        // bare.
        if (i < behaviours) o.add<EmptyHooks>();
    }
    // One frame runs untimed, so work done only on a world's first frame stays out of the figure.
    world.frame(1.f / 60);
    for (auto _ : state) world.frame(1.f / 60);
}
BENCHMARK(BM_FrameEmptyBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SequenceStartResume(benchmark::State& state) {
    World world;
    auto& o = world.create("Seq");
    auto* w = o.add<Waiter>();
    world.frame(1.f / 60);
    auto& sched = world.routines();
    for (auto _ : state) {
        w->startRoutine(w->oneStep());
        // Resumes through the scheduler directly instead of world.frame, so the rest of a frame's
        // work is not counted.
        sched.resumeDue(world.time().time);
    }
}
BENCHMARK(BM_SequenceStartResume);

void BM_SequencesWaiting(benchmark::State& state) {
    World world;
    auto& o = world.create("Seq");
    auto* w = o.add<Waiter>();
    world.frame(1.f / 60);
    for (int i = 0; i < state.range(0); ++i) w->startRoutine(w->waitLong());
    for (auto _ : state) world.frame(1.f / 60);
}
BENCHMARK(BM_SequencesWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every object's Next names /O0, O0's own included, so each one carries a reference to resolve.
// Level runs 0 to 14 and repeats: O16 gets 1.
std::string bigScene(int objects) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) s.append(",");
        s.append(R"({"name": "O)").append(std::to_string(i));
        s.append(R"(", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [)");
        s.append(R"({"type": "Loaded", "WinDelay": 1.5, "Level": )").append(std::to_string(i % 15));
        s.append(R"(, "Next": "/O0"}]})");
    }
    s.append("]}");
    return s;
}

void BM_LoadScene(benchmark::State& state) {
    registerType<Loaded>("Loaded");
    log::setEcho(false);
    std::string text = bigScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh world for each pass, so its construction and destruction are timed along with
        // the load; the text is built once, outside the timing.
        World world;
        // The scene comes from the text added under "Big.json", which loadScene asks for as "Big",
        // not from a folder on disk.
        world.scenes().setFolder("/nonexistent");
        world.scenes().addText("Big.json", text);
        world.loadScene("Big");
        world.frame(1.f / 60);
        benchmark::DoNotOptimize(world.objectCount());
    }
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
