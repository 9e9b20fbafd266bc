#pragma once
// How to use: a Bitmap is 8-bit RGBA pixels, top row first. Load one with loadPng(), make one
// with the procedural makers below, hand it to Renderer::createTexture(), or write a screenshot
// with savePng(). Failures return an error text (naming the file) instead of throwing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fd {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 value);
};

struct BitmapResult {
    std::optional<Bitmap> image;
    std::string error;
};

BitmapResult loadPng(const std::string& path);
BitmapResult decodePng(std::span<const std::uint8_t> bytes);
// Returns an empty string on success, else what went wrong.
std::string savePng(const Bitmap& image, const std::string& path);

// Half the size each way (never below one pixel), each pixel the average of the two by two it
// covers: the next level of a mip chain.
Bitmap halvedBitmap(const Bitmap& image);

// The levels below `base` down to 1 x 1, cut out of `stack`, the picture the asset generator
// stores them in: the largest at the top, each on the rows below the one before, against the left
// edge. Empty with `error` set when `stack` is not exactly the size that layout gives `base`.
std::vector<Bitmap> unstackMipLevels(const Bitmap& base, const Bitmap& stack, std::string* error);
// Where the generator puts a picture file's stacked levels: "grass.png" -> "grass.mips.png".
std::string mipStackPath(const std::string& pngPath);

// Colours are 0..1 and clamped.
Bitmap makeSolidBitmap(int width, int height, glm::vec4 colour);
// Squares of `cell` pixels alternating between the two colours, `a` at the top-left.
Bitmap makeCheckerBitmap(int width, int height, int cell, glm::vec4 a, glm::vec4 b);
// A white disc with a soft edge over transparent pixels: minimap dots and round sprites.
Bitmap makeDiscBitmap(int size);
// From `top` at the top row to `bottom` at the last.
Bitmap makeVerticalGradientBitmap(int width, int height, glm::vec4 top, glm::vec4 bottom);

}  // namespace fd
