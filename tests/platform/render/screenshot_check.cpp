// Checks a picture written by familyday_render_demo (showcase scene): it has content, and the UI
// panels sit where the layout puts them at the picture's size.
//   render_screenshot_check FILE.png
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/demo/sample_frames.h"
#include "platform/render/ui_layout.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "screenshot check failed: %s\n", what.c_str());
        ++failures;
    }
}

bool near(glm::u8vec4 pixel, glm::vec3 colour, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(pixel[i]) - static_cast<int>(colour[i] * 255.0f + 0.5f)) > tolerance)
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screenshot_check FILE.png\n");
        return 2;
    }
    const fd::BitmapResult loaded = fd::loadPng(argv[1]);
    if (!loaded.image) {
        std::fprintf(stderr, "screenshot check failed: %s\n", loaded.error.c_str());
        return 1;
    }
    const fd::Bitmap& image = *loaded.image;
    const glm::vec2 size(static_cast<float>(image.width), static_cast<float>(image.height));

    // Content: many colours, none covering most of the picture.
    std::map<unsigned, int> colours;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.pixel(x, y);
            ++colours[(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3)];
        }
    int commonest = 0;
    for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
    check(colours.size() > 200, "only " + std::to_string(colours.size()) + " colours");
    check(commonest < image.width * image.height / 2, "one colour covers half the picture");

    // The red panel, under the scene's light full-screen fade (8% black).
    const glm::vec3 panel = glm::vec3(fd::samples::kShowcasePanelColour) * 0.92f;
    const fd::PixelRect rect = fd::resolveRect(fd::samples::showcasePanelRect(), fd::UiCanvas{}, size);
    // The bottom strip of the panel holds no text.
    int red = 0, strip = 0;
    for (int y = static_cast<int>(rect.max.y) - 8; y < static_cast<int>(rect.max.y) - 2; ++y)
        for (int x = static_cast<int>(rect.min.x) + 4; x < static_cast<int>(rect.max.x) - 4; ++x, ++strip)
            red += near(image.pixel(x, y), panel, 6);
    check(strip > 0 && red == strip, "panel's bottom strip: " + std::to_string(red) + " of " +
                                         std::to_string(strip) + " pixels are its red");
    // Just outside the panel's corners the red stops.
    const int belowY = static_cast<int>(rect.max.y) + 3;
    const int rightX = static_cast<int>(rect.max.x) + 3;
    check(!near(image.pixel(static_cast<int>(rect.centre().x), belowY), panel, 30), "red below the panel");
    check(!near(image.pixel(rightX, static_cast<int>(rect.centre().y)), panel, 30), "red right of the panel");
    check(!near(image.pixel(image.width / 2, image.height / 2), panel, 30),
          "red in the middle of the picture");

    // The minimap's pinned goal dot sits in its top-right corner.
    const fd::PixelRect map = fd::resolveRect(fd::samples::showcaseMinimapRect(), fd::UiCanvas{}, size);
    const float inset = 7.0f * fd::canvasScale(fd::UiCanvas{}, size);
    const glm::u8vec4 dot =
        image.pixel(static_cast<int>(map.max.x - inset), static_cast<int>(map.min.y + inset));
    check(dot.r > 180 && dot.g < 90 && dot.b < 90, "no red goal dot in the minimap's top-right corner");

    if (failures == 0)
        std::printf("screenshot ok: %dx%d, %zu colours\n", image.width, image.height, colours.size());
    return failures == 0 ? 0 : 1;
}
