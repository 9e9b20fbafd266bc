// Checks a picture written by `familyday --screenshot`: it has content, and the scene's solid UI
// panels show their own colour where the layout puts them. The scene is run again headless with
// the same options to learn where that is (same seed, same frames, so the same screen).
//   scene_screenshot_check FILE.png --scene NAME --frames N --size WxH [--scenes DIR]
//                          [--pref KEY N]... [--set PATH COMPONENT.FIELD VALUE]...
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/all_types.h"
#include "platform/core/scene_library.h"
#include "platform/render/bitmap.h"
#include "platform/render/picture_checks.h"
#include "platform/render/ui_layout.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scene_render/scene_frame.h"

namespace {

// Every name gets a texture of its own, so the check knows which images show a picture rather
// than their plain colour (those it leaves alone).
class MarkingTextures : public fd::SceneTextures {
public:
    fd::TextureId texture(std::string_view) override { return 1; }
    fd::TextureId sprite(std::string_view) override { return 1; }
};

bool covers(const fd::UiElement& e, const fd::UiCanvas& canvas, glm::vec2 viewport, glm::vec2 point) {
    // Glyphs rarely reach a panel's corners, and a label usually fills its button: texts do not
    // count as covering.
    if (e.kind == fd::UiKind::Text) return false;
    if (e.kind == fd::UiKind::Image && e.image.colour.a <= 0.0f) return false;
    const fd::UiPlacement& rect = e.kind == fd::UiKind::Image ? e.image.rect : e.minimap.rect;
    return fd::resolveRect(rect, canvas, viewport).contains(point);
}

}  // namespace

int main(int argc, char** argv) {
    fd::registerAllTypes();
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: scene_screenshot_check FILE.png --scene NAME --frames N --size WxH [--scenes DIR]\n");
        return 2;
    }
    std::string scene, scenesDir;
    int frames = 3, width = 1280, height = 720;
    std::string presets, prefs;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--pref" && i + 2 < argc) {
            prefs += "pref set " + fd::scenarioQuoted(argv[i + 1]) + " " + argv[i + 2] + "\n";
            ++i;  // it takes two values, the others one
            continue;
        }
        if (option == "--set" && i + 3 < argc) {
            presets += "set " + fd::scenarioQuoted(argv[i + 1]) + " " + argv[i + 2] + " " +
                       fd::scenarioValue(argv[i + 3]) + "\n";
            i += 2;  // it takes three values, the others one
            continue;
        }
        if (option == "--scene") scene = value;
        if (option == "--scenes") scenesDir = value;
        if (option == "--frames") frames = std::atoi(value.c_str());
        if (option == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2) return 2;
    }
    fd::PictureChecks checks("screenshot check");
    const std::optional<fd::Bitmap> loaded = checks.load(argv[1]);
    if (!loaded) return 1;
    const fd::Bitmap& image = *loaded;
    checks.check(image.width == width && image.height == height,
                 "the picture is not " + std::to_string(width) + "x" + std::to_string(height));
    if (checks.failures()) return 1;

    // Content: many colours, and not one covering all but a sliver (a menu's plain background may
    // well cover nine tenths).
    const fd::ColourSpread spread = fd::colourSpread(image);
    checks.check(spread.colours >= 16, "only " + std::to_string(spread.colours) + " colours");
    checks.check(spread.commonest <= image.width * image.height * 97 / 100,
                 "one colour covers nearly all of the picture");

    // The same screen again, as data.
    fd::Runtime runtime;
    fd::World& world = runtime.world();
    if (!scenesDir.empty()) world.scenes().setFolder(scenesDir);
    std::string script = prefs + "scene " + fd::scenarioQuoted(scene) + "\n" + presets;
    if (frames > 1) script += "frames " + std::to_string(frames - 1) + "\n";
    std::ostringstream report;
    fd::ScenarioRunner runner(runtime);
    runner.setOutput(&report);
    if (!runner.run(fd::parseScenario(script).script).passed()) {
        std::fprintf(stderr, "screenshot check failed: scene %s did not run again:\n%s", scene.c_str(),
                     report.str().c_str());
        return 1;
    }
    MarkingTextures marking;
    fd::SceneFrameOptions options;
    options.textures = &marking;
    fd::RenderFrame frame;
    const glm::vec2 viewport(static_cast<float>(width), static_cast<float>(height));
    fd::buildRenderFrame(world, viewport, frame, options);

    int panels = 0;
    for (std::size_t i = 0; i < frame.ui.size(); ++i) {
        const fd::UiElement& e = frame.ui[i];
        if (e.kind != fd::UiKind::Image) continue;
        const fd::UiImage& panel = e.image;
        if (panel.texture != fd::kNoTexture || panel.colour.a < 0.999f ||
            (panel.fill != fd::UiFill::None && panel.fillAmount < 1.0f))
            continue;
        const fd::PixelRect rect = fd::resolveRect(panel.rect, frame.canvas, viewport);
        if (rect.width() < 16 || rect.height() < 16) continue;
        // Four points just inside the corners; the ones something drawn later covers are skipped.
        const glm::vec2 inset = glm::max(glm::vec2(3.0f), glm::vec2(rect.width(), rect.height()) * 0.12f);
        const glm::vec2 points[] = {rect.min + inset,
                                    {rect.max.x - inset.x, rect.min.y + inset.y},
                                    {rect.min.x + inset.x, rect.max.y - inset.y},
                                    rect.max - inset};
        int tried = 0, matched = 0;
        for (glm::vec2 p : points) {
            if (p.x < 0 || p.y < 0 || p.x >= viewport.x || p.y >= viewport.y) continue;
            bool covered = false;
            for (std::size_t j = i + 1; j < frame.ui.size() && !covered; ++j)
                covered = covers(frame.ui[j], frame.canvas, viewport, p);
            if (covered) continue;
            ++tried;
            matched += fd::nearColour(image.pixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                                      glm::vec3(panel.colour), 8);
        }
        if (tried == 0) continue;
        ++panels;
        char where[160];
        std::snprintf(where, sizeof where,
                      "panel #%zu at (%.0f, %.0f) %.0fx%.0f does not show its colour (%d of %d points)", i,
                      rect.min.x, rect.min.y, rect.width(), rect.height(), matched, tried);
        checks.check(matched * 2 >= tried, where);
    }
    std::printf("%s: %zu colours, %d solid panels where the layout puts them\n", argv[1], spread.colours,
                panels);
    return checks.exitCode();
}
