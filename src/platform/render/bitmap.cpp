/*
 * Holds the pixel work behind Bitmap: reading and writing PNG files, halving and unstacking mip
 * levels, and drawing simple patterns. loadPng and decodePng differ just in how they open the
 * data; both hand the opened png_image to finishRead, which checks the size, allocates and
 * decodes. The pattern makers start from a zeroed blankBitmap and fill it through setPixel. Rows
 * are packed without padding, so a row is width * 4 bytes, and the libpng calls and the mip
 * copying rely on that.
 */
#include "platform/render/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace fd {

namespace {

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

glm::u8vec4 toBytes(glm::vec4 colour) {
    return {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
}

// Negative sides become 0, which leaves an empty buffer and makes the callers' pixel loops run
// zero times. The zero fill is transparent black.
Bitmap blankBitmap(int width, int height) {
    Bitmap image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    // Widening before the multiplication keeps the product out of int arithmetic, where a large
    // picture would overflow.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    return image;
}

// The simplified libpng interface reports errors through the control struct instead of longjmp,
// which keeps a broken file from unwinding through our frames.
BitmapResult finishRead(png_image& png, const std::string& what) {
    BitmapResult result;
    // Has libpng convert whatever the file stores to four bytes a pixel, the layout blankBitmap
    // allocates for. It must be set before the finishing call.
    png.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes before allocating: a damaged header must not take the process down.
    constexpr png_uint_32 kMaxSide = 16384;
    // At the limit the buffer is 16384 * 16384 * 4 bytes, exactly 1 GiB. Leaving here abandons an
    // opened read, so its state has to be freed by hand.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        result.error = what + ": unsupported image size " + std::to_string(png.width) + " x " +
                       std::to_string(png.height);
        return result;
    }
    Bitmap image = blankBitmap(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 means tightly packed rows, matching Bitmap. No background colour is passed
    // because the alpha channel is kept.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        result.error = what + ": " + png.message;
        png_image_free(&png);
        return result;
    }
    result.image = std::move(image);
    return result;
}

}  // namespace

// The caller keeps x and y inside the picture; there is no range check. In a picture 4 wide, pixel
// (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
glm::u8vec4 Bitmap::pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Bitmap::setPixel(int x, int y, glm::u8vec4 value) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[i] = value.r;
    rgba[i + 1] = value.g;
    rgba[i + 2] = value.b;
    rgba[i + 3] = value.a;
}

BitmapResult loadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        BitmapResult result;
        result.error = path + ": " + png.message;
        png_image_free(&png);
        return result;
    }
    return finishRead(png, path);
}

BitmapResult decodePng(std::span<const std::uint8_t> bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        BitmapResult result;
        result.error = std::string("png data: ") + png.message;
        png_image_free(&png);
        return result;
    }
    return finishRead(png, "png data");
}

std::string savePng(const Bitmap& image, const std::string& path) {
    // The fields are public, so the buffer can disagree with the sides. libpng reads width *
    // height * 4 bytes on the strength of the sides alone, and a short buffer would be read past
    // its end.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return path + ": image has no pixels or a wrong buffer size";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        std::string error = path + ": " + png.message;
        png_image_free(&png);
        return error;
    }
    return {};
}

Bitmap makeSolidBitmap(int width, int height, glm::vec4 colour) {
    Bitmap image = blankBitmap(width, height);
    const glm::u8vec4 value = toBytes(colour);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.setPixel(x, y, value);
    return image;
}

Bitmap makeCheckerBitmap(int width, int height, int cell, glm::vec4 a, glm::vec4 b) {
    Bitmap image = blankBitmap(width, height);
    // Keeps the divisions below from dividing by zero. With cell 8, pixel (8, 0) has index sum 1
    // and takes the second colour, while (8, 8) has sum 2 and takes the first.
    const int side = std::max(cell, 1);
    const glm::u8vec4 first = toBytes(a), second = toBytes(b);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, ((x / side + y / side) % 2) ? second : first);
    return image;
}

