#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "games/race_starter.h"
#include "games/racer_jump.h"
#include "level_flow/game_manager.h"
#include "platform/assets/model_library.h"
#include "platform/core/log.h"
#include "platform/nav/nav_bake_cache.h"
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

// The same during sports day's race: the three opponents running their lanes, the stopwatch
// counting, the roaming walkers of the town on the crowd. The race is set off again (outside the
// timing) before an opponent can finish it. Budget: at most 0.3 ms per frame on one core.
void BM_DayScene_Race(benchmark::State& state) {
    fd::Runtime rt;
    fd::GameManager* gm = nullptr;
    int frames = 0;
    auto startRace = [&] {
        gm = fd::bench::playLevel(rt, state, 9);
        if (!gm) return false;
        auto* race = rt.world().findOne<fd::RaceStarter>();
        if (!race) {
            state.SkipWithError("no RaceStarter in Day_Scene");
            return false;
        }
        race->LetsRun();
        rt.frame(1.f / 60);
        const fd::GameObject* first = race->Opponents.empty() ? nullptr : race->Opponents.front().get();
        const auto* racer = first ? first->get<fd::RacerJump>() : nullptr;
        if (!racer || !racer->run) {
            state.SkipWithError("the race did not start");
            return false;
        }
        frames = 0;
        return true;
    };
    if (!startRace()) return;
    for (auto _ : state) {
        // The fastest opponent needs about 10 s to the line.
        if (++frames > 8 * 60) {
            state.PauseTiming();
            const bool started = startRace();
            state.ResumeTiming();
            if (!started) break;
        }
        gm->timer = 120;
        rt.frame(1.f / 60);
    }
}
BENCHMARK(BM_DayScene_Race)->Unit(benchmark::kMicrosecond);

// Reading, building and starting "Day_Scene" (its first frame) as the game's first load of a run.
// warm:1 finds the walkable area in the cache (as shipped with the assets, or kept by an earlier
// start), warm:0 bakes it and stores it into an empty cache. drawn:0 is a headless run, which never
// reads the models' files (nothing but drawing needs them); drawn:1 is a window's first load, which
// reads every model the scene names, as no model has been read yet in the run (later loads of a run
// find them in its model library and cost what drawn:0 costs). Budgets on one core, for the
// headless load: at most 15 ms warm, 100 ms cold.
void BM_DayScene_Load(benchmark::State& state) {
    namespace fs = std::filesystem;
    const bool warm = state.range(0) != 0;
    const bool drawn = state.range(1) != 0;
    fd::log::setEcho(false);
    const fs::path folder = fs::temp_directory_path() / ("fd-bench-nav-cache-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fd::NavBakeCache::setShippedFolders({});
    fd::NavBakeCache::setSharedFolder(folder);
    fd::RuntimeOptions options;
    options.modelReading = drawn ? fd::ModelReading::WithScenes : fd::ModelReading::WhenAsked;
    fd::Runtime rt(options);
    rt.prefs().setInt("Level", 5);
    auto load = [&] {
        if (rt.world().loadScene("Day_Scene")) return true;
        state.SkipWithError("Day_Scene did not load");
        return false;
    };
    // The walkable area is baked at the frame that switches the scene in, so warming takes one.
    if (warm) {
        if (!load()) return;
        rt.frame(1.f / 60);
    }
    const int readBefore = fd::ModelLibrary::shared().filesRead();
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) fs::remove_all(folder);
        fd::ModelLibrary::shared().clear();
        state.ResumeTiming();
        if (!load()) break;
        rt.frame(1.f / 60);
    }
    state.counters["models_read"] = benchmark::Counter(fd::ModelLibrary::shared().filesRead() - readBefore,
                                                       benchmark::Counter::kAvgIterations);
    fd::NavBakeCache::setSharedFolder(std::nullopt);
    fs::remove_all(folder);
}
// The bake's worker threads count in the CPU time.
BENCHMARK(BM_DayScene_Load)
    ->ArgNames({"warm", "drawn"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
