/*
 * Tests the bitmap code: saving and loading PNG, the generated test pictures, halving, and the mip
 * levels stored stacked in a second picture. Errors come back as text, where an empty string from
 * savePng means success and a BitmapResult holds either an image or an error. The mip tests build
 * a reference chain by repeated halving with chainOf, lay it out with stackOf and compare it with
 * what unstackMipLevels cuts out. The last test applies the same comparison to the shipped assets,
 * so the stored levels cannot drift from halvedBitmap unnoticed.
 */
#include "platform/render/bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/model_loader.h"

namespace fd {
namespace {

// The process id keeps test processes running at the same time from overwriting each other's
// files. Nothing is created here, and a caller that writes the file also removes it.
std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("fd_render_" + std::to_string(::getpid()) + "_" + name);
}

// Gives an empty vector when the file cannot be opened, so callers have to check the size before
// they slice the bytes.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Bitmap, PngKeepsEveryPixelAndAlphaThroughSaveAndLoad) {
    // Odd sizes catch row-stride mistakes; distinct alpha values catch premultiplication.
    Bitmap original = makeCheckerBitmap(7, 5, 2, {1, 0, 0, 1}, {0, 0.5f, 1, 0.25f});
    // This is the bottom right pixel of the 7 by 5 picture. Four different values reveal swapped
    // channels, and an alpha as low as 4 would crush the colours to 0 if they were ever multiplied
    // by it.
    original.setPixel(6, 4, {1, 2, 3, 4});
    const auto path = tempPath("roundtrip.png");
    ASSERT_EQ(savePng(original, path.string()), "");
    const BitmapResult loaded = loadPng(path.string());
    // Removed before the assertion, so a failed load leaves no file behind.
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
    // The cases below index byte 20 and cut 20 bytes from either end. A file longer than 40 bytes
    // keeps those offsets in range and makes the cut from the end leave more than the cut from the
    // start.
    ASSERT_GT(valid.size(), 40u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> badCrc = valid;
    // A PNG opens with 8 signature bytes, 4 of chunk length, 4 of chunk type and 4 of width, so
    // byte 20 is the top byte of the height.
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
    // The untouched bytes still decode, so the refusals above come from the damage and not from a
    // bad sample.
    EXPECT_TRUE(decodePng(valid).image);
}

TEST(Bitmap, FileErrorsNameTheFile) {
    const std::string missing = tempPath("missing.png").string();
    const BitmapResult loaded = loadPng(missing);
    EXPECT_FALSE(loaded.image);
    EXPECT_NE(loaded.error.find(missing), std::string::npos) << loaded.error;

    // The parent folder is not created, so the file cannot be opened for writing and the error has
    // to carry its full path.
    const std::string unwritable = tempPath("no_such_folder").string() + "/out.png";
    const std::string error = savePng(makeSolidBitmap(2, 2, glm::vec4(1)), unwritable);
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;

    // A bitmap without pixels cannot be saved; the returned text must be non-empty, which means an
    // error.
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
    // Eleven rows put row 5 exactly halfway between row 0 and row 10. The ideal value there is
    // 127.5, and the tolerance of 1 below accepts rounding either way.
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
    // Each side is halved, rounded down and kept at 1 or more: a height of 5 becomes 2, and a side
    // of 1 stays 1. One pixel therefore halves to one pixel, so a loop that halves repeatedly must
    // test the size to end.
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
    // One white pixel among three clear ones gives 255 / 4 = 63.75, rounded to 64 in all four
    // channels. The colours are averaged plainly, not weighted by alpha; weighting would have kept
    // them at 255.
    EXPECT_EQ(half.pixel(0, 0), glm::u8vec4(64, 64, 64, 64));
    EXPECT_EQ(half.pixel(1, 0), glm::u8vec4(200, 0, 0, 255));
    EXPECT_TRUE(halvedBitmap(Bitmap{}).empty());
}

// The chain below `image` stacked as the asset generator stores it.
Bitmap stackOf(const std::vector<Bitmap>& levels) {
    // The levels go one below the other against the left edge, so the height is the sum of their
    // heights and the width is that of the first, the widest. Levels of 4 x 1, 2 x 1 and 1 x 1
    // make a 4 x 3 stack. The list must not be empty, because its first element is read.
    int rows = 0;
    for (const Bitmap& level : levels) rows += level.height;
    Bitmap stack = makeSolidBitmap(levels.front().width, rows, {0, 0, 0, 0});
    int top = 0;
    for (const Bitmap& level : levels) {
        // Pixels to the right of a narrower level are not written and keep the clear fill.
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) stack.setPixel(x, top + y, level.pixel(x, y));
        top += level.height;
    }
    return stack;
}

// The reference chain starts with the first halving, not with the picture itself, and ends once
// both sides are down to 1. For an 8 x 3 picture that is 4 x 1, 2 x 1 and 1 x 1.
std::vector<Bitmap> chainOf(const Bitmap& image) {
    std::vector<Bitmap> levels{halvedBitmap(image)};
    while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(halvedBitmap(levels.back()));
    return levels;
}

