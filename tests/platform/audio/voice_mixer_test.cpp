/*
 * Checks the arithmetic of VoiceMixer without an audio device: tests start voices on small
 * synthetic clips, pull buffers through mix() and compare the output sample by sample. Playback
 * moves on by the frames pulled, so the order and size of the mix() calls decide where each voice
 * stands. At the helpers' default rate of 100 Hz on both sides, one output frame uses one clip
 * frame.
 */
#include "platform/audio/detail/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace fd {
namespace {

std::shared_ptr<const AudioClip> constant(float value, size_t frames, int rate = 100, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples.assign(frames * static_cast<size_t>(channels), value);
    return clip;
}

// 0, 1, 2, ... scaled by 1/frames, so each output sample tells which clip frame it came from.
std::shared_ptr<const AudioClip> ramp(size_t frames, int rate = 100) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    for (size_t i = 0; i < frames; ++i)
        clip->samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    return clip;
}

std::vector<float> mix(VoiceMixer& m, int frames, int channels = 1, int rate = 100) {
    // Prefilled with 99, so a frame that mix() skips, or adds to instead of overwriting, shows up
    // in the comparison.
    std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
    m.mix(out.data(), frames, channels, rate);
    return out;
}

TEST(VoiceMixer, OneShotPlaysItsLengthAtItsVolumeThenFrees) {
    VoiceMixer m;
    VoiceId v = m.start(constant(0.5f, 10), 0.5f, false);
    ASSERT_FALSE(v.empty());
    // The buffer outlasts the clip: 10 frames at 0.5 * 0.5 = 0.25, then 6 of silence, and the
    // voice is freed within this one call.
    auto out = mix(m, 16);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.25f) << i;
    for (int i = 10; i < 16; ++i) EXPECT_FLOAT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_EQ(m.playingCount(), 0u);
}

TEST(VoiceMixer, LoopWrapsAcrossBuffersWithoutAGap) {
    VoiceMixer m;
    VoiceId v = m.start(ramp(4), 1.0f, true);
    std::vector<float> all;
    // Nine frames from a 4-frame loop in buffers of three: the wraps fall at outputs 4 and 8, both
    // inside a buffer.
    for (int buffer = 0; buffer < 3; ++buffer)
        for (float s : mix(m, 3)) all.push_back(s);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_FLOAT_EQ(all[i], static_cast<float>(i % 4) / 4.0f) << i;
    EXPECT_TRUE(m.isPlaying(v));
    m.stop(v);
    EXPECT_FALSE(m.isPlaying(v));
    for (float s : mix(m, 4)) EXPECT_EQ(s, 0.0f);
}

// Paused music stays where it stood while one-shots still sound; it goes on from there.
TEST(VoiceMixer, PausedLoopsHoldTheirPlaceWhileOneShotsPlay) {
    VoiceMixer m;
    VoiceId music = m.start(ramp(8), 1.0f, true);
    // Uses up ramp frames 0 to 2, so after the pause the loop must go on at frame 3, which reads
    // 3/8.
    mix(m, 3);
    m.setLoopsPaused(true);
    m.start(constant(0.5f, 2), 1.0f, false);
    const auto paused = mix(m, 4);
    EXPECT_FLOAT_EQ(paused[0], 0.5f);
    EXPECT_FLOAT_EQ(paused[1], 0.5f);
    EXPECT_FLOAT_EQ(paused[2], 0.0f);
    EXPECT_FLOAT_EQ(paused[3], 0.0f);
    EXPECT_TRUE(m.isPlaying(music));
    m.setLoopsPaused(false);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 3.0f / 8.0f);
}

TEST(VoiceMixer, ResamplesAndMapsChannels) {
    struct Case {
        const char* name;
        int clipRate, clipChannels, outRate, outChannels;
        std::vector<float> clip, expected;
    };
    // 50 Hz into 100 Hz steps half a frame, so output 1 is midway between 0.0 and 0.4, and past
    // the last frame 0.8 is held once. 200 Hz steps two frames and reads 0.0 and 0.2. Stereo to
    // mono averages: (0.2 + 0.6) / 2 = 0.4. Each expected list ends in a silent frame to show that
    // the clip stopped.
    Case cases[] = {
        // Half-rate clip: every other output sample falls between two clip samples.
        {"upsampled", 50, 1, 100, 1, {0.0f, 0.4f, 0.8f}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0.0f}},
        {"downsampled", 200, 1, 100, 1, {0.0f, 0.1f, 0.2f, 0.3f}, {0.0f, 0.2f, 0.0f}},
        {"mono to stereo", 100, 1, 100, 2, {0.3f, 0.6f}, {0.3f, 0.3f, 0.6f, 0.6f, 0.0f, 0.0f}},
        {"stereo to mono", 100, 2, 100, 1, {0.2f, 0.6f, -0.2f, 0.0f}, {0.4f, -0.1f, 0.0f}},
        {"stereo keeps sides", 100, 2, 100, 2, {0.2f, -0.6f}, {0.2f, -0.6f, 0.0f, 0.0f}},
    };
    for (auto& c : cases) {
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = c.clipRate;
        clip->channels = c.clipChannels;
        clip->samples = c.clip;
        VoiceMixer m;
        m.start(clip, 1.0f, false);
        int frames = static_cast<int>(c.expected.size()) / c.outChannels;
        auto out = mix(m, frames, c.outChannels, c.outRate);
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << c.name << " @" << i;
    }
}

