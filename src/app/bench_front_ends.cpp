// familyday --bench-render and --bench-startup: timing runs of what the window does, drawn
// offscreen so they need no display (on this project's machines that means Mesa's software
// renderer). They print their figures; the budgets are the game's, not checks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/front_ends.h"
#include "economy/ad_platform.h"
#include "level_flow/game_manager.h"
#include "level_flow/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scene_render/scene_drawing.h"

namespace fd {
namespace {

using Clock = std::chrono::steady_clock;

// The level the render timing plays, and the frames its instructions take to come up.
constexpr int kBenchLevel = 5;
constexpr int kLevelStartFrames = 600;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) * 0.5;
}

std::unique_ptr<OffscreenRenderer> offscreenFor(const AppOptions& options) {
    std::string error;
    OffscreenOptions o;
    o.size = {options.width, options.height};
    auto offscreen = OffscreenRenderer::create(o, &error);
    if (!offscreen) std::fprintf(stderr, "familyday: no offscreen renderer: %s\n", error.c_str());
    return offscreen;
}

bool load(World& world, const std::string& scene) {
    if (world.loadScene(scene) && world.switchPendingScene()) return true;
    std::fprintf(stderr, "familyday: scene %s could not be loaded: %s\n", scene.c_str(),
                 world.lastSceneError().c_str());
    return false;
}

}  // namespace

// The gameplay scene, frame after frame: simulation, building the frame and drawing it.
// Budget: a median under 16 ms at 1280 x 720, so the window keeps 60 frames a second.
int runBenchRenderFrontEnd(const AppOptions& options) {
    constexpr int kSettleFrames = 30;
    const int frames = options.frames.value_or(120);
    log::setEcho(options.verbose);
    const std::string scene = options.scene.empty() ? scenes::kDay : options.scene;
    auto runtime = makeRuntime(options, true, ModelReading::WithScenes);
    World& world = runtime->world();
    constexpr float kFrame = 1.0f / 60.0f;
    // A level under way, as a player sees it most of the time: its play interface up, the
    // instructions confirmed. The preferences of a run without --data-dir stay in memory.
    if (!runtime->prefs().getInt("Level")) runtime->prefs().setInt("Level", kBenchLevel);
    if (!load(world, scene)) return kExitFailed;
    for (int i = 0; i < kLevelStartFrames; ++i) runtime->frame(kFrame);
    if (auto* gm = GameManager::in(world)) gm->StartOk();
    auto offscreen = offscreenFor(options);
    if (!offscreen) return kExitFailed;
    SceneDrawing drawing(offscreen->renderer(), runtime->options().assetsDir);
    const Vec2 viewport(options.width, options.height);

    // Textures, text and batches settle in the first frames; they are not what is measured.
    for (int i = 0; i < kSettleFrames; ++i) {
        runtime->frame(kFrame);
        offscreen->draw(drawing.build(world, viewport));
    }
    std::vector<double> whole, simulate, build, draw;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        runtime->frame(kFrame);
        simulate.push_back(millisecondsSince(start));
        const auto built = Clock::now();
        AdPlatform* ads = world.service<AdPlatform>();
        drawing.options().ads = ads ? &ads->service() : nullptr;
        const RenderFrame& frame = drawing.build(world, viewport);
        build.push_back(millisecondsSince(built));
        const auto drawn = Clock::now();
        offscreen->draw(frame);
        draw.push_back(millisecondsSince(drawn));
        whole.push_back(millisecondsSince(start));
    }
    const RenderFrame& last = drawing.frame();
    std::printf(
        "bench-render: %s at %dx%d on %s, %d frames: median %.2f ms a frame (simulate %.2f, build %.3f, "
        "draw %.2f); %zu meshes, %zu figures, %zu UI elements; budget 16 ms\n",
        scene.c_str(), options.width, options.height, offscreen->backend().c_str(), frames, median(whole),
        median(simulate), median(build), median(draw), last.meshes.size(), last.figures.size(),
        last.ui.size());
    return kExitOk;
}

// From the front end's start to the first frame of the opening scene drawn and finished: the
// settings, the scene read and built, its first frame, the GL context and the first draw.
// Budget: 300 ms.
int runBenchStartupFrontEnd(const AppOptions& options) {
    const auto start = Clock::now();
    log::setEcho(options.verbose);
    auto runtime = makeRuntime(options, true, ModelReading::WithScenes);
    World& world = runtime->world();
    std::string scene = options.scene;
    if (scene.empty()) scene = world.scenes().has(scenes::kMainMenu) ? scenes::kMainMenu : scenes::kDay;
    if (!load(world, scene)) return kExitFailed;
    const double loaded = millisecondsSince(start);
    auto offscreen = offscreenFor(options);
    if (!offscreen) return kExitFailed;
    const double context = millisecondsSince(start);
    runtime->frame(1.0f / 60.0f);
    SceneDrawing drawing(offscreen->renderer(), runtime->options().assetsDir);
    offscreen->draw(drawing.build(world, Vec2(options.width, options.height)));
    const double total = millisecondsSince(start);
    std::printf(
        "bench-startup: %s first frame drawn after %.1f ms (scene in %.1f ms, GL context by %.1f ms) on "
        "%s; budget 300 ms\n",
        scene.c_str(), total, loaded, context, offscreen->backend().c_str());
    // tools/bench-startup times the line's arrival: from the launch, before the teardown.
    std::fflush(stdout);
    return kExitOk;
}

}  // namespace fd
