/*
 * Measures pictures by their colours and by how far two of them differ, and collects the failures
 * of a checking program. A failed check is printed and counted without stopping the program, so
 * one run can report several.
 */
#include "platform/render/picture_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace fd {

ColourSpread colourSpread(const Bitmap& image) {
    std::map<unsigned, int> counts;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.pixel(x, y);
            // Packs the top five bits of each channel into a 15-bit key. Red values 248 to 255 all
            // become 31, so they count as one shade.
            ++counts[(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3)];
        }
    ColourSpread spread;
    spread.colours = counts.size();
    for (const auto& [colour, count] : counts) spread.commonest = std::max(spread.commonest, count);
    return spread;
}

bool nearColour(glm::u8vec4 pixel, glm::vec3 colour, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(pixel[i]) - static_cast<int>(colour[i] * 255.0f + 0.5f)) > tolerance)
            return false;
    return true;
}

long differingPixels(const Bitmap& a, const Bitmap& b, int threshold) {
    long n = 0;
    // Walks the size of `a` alone, so `b` must be at least as large.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec4 d = glm::ivec4(a.pixel(x, y)) - glm::ivec4(b.pixel(x, y));
            if (std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > threshold) ++n;
        }
    return n;
}

PictureChecks::PictureChecks(std::string name) : name_(std::move(name)) {}

void PictureChecks::check(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "%s failed: %s\n", name_.c_str(), what.c_str());
    ++failures_;
}

std::optional<Bitmap> PictureChecks::load(const std::string& path) {
    BitmapResult loaded = loadPng(path);
    check(loaded.image.has_value(), loaded.error);
    return std::move(loaded.image);
}

}  // namespace fd
