// familyday (no options): the game in a window. The window opens at 1280 x 720, resizable, with
// vsync (or, where the display does not wait, frames held to its refresh rate); F11 toggles
// fullscreen and F3 the frame time (both handled by the window itself), F4 shows the bare level
// geometry as grey boxes. Mouse, touch, keyboard and game controllers reach
// the game through the device sources. With --frames N the game ends after N frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/frame_pacer.h"
#include "app/front_ends.h"
#include "economy/ad_platform.h"
#include "economy/store_links.h"
#include "platform/core/log.h"
#include "platform/devices/devices.h"
#include "platform/render/window.h"
#include "platform/scene/scene_library.h"
#include "platform/scene_render/scene_drawing.h"

namespace fd {
namespace {

// The scene the game opens with: the one asked for, else the main menu, else the gameplay scene.
std::string firstScene(const AppOptions& options, World& world) {
    if (!options.scene.empty()) return options.scene;
    SceneLibrary& scenes = world.scenes();
    if (scenes.has("MainMenu")) return "MainMenu";
    if (scenes.has("Day_Scene")) return "Day_Scene";
    const auto names = scenes.names();
    return names.empty() ? std::string() : names.front();
}

}  // namespace

int runWindowFrontEnd(const AppOptions& options) {
    log::setEcho(options.verbose);
    std::string error;
    WindowOptions windowOptions;
    windowOptions.size = {options.width, options.height};
    auto window = Window::create(windowOptions, &error);
    if (!window) {
        std::fprintf(stderr, "familyday: no window (%s); running the headless demo instead\n", error.c_str());
        return runDemoFrontEnd(options);
    }
    auto runtime = makeWindowRuntime(options);
    World& world = runtime->world();
    // Only a player at a window can follow a store link; every other front end just logs it.
    setStoreLinkLaunch(true);
    const std::string scene = firstScene(options, world);
    if (scene.empty() || !world.loadScene(scene) || !world.switchPendingScene()) {
        std::fprintf(stderr, "familyday: scene %s could not be loaded: %s\n", scene.c_str(),
                     world.lastSceneError().c_str());
        return kExitFailed;
    }

    FramePacer pacer(window->refreshRate());
    Devices devices(runtime->input());
    SceneDrawing drawing(window->renderer(), runtime->options().assetsDir);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // --frames ends the run after that many frames (a smoke test under a virtual display).
    const int frameLimit = options.frames.value_or(-1);
    int framesRun = 0;
    while (!world.quitRequested() && framesRun != frameLimit) {
        ++framesRun;
        const Vec2 size(window->drawableSize());
        const bool open = window->pumpEvents([&](const WindowEvent& e) {
            if (e.kind == WindowEventKind::KeyDown && !e.repeat && e.name == "F4")
                drawing.options().drawStaticBoxes = !drawing.options().drawStaticBoxes;
            devices.handle(e, world, size);
        });
        if (!open) break;
        const auto now = Clock::now();
        // The world cuts long frames itself; a stall (a dragged window) must not run time backwards.
        const float dt = std::max(0.0f, std::chrono::duration<float>(now - last).count());
        last = now;
        runtime->frame(dt);
        // Found again each frame: the advertising platform is made when the game first asks for it.
        AdPlatform* ads = world.service<AdPlatform>();
        drawing.options().ads = ads ? &ads->service() : nullptr;
        window->present(drawing.build(world, Vec2(window->drawableSize())));
        std::this_thread::sleep_for(pacer.afterPresent(Clock::now(), window->swapSynced()));
    }
    const glm::ivec2 size = window->drawableSize();
    std::printf("window: %d frames of %s at %dx%d, %.1f ms a frame\n", framesRun, world.sceneName().c_str(),
                size.x, size.y, static_cast<double>(window->averageFrameMilliseconds()));
    return kExitOk;
}

}  // namespace fd