TEST(VoiceMixer, VoicesSumUnderTheMasterAndClip) {
    VoiceMixer m;
    // Constant loops, so the value read doesn't depend on how far earlier mix() calls have moved.
    VoiceId a = m.start(constant(0.5f, 100), 1.0f, true);
    m.start(constant(0.25f, 100), 1.0f, true);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.75f);
    m.setVolume(a, 0.5f);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.5f);
    m.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.25f);
    m.setMasterVolume(1.0f);
    m.start(constant(0.9f, 100), 1.0f, true);
    // 0.5 * 0.5 + 0.25 + 0.9 = 1.4 before the limit.
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 1.0f) << "clipped, not wrapped";
    m.setVolume(a, 7.0f);  // clamped to 1
    // Brings the sum of 1.65 down to 0.165, under the limit, where a volume of 7 let through would
    // show as 0.465. The master has to be applied before clipping; the other order would give 0.1.
    m.setMasterVolume(0.1f);
    EXPECT_NEAR(mix(m, 1)[0], 0.1f * (0.5f + 0.25f + 0.9f), 1e-6f);
    // A volume that is not a number mutes its voice instead of poisoning the mix.
    m.setVolume(a, std::nanf(""));
    EXPECT_NEAR(mix(m, 1)[0], 0.1f * (0.25f + 0.9f), 1e-6f);
    m.setMasterVolume(std::nanf(""));
    EXPECT_EQ(mix(m, 1)[0], 0.0f);
}

// The player's music volume scales the loops, the effects volume the one-shots.
TEST(VoiceMixer, GroupVolumesScaleMusicAndEffectsApart) {
    VoiceMixer m;
    m.start(constant(0.5f, 100), 1.0f, true);    // music
    m.start(constant(0.25f, 100), 1.0f, false);  // an effect
    m.setGroupVolumes(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.25f + 0.25f);
    m.setGroupVolumes(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.5f);
    m.setMasterVolume(0.5f);
    m.setGroupVolumes(0.5f, 0.5f);
    // Group and master multiply: 0.5 * 0.5 plus 0.25 * 0.5, then halved, is 0.1875.
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.5f * (0.25f + 0.125f));
}

TEST(VoiceMixer, FullMixerCutsTheOldestOneShotAndSparesLoops) {
    VoiceMixer m;
    VoiceId music = m.start(constant(0.0f, 1000), 1.0f, true);
    std::vector<VoiceId> shots;
    // Counts from 1 because the music already holds a voice. The music is also the oldest voice,
    // so age alone would have picked it to be cut.
    for (size_t i = 1; i < VoiceMixer::kMaxVoices; ++i)
        shots.push_back(m.start(constant(0.0f, 1000), 1.0f, false));
    EXPECT_EQ(m.playingCount(), VoiceMixer::kMaxVoices);
    VoiceId extra = m.start(constant(0.0f, 1000), 1.0f, false);
    ASSERT_FALSE(extra.empty());
    EXPECT_TRUE(m.isPlaying(extra));
    EXPECT_TRUE(m.isPlaying(music));
    EXPECT_FALSE(m.isPlaying(shots.front()));
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(m.isPlaying(shots[i]));
    // The cut voice's id names nothing now, though its slot is reused.
    EXPECT_EQ(extra.index, shots.front().index);
    m.setVolume(shots.front(), 0.0f);
    m.stop(shots.front());
    EXPECT_TRUE(m.isPlaying(extra));
}

TEST(VoiceMixer, EmptyClipsDoNotStart) {
    VoiceMixer m;
    EXPECT_TRUE(m.start(nullptr, 1, false).empty());
    EXPECT_TRUE(m.start(constant(0.5f, 0), 1, true).empty());
    // The third argument is the rate: this clip has 4 frames, but at 0 Hz they have no playing
    // time.
    EXPECT_TRUE(m.start(constant(0.5f, 4, 0), 1, true).empty());
}

}  // namespace
}  // namespace fd
