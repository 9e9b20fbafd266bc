#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "level_flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace {

// The gameplay scene with every level's data loaded and level 5 playing (instructions confirmed,
// countdown running). Budget: at most 0.3 ms of simulation per frame on one core, so the game's
// own work leaves nearly all of a 60 Hz frame to drawing.
void BM_DayScene_Frame(benchmark::State& state) {
    fd::Runtime rt;
    fd::GameManager* gm = fd::bench::playLevel(rt, state);
    if (!gm) return;
    for (auto _ : state) {
        // Keeps the level playing however many frames the benchmark runs.
        gm->timer = 120;
        rt.frame(1.f / 60);
    }
}
BENCHMARK(BM_DayScene_Frame)->Unit(benchmark::kMicrosecond);

// Reading, building and starting "Day_Scene" (its first frame). Budget: at most 100 ms.
void BM_DayScene_Load(benchmark::State& state) {
    fd::log::setEcho(false);
    fd::Runtime rt;
    rt.prefs().setInt("Level", 5);
    for (auto _ : state) {
        if (!rt.world().loadScene("Day_Scene")) {
            state.SkipWithError("Day_Scene did not load");
            break;
        }
        rt.frame(1.f / 60);
    }
}
BENCHMARK(BM_DayScene_Load)->Unit(benchmark::kMillisecond);

}  // namespace
