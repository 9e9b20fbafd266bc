// The gameplay scene on screen: level 5 playing (instructions confirmed, countdown running), as the
// window draws it every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "level_flow/game_manager.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene_render/scene_drawing.h"
#include "platform/scene_render/scene_frame.h"

namespace {

const fd::Vec2 kViewport{1280, 720};

// The scene turned into a frame, without drawing it. Budget: at most 0.3 ms a frame (release),
// a small part of the 16 ms the drawing may take.
void BM_BuildRenderFrame(benchmark::State& state) {
    fd::Runtime rt;
    if (!fd::bench::playLevel(rt, state)) return;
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
    auto offscreen = fd::bench::makeOffscreen(state, "scene render");
    if (!offscreen) return;
    fd::Runtime rt;
    fd::GameManager* gm = fd::bench::playLevel(rt, state);
    if (!gm) return;
    fd::SceneDrawing drawing(offscreen->renderer(), rt.options().assetsDir);
    fd::bench::FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        // Keeps the level playing however many frames the benchmark runs.
        gm->timer = 120;
        rt.frame(1.f / 60);
        state.ResumeTiming();
        times.time([&] { offscreen->draw(drawing.build(rt.world(), kViewport)); });
    }
    times.report(state);
    state.counters["instances"] = offscreen->renderer().stats().meshInstances;
    state.counters["draw_calls"] = offscreen->renderer().stats().drawCalls;
    state.SetLabel("Day_Scene via " + offscreen->backend());
}
BENCHMARK(BM_RenderFrame)->Name("BM_RenderFrame/Town")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
