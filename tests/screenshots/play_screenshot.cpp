// A screenshot of the game in play: a scenario script drives the scene (presses, stick, waits), then
// the screen is drawn offscreen into a PNG that stays to be looked at. The picture must have
// content, and every object named with --sees must show in it: drawn again without that object,
// enough of the picture changes (a car hidden behind a wall or a marker out of view fails). Every
// button or scrollbar named with --presses must take a touch at its own centre (a panel laid over
// it fails). Every object named with --inside lies on the screen whole, with each active UI object
// under it (a panel or a tile cut at an edge fails), and the two objects of --apart A,B do not
// overlap. With --every S the run is also shot every S seconds of its frames, as OUT_tSSSS.SS.png beside
// the last picture (the seconds played), to look at a walkthrough's moments one by one.
//   play_screenshot SCRIPT.scenario OUT.png [--size WxH] [--sees PATH]... [--presses PATH]...
//                   [--inside PATH]... [--apart PATH,PATH]... [--every S]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/all_types.h"
#include "platform/core/world.h"
#include "platform/render/bitmap.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/picture_checks.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scene_render/scene_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_rect.h"

namespace {

// A thing seen from the follow distance covers far more than this; a few stray edge pixels do not.
constexpr double kSeenShare = 0.002;

// Steps the game as the runner does, and draws the screen into a picture every so many frames.
class ShootingPlayer : public fd::ScenarioPlayer {
public:
    ShootingPlayer(fd::Runtime& runtime, fd::OffscreenRenderer& offscreen, fd::SceneDrawing& drawing,
                   fd::Vec2 viewport, std::string stem, int everyFrames)
        : runtime_(runtime),
          offscreen_(offscreen),
          drawing_(drawing),
          viewport_(viewport),
          stem_(std::move(stem)),
          everyFrames_(everyFrames) {}

