// Frame cost of drawing the renderer's sample town (no scene) at 1280 x 720 offscreen, on whatever
// GL the machine has (Mesa's llvmpipe on the build machines). Budget: median frame at most 16 ms on llvmpipe
// (counter "median_ms"); the figures' and markers' animation advances every frame so nothing is cached that a
// game frame would not also cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/demo/sample_frames.h"
#include "platform/render/offscreen_renderer.h"

namespace {

void BM_RenderSampleFrame(benchmark::State& state, const char* scene) {
    std::string error;
    fd::OffscreenOptions options;
    options.size = {1280, 720};
    auto offscreen = fd::OffscreenRenderer::create(options, &error);
    if (!offscreen) {
        state.SkipWithError(("no OpenGL context, render benchmark skipped: " + error).c_str());
        return;
    }
    const auto textures = fd::samples::makeSampleTextures(offscreen->renderer());
    fd::RenderFrame frame = fd::samples::makeTownFrame(textures, 0.0f);
    std::vector<double> frameMs;
    float seconds = 0.0f;
    for (auto _ : state) {
        seconds += 1.0f / 60.0f;
        for (fd::FigureDraw& figure : frame.figures) figure.phase += 1.0f / 60.0f;
        for (fd::MarkerDraw& marker : frame.markers) marker.pulse = seconds;
        const auto start = std::chrono::steady_clock::now();
        offscreen->draw(frame);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p90_ms"] = frameMs[frameMs.size() * 9 / 10];
    }
    state.counters["instances"] = offscreen->renderer().stats().meshInstances;
    state.counters["drawn"] = offscreen->renderer().stats().drawnInstances;
    state.counters["draw_calls"] = offscreen->renderer().stats().drawCalls;
    state.SetLabel(std::string(scene) + " via " + offscreen->backend());
}

BENCHMARK_CAPTURE(BM_RenderSampleFrame, Town, "town")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
