// Checks a picture written by familyday_render_demo (showcase scene): it has content, and the UI
// panels sit where the layout puts them at the picture's size.
//   render_screenshot_check FILE.png
#include <cstdio>
#include <optional>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/demo/sample_frames.h"
#include "platform/render/picture_checks.h"
#include "platform/render/ui_layout.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screenshot_check FILE.png\n");
        return 2;
    }
    fd::PictureChecks checks("screenshot check");
    const std::optional<fd::Bitmap> loaded = checks.load(argv[1]);
    if (!loaded) return 1;
    const fd::Bitmap& image = *loaded;
    const glm::vec2 size(static_cast<float>(image.width), static_cast<float>(image.height));

    // Content: many colours, none covering most of the picture.
    const fd::ColourSpread spread = fd::colourSpread(image);
    checks.check(spread.colours > 200, "only " + std::to_string(spread.colours) + " colours");
    checks.check(spread.commonest < image.width * image.height / 2, "one colour covers half the picture");

    // The red panel, under the scene's light full-screen fade (8% black).
    const glm::vec3 panel = glm::vec3(fd::samples::kShowcasePanelColour) * 0.92f;
    const fd::PixelRect rect = fd::resolveRect(fd::samples::showcasePanelRect(), fd::UiCanvas{}, size);
    // The bottom strip of the panel holds no text.
    int red = 0, strip = 0;
    for (int y = static_cast<int>(rect.max.y) - 8; y < static_cast<int>(rect.max.y) - 2; ++y)
        for (int x = static_cast<int>(rect.min.x) + 4; x < static_cast<int>(rect.max.x) - 4; ++x, ++strip)
            red += fd::nearColour(image.pixel(x, y), panel, 6);
    checks.check(strip > 0 && red == strip, "panel's bottom strip: " + std::to_string(red) + " of " +
                                                std::to_string(strip) + " pixels are its red");
    // Just outside the panel's corners the red stops.
    const int belowY = static_cast<int>(rect.max.y) + 3;
    const int rightX = static_cast<int>(rect.max.x) + 3;
    checks.check(!fd::nearColour(image.pixel(static_cast<int>(rect.centre().x), belowY), panel, 30),
                 "red below the panel");
    checks.check(!fd::nearColour(image.pixel(rightX, static_cast<int>(rect.centre().y)), panel, 30),
                 "red right of the panel");
    checks.check(!fd::nearColour(image.pixel(image.width / 2, image.height / 2), panel, 30),
                 "red in the middle of the picture");

    // The minimap's pinned goal dot sits in its top-right corner.
    const fd::PixelRect map = fd::resolveRect(fd::samples::showcaseMinimapRect(), fd::UiCanvas{}, size);
    const float inset = 7.0f * fd::canvasScale(fd::UiCanvas{}, size);
    const glm::u8vec4 dot =
        image.pixel(static_cast<int>(map.max.x - inset), static_cast<int>(map.min.y + inset));
    checks.check(dot.r > 180 && dot.g < 90 && dot.b < 90,
                 "no red goal dot in the minimap's top-right corner");

    if (checks.failures() == 0)
        std::printf("screenshot ok: %dx%d, %zu colours\n", image.width, image.height, spread.colours);
    return checks.exitCode();
}
