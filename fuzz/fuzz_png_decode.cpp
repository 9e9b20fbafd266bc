// Arbitrary bytes as a PNG texture file: decoding either gives a well-formed bitmap or an error,
// never a crash, a hang or an allocation the size a damaged header claims. A decoded picture is
// also read as the stacked mip levels of pictures of sizes near twice its own: either no levels
// (an error) or every level of the chain at its own size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fd::BitmapResult result = fd::decodePng({data, size});
    if (result.image) {
        const fd::Bitmap& image = *result.image;
        if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
            std::abort();
        // Pictures up to twice as wide and tall as it, of which some it fits.
        for (int baseHeight = 1; baseHeight <= std::min(2 * image.height + 1, 64); ++baseHeight) {
            fd::Bitmap base;
            base.width = 2 * image.width + (baseHeight & 1);
            base.height = baseHeight;
            base.rgba.resize(static_cast<std::size_t>(base.width) * base.height * 4);
            std::string error;
            const std::vector<fd::Bitmap> levels = fd::unstackMipLevels(base, image, &error);
            if (levels.empty() == error.empty()) std::abort();
            int width = base.width, height = base.height;
            for (const fd::Bitmap& level : levels) {
                width = std::max(1, width / 2);
                height = std::max(1, height / 2);
                if (level.width != width || level.height != height ||
                    level.rgba.size() != static_cast<std::size_t>(width) * height * 4)
                    std::abort();
            }
            if (!levels.empty() && (width != 1 || height != 1)) std::abort();
        }
    } else if (result.error.empty()) {
        std::abort();
    }
    return 0;
}
