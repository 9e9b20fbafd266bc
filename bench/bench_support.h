#pragma once
// What several benchmark files set up the same way: the gameplay scene brought to a level in play,
// and the drawing benchmarks' offscreen renderer and per-frame timing. Header only, since the
// benchmark program is built from the *_bench.cpp files alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "level_flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/runtime/runtime.h"

namespace fd::bench {

// Day_Scene with a level (5 unless told) under way: every level's data loaded, the instructions
// confirmed and the countdown running. Null, with the reason set on `state`, when the scene does
// not get there.
inline GameManager* playLevel(Runtime& rt, benchmark::State& state, int level = 5) {
    log::setEcho(false);
    rt.prefs().setInt("Level", level);
    if (!rt.world().loadScene("Day_Scene")) {
        state.SkipWithError("Day_Scene did not load");
        return nullptr;
    }
    for (int i = 0; i < 600; ++i) rt.frame(1.f / 60);
    auto* gm = GameManager::in(rt.world());
    if (!gm) {
        state.SkipWithError("no GameManager in Day_Scene");
        return nullptr;
    }
    gm->StartOk();
    rt.frame(1.f / 60);
    return gm;
}

// A 1280 x 720 offscreen renderer, or null with the benchmark skipped where the machine has no GL
// context; `what` names the benchmark in the skip message.
inline std::unique_ptr<OffscreenRenderer> makeOffscreen(benchmark::State& state, const std::string& what) {
    std::string error;
    OffscreenOptions options;
    options.size = {1280, 720};
    auto offscreen = OffscreenRenderer::create(options, &error);
    if (!offscreen)
        state.SkipWithError(("no OpenGL context, " + what + " benchmark skipped: " + error).c_str());
    return offscreen;
}

// The wall time of each drawn frame, for the drawing budgets, which are set on the median frame
// rather than the mean a benchmark reports: one slow frame of a driver's warm-up should not decide.
class FrameTimes {
public:
    template <class Draw>
    void time(Draw&& draw) {
        const double cpuStart = processorMs();
        const auto start = std::chrono::steady_clock::now();
        draw();
        ms_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuMs_.push_back(processorMs() - cpuStart);
    }

    // Sets the counters "median_ms" and "p90_ms" (none when no frame was timed), and "cpu_ms",
    // the median processor time a frame took on all of the process's threads (a software
    // driver's too): on a busy machine the wall time swings with the other programs, the work
    // done much less, so it is what shows whether a change made a frame cheaper.
    void report(benchmark::State& state) {
        std::sort(ms_.begin(), ms_.end());
        std::sort(cpuMs_.begin(), cpuMs_.end());
        if (ms_.empty()) return;
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p90_ms"] = ms_[ms_.size() * 9 / 10];
        state.counters["cpu_ms"] = cpuMs_[cpuMs_.size() / 2];
    }

private:
    static double processorMs() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec * 1e-3; };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    std::vector<double> ms_;
    std::vector<double> cpuMs_;
};

}  // namespace fd::bench