Bitmap halvedBitmap(const Bitmap& image) {
    if (image.empty()) return {};
    // Sides round down, so a picture 5 wide becomes 2 wide and its last column is not sampled. The
    // std::min bounds below matter when a side is 1: the block then shrinks to one or two pixels.
    Bitmap half = blankBitmap(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            glm::uvec4 sum(0);
            int count = 0;
            for (int sy = 2 * y; sy < std::min(2 * y + 2, image.height); ++sy)
                for (int sx = 2 * x; sx < std::min(2 * x + 2, image.width); ++sx, ++count)
                    sum += glm::uvec4(image.pixel(sx, sy));
            // Adding n / 2 first rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 =
            // 3, not 2.
            const auto n = static_cast<unsigned>(count);
            half.setPixel(x, y, glm::u8vec4((sum + glm::uvec4(n / 2)) / n));
        }
    return half;
}

std::vector<Bitmap> unstackMipLevels(const Bitmap& base, const Bitmap& stack, std::string* error) {
    // The sizes first: a stack that does not fit allocates nothing.
    std::vector<glm::ivec2> sizes;
    // An 8 x 4 base gives 4 x 2, 2 x 1 and 1 x 1, so the stack must be 4 wide and 2 + 1 + 1 = 4
    // rows high. A 1 x 1 or empty base has no levels and ends in the error branch.
    int width = base.width, height = base.height, rows = 0;
    while (!base.empty() && (width > 1 || height > 1)) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        sizes.emplace_back(width, height);
        rows += height;
    }
    const int expectedWidth = sizes.empty() ? 0 : sizes.front().x;
    if (sizes.empty() || stack.width != expectedWidth || stack.height != rows ||
        stack.rgba.size() != static_cast<std::size_t>(stack.width) * stack.height * 4) {
        if (error)
            *error = "mip levels of a " + std::to_string(base.width) + " x " + std::to_string(base.height) +
                     " picture need a " + std::to_string(expectedWidth) + " x " + std::to_string(rows) +
                     " stack, not " + std::to_string(stack.width) + " x " + std::to_string(stack.height);
        return {};
    }
    std::vector<Bitmap> levels;
    for (const glm::ivec2 size : sizes) levels.push_back(blankBitmap(size.x, size.y));
    // The first stack row of the current level: 0, 2, then 3 for the 8 x 4 base. Copying goes row
    // by row because a stack row is wider than the smaller levels.
    int top = 0;
    for (Bitmap& level : levels) {
        const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
        for (int y = 0; y < level.height; ++y)
            std::copy_n(stack.rgba.begin() + static_cast<std::ptrdiff_t>(
                                                 (static_cast<std::size_t>(top + y) * stack.width) * 4),
                        rowBytes, level.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
        top += level.height;
    }
    return levels;
}

std::string mipStackPath(const std::string& pngPath) {
    constexpr std::string_view kExtension = ".png";
    // The length test comes first because a shorter name would make the subtraction wrap round.
    // The match is case-sensitive, so "a.PNG" becomes "a.PNG.mips.png".
    const bool png = pngPath.size() >= kExtension.size() &&
                     pngPath.compare(pngPath.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
    return (png ? pngPath.substr(0, pngPath.size() - kExtension.size()) : pngPath) + ".mips.png";
}

Bitmap makeDiscBitmap(int size) {
    Bitmap image = blankBitmap(size, size);
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Measures from the pixel's centre, hence the 0.5, so the disc is symmetric for odd
            // and even sizes.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // One pixel of soft edge keeps small dots round instead of stair-stepped.
            const float alpha = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The colour stays white even where alpha is 0, so blending neighbouring pixels
            // changes alpha alone.
            image.setPixel(x, y, {255, 255, 255, toByte(alpha)});
        }
    }
    return image;
}

Bitmap makeVerticalGradientBitmap(int width, int height, glm::vec4 top, glm::vec4 bottom) {
    Bitmap image = blankBitmap(width, height);
    for (int y = 0; y < image.height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`: three rows get 0, 0.5 and 1.
        // A single row would divide by zero and takes `top` instead.
        const float t =
            image.height > 1 ? static_cast<float>(y) / static_cast<float>(image.height - 1) : 0.0f;
        const glm::u8vec4 value = toBytes(glm::mix(top, bottom, t));
        for (int x = 0; x < image.width; ++x) image.setPixel(x, y, value);
    }
    return image;
}

}  // namespace fd
