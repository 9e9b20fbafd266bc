// familyday --screenshot OUT.png --scene NAME [--frames N] [--size WxH] [--set ...]: the scene run
// headless for a few frames and drawn once offscreen into a PNG. Needs no display: the renderer
// finds a GL context of its own (Mesa's software renderer is enough).
#include <cstdio>
#include <sstream>

#include "app/front_ends.h"
#include "economy/ad_platform.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scene_render/scene_drawing.h"
#include "platform/ui/ui_focus.h"

namespace fd {
namespace {

// A scene that has started and run a few frames shows its first real screen: texts filled in by
// the behaviours, popups opened by their start, fades under way.
constexpr int kDefaultFrames = 3;

}  // namespace

int runScreenshotFrontEnd(const AppOptions& options) {
    log::setEcho(options.verbose);
    if (options.scene.empty()) {
        std::fprintf(stderr, "familyday: --screenshot needs --scene NAME\n");
        return kExitRefused;
    }
    auto runtime = makeRuntime(options, true, ModelReading::WithScenes);
    World& world = runtime->world();
    // The focus finds its buttons where this picture will show them.
    if (auto* focus = world.service<UiFocus>()) focus->setScreenSize(Vec2(options.width, options.height));
    if (!world.scenes().has(options.scene)) {
        std::fprintf(stderr, "familyday: there is no scene %s in %s\n", options.scene.c_str(),
                     world.scenes().folder().c_str());
        return kExitRefused;
    }

    // The scene and the presets run through the scenario runner, so a preset reaches a field the
    // way a scenario's `set` does and a wrong one is refused with the same words.
    const int frames = options.frames.value_or(kDefaultFrames);
    std::string script;
    for (const auto& [key, value] : options.prefPresets)
        script += "pref set " + scenarioQuoted(key) + " " + std::to_string(value) + "\n";
    script += "scene " + scenarioQuoted(options.scene) + "\n";
    for (const FieldPreset& p : options.presets)
        script += "set " + scenarioQuoted(p.path) + " " + p.member + " " + scenarioValue(p.value) + "\n";
    if (frames > 1) script += "frames " + std::to_string(frames - 1) + "\n";
    ParsedScenario parsed = parseScenario(script, "--screenshot");
    if (!parsed.ok()) {
        for (const auto& e : parsed.errors) std::fprintf(stderr, "familyday: %s\n", e.message.c_str());
        return kExitRefused;
    }
    std::ostringstream report;
    ScenarioRunner runner(*runtime);
    runner.setOutput(&report);
    const ScenarioResult result = runner.run(parsed.script);
    if (!result.passed()) {
        std::fprintf(stderr, "familyday: the scene could not be prepared:\n%s", report.str().c_str());
        return kExitFailed;
    }

    std::string error;
    OffscreenOptions offscreenOptions;
    offscreenOptions.size = {options.width, options.height};
    offscreenOptions.samples = 4;
    auto offscreen = OffscreenRenderer::create(offscreenOptions, &error);
    if (!offscreen) {
        std::fprintf(stderr, "familyday: no offscreen renderer: %s\n", error.c_str());
        return kExitFailed;
    }
    SceneDrawing drawing(offscreen->renderer(), runtime->options().assetsDir);
    drawing.options().sunShadows = runtime->settings().sunShadows;
    if (auto* ads = world.service<AdPlatform>()) drawing.options().ads = &ads->service();
    const RenderFrame& frame = drawing.build(world, Vec2(options.width, options.height));
    error = savePng(offscreen->render(frame), options.screenshot);
    if (!error.empty()) {
        std::fprintf(stderr, "familyday: %s\n", error.c_str());
        return kExitFailed;
    }
    std::printf("screenshot: %s (%dx%d) of %s after %d frame%s, drawn by %s\n", options.screenshot.c_str(),
                options.width, options.height, options.scene.c_str(), result.frames,
                result.frames == 1 ? "" : "s", offscreen->backend().c_str());
    return kExitOk;
}

}  // namespace fd
