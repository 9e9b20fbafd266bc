// Arbitrary bytes as a PNG texture file: decoding either gives a well-formed bitmap or an error,
// never a crash, a hang or an allocation the size a damaged header claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/render/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fd::BitmapResult result = fd::decodePng({data, size});
    if (result.image) {
        const fd::Bitmap& image = *result.image;
        if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
            std::abort();
    } else if (result.error.empty()) {
        std::abort();
    }
    return 0;
}
