#include "platform/render/bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fd {
namespace {

std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("fd_render_" + std::to_string(::getpid()) + "_" + name);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Bitmap, PngKeepsEveryPixelAndAlphaThroughSaveAndLoad) {
    // Odd sizes catch row-stride mistakes; distinct alpha values catch premultiplication.
    Bitmap original = makeCheckerBitmap(7, 5, 2, {1, 0, 0, 1}, {0, 0.5f, 1, 0.25f});
    original.setPixel(6, 4, {1, 2, 3, 4});
    const auto path = tempPath("roundtrip.png");
    ASSERT_EQ(savePng(original, path.string()), "");
    const BitmapResult loaded = loadPng(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.image) << loaded.error;
    EXPECT_EQ(loaded.image->width, 7);
    EXPECT_EQ(loaded.image->height, 5);
    EXPECT_EQ(loaded.image->rgba, original.rgba);
}

TEST(Bitmap, BrokenPngDataIsReportedNotCrashedOn) {
    const auto path = tempPath("valid.png");
    ASSERT_EQ(savePng(makeSolidBitmap(16, 16, {0.2f, 0.4f, 0.6f, 1}), path.string()), "");
    const std::vector<std::uint8_t> valid = readFile(path);
    std::filesystem::remove(path);
    ASSERT_GT(valid.size(), 40u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> badCrc = valid;
    badCrc[20] ^= 0xff;  // inside the header chunk, whose checksum then fails
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", {valid.begin(), valid.begin() + 8}},
        {"cut inside the header", {valid.begin(), valid.begin() + 20}},
        {"cut inside the pixels", {valid.begin(), valid.end() - 20}},
        {"damaged header", badCrc},
    };
    for (const Case& c : cases) {
        const BitmapResult result = decodePng(c.bytes);
        EXPECT_FALSE(result.image) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
    EXPECT_TRUE(decodePng(valid).image);
}

TEST(Bitmap, FileErrorsNameTheFile) {
    const std::string missing = tempPath("missing.png").string();
    const BitmapResult loaded = loadPng(missing);
    EXPECT_FALSE(loaded.image);
    EXPECT_NE(loaded.error.find(missing), std::string::npos) << loaded.error;

    const std::string unwritable = tempPath("no_such_folder").string() + "/out.png";
    const std::string error = savePng(makeSolidBitmap(2, 2, glm::vec4(1)), unwritable);
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;

    EXPECT_FALSE(savePng(Bitmap{}, tempPath("empty.png").string()).empty());
}

TEST(Bitmap, DiscIsOpaqueInsideAndClearOutside) {
    const Bitmap disc = makeDiscBitmap(32);
    EXPECT_EQ(disc.pixel(16, 16).a, 255);
    EXPECT_EQ(disc.pixel(0, 0).a, 0);
    EXPECT_EQ(disc.pixel(31, 31).a, 0);
    // The rim is soft, neither fully in nor fully out.
    const int rim = disc.pixel(16, 0).a;
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
}

TEST(Bitmap, GradientRunsFromTopRowToBottomRow) {
    const Bitmap g = makeVerticalGradientBitmap(3, 11, {0, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_EQ(g.pixel(1, 0).r, 0);
    EXPECT_EQ(g.pixel(1, 10).r, 255);
    EXPECT_NEAR(g.pixel(1, 5).r, 128, 1);
}

TEST(Bitmap, HalvingAveragesEachTwoByTwoAndStopsAtOnePixel) {
    Bitmap image = makeSolidBitmap(4, 2, {0, 0, 0, 0});
    // Left half: one white pixel among three clear ones; right half: all opaque red.
    image.setPixel(0, 0, {255, 255, 255, 255});
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) image.setPixel(x, y, {200, 0, 0, 255});
    struct Case {
        const char* name;
        Bitmap image;
        int width, height;
    };
    const Case cases[] = {
        {"four by two", image, 2, 1},
        {"a row", makeSolidBitmap(8, 1, {1, 1, 1, 1}), 4, 1},
        {"a column", makeSolidBitmap(1, 5, {1, 1, 1, 1}), 1, 2},
        {"one pixel", makeSolidBitmap(1, 1, {1, 1, 1, 1}), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap half = halvedBitmap(c.image);
        EXPECT_EQ(half.width, c.width);
        EXPECT_EQ(half.height, c.height);
        EXPECT_EQ(half.rgba.size(), static_cast<size_t>(c.width * c.height * 4));
    }
    const Bitmap half = halvedBitmap(image);
    EXPECT_EQ(half.pixel(0, 0), glm::u8vec4(64, 64, 64, 64));
    EXPECT_EQ(half.pixel(1, 0), glm::u8vec4(200, 0, 0, 255));
    EXPECT_TRUE(halvedBitmap(Bitmap{}).empty());
}

}  // namespace
}  // namespace fd