    void frame() override {
        runtime_.frame(fd::kScenarioFrameSeconds);
        if (++frame_ % everyFrames_ != 0) return;
        char name[32];
        std::snprintf(name, sizeof name, "_t%07.2f.png",
                      static_cast<double>(frame_) * fd::kScenarioFrameSeconds);
        const std::string error =
            fd::savePng(offscreen_.render(drawing_.build(runtime_.world(), viewport_)), stem_ + name);
        if (!error.empty()) std::fprintf(stderr, "play screenshot: %s\n", error.c_str());
    }
    std::string input(const fd::InputCommand& command) override {
        runtime_.script().apply(command);
        return {};
    }
    std::string press(fd::Button& button) override {
        button.press();
        return {};
    }

private:
    fd::Runtime& runtime_;
    fd::OffscreenRenderer& offscreen_;
    fd::SceneDrawing& drawing_;
    fd::Vec2 viewport_;
    std::string stem_;
    int everyFrames_;
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    fd::registerAllTypes();
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: play_screenshot SCRIPT.scenario OUT.png [--size WxH] [--sees PATH]... "
                     "[--presses PATH]...\n");
        return 2;
    }
    const std::string scriptPath = argv[1], out = argv[2];
    int width = 1280, height = 720;
    float everySeconds = 0;
    std::vector<std::string> seen, pressed, inside, apart;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2) return 2;
        if (option == "--sees") seen.push_back(value);
        if (option == "--presses") pressed.push_back(value);
        if (option == "--inside") inside.push_back(value);
        if (option == "--apart") apart.push_back(value);
        if (option == "--every" &&
            (std::sscanf(value.c_str(), "%f", &everySeconds) != 1 || everySeconds <= 0))
            return 2;
    }

    fd::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = true;
    fd::Runtime runtime(runtimeOptions);
    fd::World& world = runtime.world();
    const fd::ParsedScenario parsed = fd::readScenarioFile(scriptPath);
    if (!parsed.ok()) {
        for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.message.c_str());
        return 2;
    }
    std::string error;
    fd::OffscreenOptions offscreenOptions;
    offscreenOptions.size = {width, height};
    offscreenOptions.samples = 4;
    auto offscreen = fd::OffscreenRenderer::create(offscreenOptions, &error);
    if (!offscreen) {
        std::fprintf(stderr, "play screenshot: no offscreen renderer: %s\n", error.c_str());
        return 1;
    }
    fd::SceneDrawing drawing(offscreen->renderer(), runtime.options().assetsDir);
    const fd::Vec2 viewport(static_cast<float>(width), static_cast<float>(height));

    std::ostringstream report;
    fd::ScenarioRunner runner(runtime);
    runner.setOutput(&report);
    const std::string stem = out.size() > 4 && out.ends_with(".png") ? out.substr(0, out.size() - 4) : out;
    ShootingPlayer shooter(runtime, *offscreen, drawing, viewport, stem,
                           std::max(1, static_cast<int>(everySeconds * fd::kScenarioFramesPerSecond + 0.5f)));
    if (everySeconds > 0) runner.setPlayer(&shooter);
    if (!runner.run(parsed.script).passed()) {
        std::fprintf(stderr, "play screenshot check failed: the script did not play out:\n%s",
                     report.str().c_str());
        return 1;
    }
    const fd::Bitmap picture = offscreen->render(drawing.build(world, viewport));
    error = fd::savePng(picture, out);
    if (!error.empty()) {
        std::fprintf(stderr, "play screenshot: %s\n", error.c_str());
        return 1;
    }

    fd::PictureChecks checks("play screenshot check");
    const fd::ColourSpread spread = fd::colourSpread(picture);
    checks.check(spread.colours >= 16, "only " + std::to_string(spread.colours) + " colours");

    const long total = static_cast<long>(width) * height;
    for (const std::string& path : seen) {
        fd::GameObject* object = world.find(path);
        if (!object || !object->activeInHierarchy()) {
            checks.check(false, path + " is not in the scene or not active");
            continue;
        }
        object->setActive(false);
        const fd::Bitmap without = offscreen->render(drawing.build(world, viewport));
        object->setActive(true);
        const long changed = fd::differingPixels(picture, without, 24);
        std::printf("%s: %s covers %ld pixels (%.2f%%)\n", out.c_str(), path.c_str(), changed,
                    100.0 * static_cast<double>(changed) / static_cast<double>(total));
        checks.check(static_cast<double>(changed) >= kSeenShare * static_cast<double>(total),
                     path + " does not show");
    }
    for (const std::string& path : pressed) {
        fd::GameObject* object = world.find(path);
        fd::Button* button = object ? object->get<fd::Button>() : nullptr;
        fd::Scrollbar* bar = object ? object->get<fd::Scrollbar>() : nullptr;
        if ((!button && !bar) || !object->activeInHierarchy()) {
            checks.check(false, path + " is not an active button or scrollbar");
            continue;
        }
        const fd::ScreenRect rect = fd::screenRectOf(*object, viewport);
        const fd::Vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
        const fd::UiTarget reached = fd::uiTargetAt(world, centre, viewport);
        checks.check(button ? reached.button == button : reached.scrollbar == bar,
                     "a touch on " + path + " does not reach it");
    }
    // Half a pixel either way is rounding, not a cut.
    constexpr float kSlack = 0.5f;
    const auto onScreen = [&](const fd::ScreenRect& r) {
        return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= viewport.x + kSlack &&
               r.y + r.height <= viewport.y + kSlack;
    };
    for (const std::string& path : inside) {
        fd::GameObject* object = world.find(path);
        if (!object || !object->activeInHierarchy()) {
            checks.check(false, path + " is not in the scene or not active");
            continue;
        }
        std::vector<const fd::GameObject*> open{object};
        while (!open.empty()) {
            const fd::GameObject* o = open.back();
            open.pop_back();
            if (!o->activeInHierarchy()) continue;
            if (o->get<fd::UiRect>()) {
                const fd::ScreenRect r = fd::screenRectOf(*o, viewport);
                checks.check(onScreen(r), o->path() + " is cut by the screen's edge (" + std::to_string(r.x) +
                                              " " + std::to_string(r.y) + " " + std::to_string(r.width) +
                                              "x" + std::to_string(r.height) + ")");
            }
            for (const fd::GameObject* child : o->children()) open.push_back(child);
        }
    }
    for (const std::string& pair : apart) {
        const size_t comma = pair.find(',');
        fd::GameObject* a = world.find(pair.substr(0, comma));
        fd::GameObject* b = comma == std::string::npos ? nullptr : world.find(pair.substr(comma + 1));
        if (!a || !b || !a->activeInHierarchy() || !b->activeInHierarchy()) {
            checks.check(false, pair + ": both must be active objects of the scene");
            continue;
        }
        const fd::ScreenRect ra = fd::screenRectOf(*a, viewport), rb = fd::screenRectOf(*b, viewport);
        const bool overlap = ra.x + ra.width > rb.x + kSlack && rb.x + rb.width > ra.x + kSlack &&
                             ra.y + ra.height > rb.y + kSlack && rb.y + rb.height > ra.y + kSlack;
        checks.check(!overlap, a->path() + " overlaps " + b->path());
    }
    std::printf("%s: %zu colours after %s\n", out.c_str(), spread.colours, scriptPath.c_str());
    return checks.exitCode();
}
