// Draws a sample frame offscreen and writes it as a PNG:
//   familyday_render_demo [--out FILE.png] [--size 1280x720] [--scene showcase|town] [--samples N]
//   familyday_render_demo --window [--scene town]      (a window, F11 fullscreen, F3 frame time)
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/render/demo/sample_frames.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/window/window.h"

namespace {

// Returns the exit code so that main can write `return usage()`. A bad command line gives 2, a
// failure while running gives 1.
int usage() {
    std::fprintf(stderr,
                 "usage: familyday_render_demo [--out FILE.png] [--size WxH] [--scene showcase|town] "
                 "[--samples N] [--window]\n");
    return 2;
}

// Falls back to the showcase for any name but "town", so main checks the name first. The time
// affects the town alone.
fd::RenderFrame makeFrame(const std::string& scene, const fd::samples::SampleTextures& textures,
                          float seconds) {
    return scene == "town" ? fd::samples::makeTownFrame(textures, seconds)
                           : fd::samples::makeShowcaseFrame(textures);
}

int runWindow(const std::string& scene) {
    std::string error;
    auto window = fd::Window::create({}, &error);
    if (!window) {
        std::fprintf(stderr, "familyday_render_demo: %s\n", error.c_str());
        return 1;
    }
    // The textures come from this window's renderer, so the window has to exist first.
    const auto textures = fd::samples::makeSampleTextures(window->renderer());
    float seconds = 0.0f;
    while (window->pumpEvents([](const fd::WindowEvent& e) {
        if (e.kind == fd::WindowEventKind::KeyDown && !e.repeat) fd::log::info("key " + e.name);
    })) {
        window->present(makeFrame(scene, textures, seconds));
        // Time counts presented frames, not the clock: 60 frames make one second of animation.
        seconds += 1.0f / 60.0f;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "render_demo.png";
    std::string scene = "showcase";
    int width = 1280, height = 720, samples = 4;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option standing last without its value matches none of the value branches and ends in
        // usage().
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            scene = argv[++i];
        } else if (arg == "--size" && hasValue) {
            // Both numbers must be read and be positive: "800x" yields one and is refused.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                return usage();
        } else if (arg == "--samples" && hasValue) {
            samples = std::atoi(argv[++i]);
        } else if (arg == "--window") {
            window = true;
        } else {
            return usage();
        }
    }
    // Checked after the loop and before either mode, so a misspelt scene is reported instead of
    // drawn as the showcase.
    if (scene != "showcase" && scene != "town") return usage();
    // The window mode takes nothing but the scene; --out, --size and --samples serve the picture
    // written below.
    if (window) return runWindow(scene);

    std::string error;
    fd::OffscreenOptions options;
    options.size = {width, height};
    options.samples = samples;
    auto offscreen = fd::OffscreenRenderer::create(options, &error);
    if (!offscreen) {
        std::fprintf(stderr, "familyday_render_demo: %s\n", error.c_str());
        return 1;
    }
    const auto textures = fd::samples::makeSampleTextures(offscreen->renderer());
    // A fixed time gives the town the same poses in each run; its countdown then reads 2:58.
    const fd::Bitmap picture = offscreen->render(makeFrame(scene, textures, 2.0f));
    error = fd::savePng(picture, out);
    if (!error.empty()) {
        std::fprintf(stderr, "familyday_render_demo: %s\n", error.c_str());
        return 1;
    }
    // The counters are read after render(), so they describe the frame just drawn.
    std::printf("wrote %s (%dx%d, %s, %d draw calls, %d mesh instances)\n", out.c_str(), width, height,
                offscreen->backend().c_str(), offscreen->renderer().stats().drawCalls,
                offscreen->renderer().stats().meshInstances);
    return 0;
}