TEST(Bitmap, MipLevelsComeOutOfTheirStackOnlyWhenItFitsThePicture) {
    Bitmap image = makeCheckerBitmap(8, 3, 1, {1, 0, 0, 1}, {0, 0, 1, 0.5f});
    const std::vector<Bitmap> chain = chainOf(image);  // 4 x 1, 2 x 1, 1 x 1
    ASSERT_EQ(chain.size(), 3u);
    const Bitmap stack = stackOf(chain);
    std::string error;
    const std::vector<Bitmap> levels = unstackMipLevels(image, stack, &error);
    // The loop below indexes levels by the length of chain, so unequal counts must stop the test
    // first.
    ASSERT_EQ(levels.size(), chain.size()) << error;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(levels[i].width, chain[i].width) << i;
        EXPECT_EQ(levels[i].height, chain[i].height) << i;
        EXPECT_EQ(levels[i].rgba, chain[i].rgba) << i;
    }
    struct Case {
        const char* name;
        Bitmap base, stack;
    };
    // The 8 x 3 picture accepts only a 4 x 3 stack, so 4 x 2 and 5 x 3 are both refused. A 16 x 16
    // picture would need 8 columns and 8 + 4 + 2 + 1 = 15 rows.
    const Case refused[] = {
        {"a row too few", image, makeSolidBitmap(4, 2, {1, 1, 1, 1})},
        {"a column too many", image, makeSolidBitmap(5, 3, {1, 1, 1, 1})},
        {"the stack of another size", makeSolidBitmap(16, 16, {1, 1, 1, 1}), stack},
        {"a single pixel has no levels", makeSolidBitmap(1, 1, {1, 1, 1, 1}), stack},
        {"no picture", Bitmap{}, stack},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a message left by the one before cannot satisfy the check.
        error.clear();
        EXPECT_TRUE(unstackMipLevels(c.base, c.stack, &error).empty());
        EXPECT_NE(error.find("mip levels"), std::string::npos) << error;
    }
    // The picture's extension is replaced by ".mips.png"; a name without an extension simply gets
    // it appended.
    EXPECT_EQ(mipStackPath("assets/textures/grass.png"), "assets/textures/grass.mips.png");
    EXPECT_EQ(mipStackPath("picture"), "picture.mips.png");
}

// The generator and the game agree: every picture the game ships has its levels beside it, in the
// layout the loader reads and made by the same averaging as halvedBitmap.
TEST(Bitmap, EveryShippedPictureHasItsMipLevelsBesideIt) {
    int pictures = 0;
    for (const char* folder : {"/assets/textures", "/assets/sprites"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(FD_SOURCE_DIR) + folder)) {
            const std::string path = entry.path().string();
            // The stacks lie in the same folders and are PNG files too. Without this test each
            // would be taken for a picture that needs a stack of its own.
            if (entry.path().extension() != ".png" || path.ends_with(".mips.png")) continue;
            SCOPED_TRACE(path);
            ++pictures;
            const BitmapResult image = loadPng(path);
            const BitmapResult stack = loadPng(mipStackPath(path));
            ASSERT_TRUE(image.image && stack.image) << image.error << stack.error;
            std::string error;
            const std::vector<Bitmap> levels = unstackMipLevels(*image.image, *stack.image, &error);
            const std::vector<Bitmap> built = chainOf(*image.image);
            ASSERT_EQ(levels.size(), built.size()) << error;
            // Compared byte for byte without tolerance, so whatever writes the stacks must round
            // exactly as halvedBitmap does.
            for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].rgba, built[i].rgba) << i;
        }
    }
    // Guards against the loops finding next to nothing and passing without having checked
    // anything.
    EXPECT_GT(pictures, 10);

    int modelTextures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FD_SOURCE_DIR "/assets/models")) {
        if (entry.path().extension() != ".glb") continue;
        const ModelLoad load = loadModel(entry.path(), entry.path().filename().string());
        ASSERT_TRUE(load) << load.error;
        // Model textures carry both PNGs as bytes inside the loaded model, so they are decoded
        // from memory and no path is derived. Only the number of levels is compared here, not
        // their pixels.
        for (const ModelTexture& texture : load.model->textures) {
            SCOPED_TRACE(entry.path().string() + ": " + texture.name);
            ++modelTextures;
            const BitmapResult image = decodePng(texture.png);
            const BitmapResult stack = decodePng(texture.mipStackPng);
            ASSERT_TRUE(image.image && stack.image) << image.error << stack.error;
            std::string error;
            EXPECT_EQ(unstackMipLevels(*image.image, *stack.image, &error).size(),
                      chainOf(*image.image).size())
                << error;
        }
    }
    EXPECT_GT(modelTextures, 0);
}

}  // namespace
}  // namespace fd
