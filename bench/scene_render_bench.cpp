// The gameplay scene on screen: level 5 playing (instructions confirmed, countdown running), as the
// window draws it every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene_render/scene_drawing.h"
#include "platform/scene_render/scene_frame.h"

namespace {

const fd::Vec2 kViewport{1280, 720};

// Day_Scene with level 5 under way, or null with the reason set on `state`.
fd::GameManager* playLevel(fd::Runtime& rt, benchmark::State& state) {
    fd::log::setEcho(false);
    rt.prefs().setInt("Level", 5);
    if (!rt.world().loadScene("Day_Scene")) {
        state.SkipWithError("Day_Scene did not load");
        return nullptr;
    }
    for (int i = 0; i < 600; ++i) rt.frame(1.f / 60);
    auto* gm = rt.world().findOne<fd::GameManager>();
    if (!gm) {
        state.SkipWithError("no GameManager in Day_Scene");
        return nullptr;
    }
    gm->StartOk();
    rt.frame(1.f / 60);
    return gm;
}

// The scene turned into a frame, without drawing it. Budget: at most 0.3 ms a frame (release),
// a small part of the 16 ms the drawing may take.
void BM_BuildRenderFrame(benchmark::State& state) {
    fd::Runtime rt;
    if (!playLevel(rt, state)) return;
    fd::SceneFrameBuilder builder;
    fd::RenderFrame frame;
    for (auto _ : state) {
        builder.build(rt.world(), kViewport, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["figures"] = static_cast<double>(frame.figures.size());
    state.counters["ui"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_BuildRenderFrame)->Name("BM_BuildRenderFrame/DayScene")->Unit(benchmark::kMicrosecond);

// Building and drawing the frame at 1280 x 720 offscreen, the game running between frames (not
// timed). Budget: median at most 16 ms (counter "median_ms") on Mesa's llvmpipe, so the window
// keeps 60 frames a second on the software renderer.
void BM_RenderFrame(benchmark::State& state) {
    std::string error;
    fd::OffscreenOptions options;
    options.size = {1280, 720};
    auto offscreen = fd::OffscreenRenderer::create(options, &error);
    if (!offscreen) {
        state.SkipWithError(("no OpenGL context, scene render benchmark skipped: " + error).c_str());
        return;
    }
    fd::Runtime rt;
    fd::GameManager* gm = playLevel(rt, state);
    if (!gm) return;
    fd::SceneDrawing drawing(offscreen->renderer(), rt.options().assetsDir);
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        // Keeps the level playing however many frames the benchmark runs.
        gm->timer = 120;
        rt.frame(1.f / 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        offscreen->draw(drawing.build(rt.world(), kViewport));
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p90_ms"] = frameMs[frameMs.size() * 9 / 10];
    }
    state.counters["instances"] = offscreen->renderer().stats().meshInstances;
    state.counters["draw_calls"] = offscreen->renderer().stats().drawCalls;
    state.SetLabel("Day_Scene via " + offscreen->backend());
}
BENCHMARK(BM_RenderFrame)->Name("BM_RenderFrame/Town")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
