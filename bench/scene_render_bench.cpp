// The gameplay scene on screen: a level playing (instructions confirmed, countdown running), as the
// window draws it every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "level_flow/game_manager.h"
#include "platform/core/camera.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene_render/scene_drawing.h"
#include "platform/scene_render/scene_frame.h"
#include "platform/visual/figure.h"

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

// The level with the most characters in play: level 13's dance floor (19 figures active; the
// others have 11 to 17).
constexpr int kBusiestLevel = 13;

// A camera above every active character of the scene, far enough back for all of them to be in
// view, made the one that draws (the highest depth).
class AllCharactersInView {
public:
    explicit AllCharactersInView(fd::World& world) : world_(world) {
        fd::GameObject& eye = world.create("BenchCamera");
        camera_ = eye.add<fd::Camera>();
        camera_->depth = 1000;
        camera_->farClip = 1000;
    }
    // Follows the characters as they move; returns how many there are.
    int aim() {
        std::vector<fd::Vec3> feet;
        for (const fd::Figure* figure : world_.findAll<fd::Figure>())
            feet.push_back(figure->object().position());
        if (feet.empty()) return 0;
        fd::Vec3 low = feet[0], high = feet[0];
        for (const fd::Vec3& p : feet) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const fd::Vec3 centre = (low + high) * 0.5f + fd::Vec3(0, 0.9f, 0);
        const float radius = 0.5f * glm::length(high - low) + 2.0f;
        // From the south and 35 degrees up, at the distance where the sphere round them fits the
        // 60 degree view.
        const fd::Vec3 direction =
            glm::normalize(fd::Vec3(0, -std::sin(glm::radians(35.0f)), std::cos(glm::radians(35.0f))));
        const float distance = radius / std::sin(glm::radians(camera_->fieldOfView * 0.5f));
        camera_->object().setLocalPosition(centre - direction * distance);
        camera_->object().setLocalRotation(fd::eulerDegrees({35, 0, 0}));
        return static_cast<int>(feet.size());
    }

private:
    fd::World& world_;
    fd::Camera* camera_ = nullptr;
};

// The busiest level playing, drawn offscreen, with every character in view; both frame
// benchmarks below draw it.
struct BusiestLevelOnScreen {
    BusiestLevelOnScreen(benchmark::State& state, const std::string& what)
        : offscreen(fd::bench::makeOffscreen(state, what)) {
        if (offscreen) gm = fd::bench::playLevel(rt, state, kBusiestLevel);
        if (!gm) return;
        view.emplace(rt.world());
        drawing.emplace(offscreen->renderer(), rt.options().assetsDir);
    }
    bool ready() const { return gm != nullptr; }
    // One frame of play, not timed, keeping the level playing however many frames the benchmark
    // runs; returns the characters in view.
    int step() {
        gm->timer = 120;
        rt.frame(1.f / 60);
        return view->aim();
    }

    std::unique_ptr<fd::OffscreenRenderer> offscreen;
    fd::Runtime rt;
    fd::GameManager* gm = nullptr;
    std::optional<AllCharactersInView> view;
    std::optional<fd::SceneDrawing> drawing;
};

// Building and drawing the frame at 1280 x 720 offscreen, the game running between frames (not
// timed), with every character of the busiest level in view. Budget: median at most 16 ms (counter
// "median_ms") on Mesa's llvmpipe with LP_NUM_THREADS=2 (the machine it must keep 60 frames a
// second on has two cores; run it pinned with taskset -c 0 as well), so the window keeps up on the
// software renderer.
void BM_RenderFrame(benchmark::State& state) {
    BusiestLevelOnScreen level(state, "scene render");
    if (!level.ready()) return;
    auto& offscreen = level.offscreen;
    fd::Runtime& rt = level.rt;
    fd::SceneDrawing& drawing = *level.drawing;
    fd::bench::FrameTimes times;
    int characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        characters = level.step();
        state.ResumeTiming();
        times.time([&] { offscreen->draw(drawing.build(rt.world(), kViewport)); });
    }
    // FD_BENCH_PICTURE=out.png keeps the last frame, to see what was timed.
    if (const char* picture = std::getenv("FD_BENCH_PICTURE"))
        savePng(offscreen->render(drawing.build(rt.world(), kViewport)), picture);
    times.report(state);
    state.counters["characters"] = characters;
    state.counters["models"] = static_cast<double>(drawing.frame().models.size());
    state.counters["instances"] = offscreen->renderer().stats().meshInstances;
    state.counters["drawn"] = offscreen->renderer().stats().drawnInstances;
    state.counters["triangles"] = offscreen->renderer().stats().triangles;
    state.counters["draw_calls"] = offscreen->renderer().stats().drawCalls;
    state.SetLabel("Day_Scene level " + std::to_string(kBusiestLevel) + " via " + offscreen->backend());
}
BENCHMARK(BM_RenderFrame)->Name("BM_RenderFrame/Town")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The interface of the frame above on its own (stick, buttons, minimap, coins, clock, task text),
// drawn over an empty picture: the share of BM_RenderFrame/Town the UI takes. Budget: median at
// most 2 ms (counter "median_ms") under the same conditions, so the world keeps the rest.
void BM_RenderUi(benchmark::State& state) {
    BusiestLevelOnScreen level(state, "UI render");
    if (!level.ready()) return;
    auto& offscreen = level.offscreen;
    fd::RenderFrame interface;
    fd::bench::FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        level.step();
        const fd::RenderFrame& built = level.drawing->build(level.rt.world(), kViewport);
        // The minimap still draws the world from above into its picture (without the people, who
        // would be skinned for the main view as well); the camera sees none of it (a view ending a
        // hand's breadth away), so no shadow map either.
        interface = built;
        interface.figures.clear();
        interface.markers.clear();
        interface.sky.enabled = false;
        interface.light.shadows = fd::ShadowMode::Blobs;
        interface.camera.farPlane = interface.camera.nearPlane * 1.01f;
        state.ResumeTiming();
        times.time([&] { offscreen->draw(interface); });
    }
    times.report(state);
    state.counters["elements"] = static_cast<double>(interface.ui.size());
    state.counters["draw_calls"] = offscreen->renderer().stats().drawCalls;
}
BENCHMARK(BM_RenderUi)->Name("BM_RenderUi/Town")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
