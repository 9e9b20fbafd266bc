// Frame cost of drawing the renderer's sample town (no scene) at 1280 x 720 offscreen, on whatever
// GL the machine has (Mesa's llvmpipe on the build machines). Budget: median frame at most 16 ms on llvmpipe
// (counter "median_ms"); the figures' and markers' animation advances every frame so nothing is cached that a
// game frame would not also cache.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "platform/render/demo/sample_frames.h"
#include "platform/render/offscreen_renderer.h"

namespace {

void BM_RenderSampleFrame(benchmark::State& state, const char* scene) {
    auto offscreen = fd::bench::makeOffscreen(state, "render");
    if (!offscreen) return;
    const auto textures = fd::samples::makeSampleTextures(offscreen->renderer());
    fd::RenderFrame frame = fd::samples::makeTownFrame(textures, 0.0f);
    fd::bench::FrameTimes times;
    float seconds = 0.0f;
    for (auto _ : state) {
        seconds += 1.0f / 60.0f;
        for (fd::FigureDraw& figure : frame.figures) figure.phase += 1.0f / 60.0f;
        for (fd::MarkerDraw& marker : frame.markers) marker.pulse = seconds;
        times.time([&] { offscreen->draw(frame); });
    }
    times.report(state);
    state.counters["instances"] = offscreen->renderer().stats().meshInstances;
    state.counters["drawn"] = offscreen->renderer().stats().drawnInstances;
    state.counters["draw_calls"] = offscreen->renderer().stats().drawCalls;
    state.SetLabel(std::string(scene) + " via " + offscreen->backend());
}

BENCHMARK_CAPTURE(BM_RenderSampleFrame, Town, "town")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
