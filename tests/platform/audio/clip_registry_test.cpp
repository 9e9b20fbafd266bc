/*
 * Checks ClipRegistry with WAV files read from a folder and with stock clips synthesised in code.
 * The file tests write small WAVs into a temporary folder, load it, then look clips up by name and
 * compare what came back. Log checks rely on the record being cleared before the load they judge.
 * The last test walks the samples of each stock clip for level and length, and measures the joint
 * where the music loops.
 */
#include "platform/audio/clip_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/sound_synth.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// A minimal RIFF/WAVE file: format 1 (integer PCM) or 3 (float).
void writeWav(const fs::path& path, int format, int bits, int channels, int rate, const void* data,
              size_t bytes) {
    // Both helpers copy the value in host byte order, which gives the little-endian fields RIFF
    // wants only on a little-endian machine.
    auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, so 8 bytes of samples give 44.
    u32(f, static_cast<uint32_t>(36 + bytes));
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, static_cast<uint16_t>(format));
    u16(f, static_cast<uint16_t>(channels));
    u32(f, static_cast<uint32_t>(rate));
    u32(f, static_cast<uint32_t>(rate * channels * bits / 8));
    u16(f, static_cast<uint16_t>(channels * bits / 8));
    u16(f, static_cast<uint16_t>(bits));
    f.write("data", 4);
    u32(f, static_cast<uint32_t>(bytes));
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
}

class WavFolder : public ::testing::Test {
protected:
    // Must stay declared before dir, which is bound to this object's path during construction.
    const test::TempFolder folder{"fd_audio"};
    const fs::path& dir = folder.path();
    void SetUp() override {
        log::setEcho(false);
        log::clearRecord();
    }
};

TEST_F(WavFolder, LoadsIntegerAndFloatFilesByNameAndSkipsBrokenOnes) {
    const int16_t pcm16[] = {16384, -16384, 0, 32767};
    writeWav(dir / "door.wav", 1, 16, 2, 22050, pcm16, sizeof pcm16);
    const float pcmf[] = {0.25f, -0.75f, 0.5f};
    writeWav(dir / "Bell.WAV", 3, 32, 1, 48000, pcmf, sizeof pcmf);
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // folder is read.
    std::ofstream(dir / "broken.wav") << "not a wave file";
    std::ofstream(dir / "notes.txt") << "ignored";

    ClipRegistry clips;
    EXPECT_EQ(clips.loadWavFolder(dir.string()), 2);
    // The extension matches in either case, while the name keeps its own; capital B sorts before
    // d.
    EXPECT_EQ(clips.names(), (std::vector<std::string>{"Bell", "door"}));
    EXPECT_TRUE(log::contains("broken.wav"));

    auto door = clips.find("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->sampleRate, 22050);
    EXPECT_EQ(door->channels, 2);
    ASSERT_EQ(door->samples.size(), 4u);
    // 16384 of 32768 is 0.5, and 32767 falls just short of 1, within the tolerance.
    EXPECT_NEAR(door->samples[0], 0.5f, 1e-4f);
    EXPECT_NEAR(door->samples[1], -0.5f, 1e-4f);
    EXPECT_NEAR(door->samples[3], 1.0f, 1e-4f);
    EXPECT_EQ(door->frames(), 2u);

    auto bell = clips.find("Bell");
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->sampleRate, 48000);
    ASSERT_EQ(bell->samples.size(), 3u);
    EXPECT_FLOAT_EQ(bell->samples[1], -0.75f);
}

TEST_F(WavFolder, FileNamedLikeAStockClipReplacesIt) {
    const int16_t pcm[] = {1000, 2000, 3000};
    writeWav(dir / "click.wav", 1, 16, 1, 8000, pcm, sizeof pcm);
    ClipRegistry clips;
    clips.addStockClips();
    // Taken before the load, so this pointer still refers to the stock clip once the name leads to
    // the new one.
    auto stock = clips.find("click");
    ASSERT_TRUE(stock);
    EXPECT_EQ(clips.loadWavFolder(dir.string()), 1);
    auto replaced = clips.find("click");
    EXPECT_EQ(replaced->frames(), 3u);
    // A voice still holding the stock clip keeps its samples.
    EXPECT_GT(stock->frames(), 3u);
    // Still the four stock names: click was replaced, not added beside the old one.
    EXPECT_EQ(clips.size(), 4u);
}

TEST(ClipRegistry, MissingFolderLoadsNothingQuietly) {
    log::setEcho(false);
    log::clearRecord();
    ClipRegistry clips;
    EXPECT_EQ(clips.loadWavFolder("/nonexistent/fd/audio"), 0);
    EXPECT_TRUE(log::record().empty());
    EXPECT_FALSE(clips.loadWav("/nonexistent/fd/audio/x.wav", "x"));
    EXPECT_FALSE(clips.contains("x"));
}

TEST(SoundSynth, StockClipsAreAudibleBoundedAndTheMusicLoopsCleanly) {
    ClipRegistry clips;
    clips.addStockClips(44100);
    EXPECT_EQ(clips.names(), (std::vector<std::string>{"click", "coin", "error", "music"}));
    for (auto& name : clips.names()) {
        // Known before the clip is made, for a silent mixer's timing, and exactly the made length.
        const std::optional<float> known = clips.seconds(name);
        auto clip = clips.find(name);
        ASSERT_TRUE(clip);
        ASSERT_TRUE(known) << name;
        EXPECT_EQ(*known, clip->seconds()) << name;
        EXPECT_EQ(clip->sampleRate, 44100) << name;
        float peak = 0;
        for (float s : clip->samples) {
            // Tested per sample because std::max(peak, NaN) returns peak, and the limits below
            // would miss it.
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 0.9f) << name;
        EXPECT_LT(clip->seconds(), name == "music" ? 12.0f : 1.0f) << name;
    }
    auto music = clips.find("music");
    EXPECT_GE(music->seconds(), 3.0f);
    EXPECT_EQ(music->channels, 2);
    // Joining the end to the start must not click: the jump there is no bigger than a step inside.
    const auto& s = music->samples;
    float largestStep = 0;
    // Samples interleave left and right, so i - 2 is the previous sample of the same channel.
    for (size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
    EXPECT_LE(std::abs(s[0] - s[s.size() - 2]), largestStep);
    EXPECT_LE(std::abs(s[1] - s[s.size() - 1]), largestStep);
    EXPECT_LT(std::abs(s[0] - s[s.size() - 2]), 0.01f);
}

}  // namespace
}  // namespace fd
