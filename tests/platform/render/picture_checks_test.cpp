/*
 * Checks the helpers that judge rendered pictures, using tiny bitmaps whose right answers can be
 * worked out by hand. The colour and difference tests call free functions on one-row images. The
 * last two tests drive a PictureChecks object, which carries a failure count from call to call and
 * turns it into an exit code. Its messages go to stderr, so those tests capture that stream around
 * the calls expected to fail.
 */
#include "platform/render/picture_checks.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace fd {
namespace {

// Lays the pixels out left to right in a picture one pixel high, so list position equals x. The
// transparent fill is overwritten completely.
Bitmap row(std::initializer_list<glm::u8vec4> pixels) {
    Bitmap image = makeSolidBitmap(static_cast<int>(pixels.size()), 1, {0, 0, 0, 0});
    int x = 0;
    for (glm::u8vec4 p : pixels) image.setPixel(x++, 0, p);
    return image;
}

TEST(ColourSpread, NeighbouringShadesAndAlphaCountAsOneColour) {
    // 0..7 share a bucket of 5 bits, 8 starts the next; the transparent twin is the same colour.
    const ColourSpread spread = colourSpread(
        row({{0, 0, 0, 255}, {7, 7, 7, 0}, {8, 0, 0, 255}, {0, 0, 8, 255}, {255, 255, 255, 255}}));
    // The buckets are the black pair, {8,0,0}, {0,0,8} and white; the pair makes the commonest
    // count 2.
    EXPECT_EQ(spread.colours, 4u);
    EXPECT_EQ(spread.commonest, 2);
}

TEST(ColourSpread, EmptyPictureHasNoColours) {
    const ColourSpread spread = colourSpread(Bitmap{});
    EXPECT_EQ(spread.colours, 0u);
    EXPECT_EQ(spread.commonest, 0);
}

TEST(NearColour, ToleranceHoldsOnEachChannelAroundTheRoundedColour) {
    // 0.5 of 255 rounds to 128.
    const glm::vec3 grey(0.5f);
    struct Case {
        glm::u8vec4 pixel;
        bool near;
    } cases[] = {
        {{128, 128, 128, 255}, true},  {{126, 130, 128, 255}, true},  {{125, 128, 128, 255}, false},
        {{128, 131, 128, 255}, false}, {{128, 128, 125, 255}, false}, {{128, 128, 128, 0}, true},
    };
    // With tolerance 2, 126 and 130 are exactly 2 from 128 and still pass, while 125 and 131 are 3
    // away and fail.
    for (const Case& c : cases)
        EXPECT_EQ(nearColour(c.pixel, grey, 2), c.near)
            << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b) << "," << int(c.pixel.a);
}

TEST(DifferingPixels, CountsOnlyChangesAboveTheThresholdSummedOverColour) {
    const Bitmap before = row({{100, 100, 100, 255},
                               {100, 100, 100, 255},
                               {100, 100, 100, 255},
                               {100, 100, 100, 255},
                               {100, 100, 100, 255}});
    const Bitmap after = row({
        {108, 108, 108, 255},  // 24 in sum: at the threshold, not above it
        {108, 108, 109, 255},  // 25: changed
        {92, 92, 91, 255},     // darker by 25: changed
        {100, 100, 100, 0},    // only alpha: not a change
        {100, 100, 100, 255},
    });
    EXPECT_EQ(differingPixels(before, after, 24), 2);
    // Identical pictures differ by 0, which is not above a threshold of 0.
    EXPECT_EQ(differingPixels(before, before, 0), 0);
}

TEST(PictureChecks, EveryFailedCheckCountsAndIsWrittenUnderTheProgramsName) {
    PictureChecks checks("panel check");
    testing::internal::CaptureStderr();
    checks.check(true, "fine");
    checks.check(false, "no red");
    checks.check(false, "no dot");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(checks.failures(), 2);
    EXPECT_EQ(checks.exitCode(), 1);
    EXPECT_EQ(written, "panel check failed: no red\npanel check failed: no dot\n");
}

TEST(PictureChecks, PictureThatCannotBeReadIsAFailureNamingTheFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps test processes running at the same time off each other's files.
    const std::string missing =
        (dir / ("fd_picture_missing_" + std::to_string(::getpid()) + ".png")).string();
    const std::string saved = (dir / ("fd_picture_saved_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_EQ(savePng(makeSolidBitmap(3, 2, {1, 0, 0, 1}), saved), "");

    PictureChecks checks("screenshot check");
    const std::optional<Bitmap> good = checks.load(saved);
    // Removed before the assertion below, which would leave the test early and the file behind.
    std::filesystem::remove(saved);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width, 3);
    EXPECT_EQ(checks.exitCode(), 0);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(checks.load(missing));
    const std::string written = testing::internal::GetCapturedStderr();
    // Still 1 after two loads, so the successful one added nothing.
    EXPECT_EQ(checks.failures(), 1);
    EXPECT_NE(written.find("screenshot check failed: "), std::string::npos) << written;
    EXPECT_NE(written.find(missing), std::string::npos) << written;
}

}  // namespace
}  // namespace fd
