#include "platform/audio/device_mixer.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/audio/clip_registry.h"
#include "platform/audio/silent_mixer.h"
#include "platform/core/log.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// A steady tone, so what reaches the device can be told from silence at any moment of it.
AudioClip tone(std::string name, float seconds, int rate = 44100) {
    AudioClip clip{std::move(name), rate, 1};
    clip.samples.resize(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.0626f);
    return clip;
}

// SDL picks its audio driver from SDL_AUDIODRIVER when the audio system starts. The dummy driver
// consumes the mix in real time without a sound card, so SDL_mixer runs as it would on a desktop.
class AudioDriver : public ::testing::Test {
protected:
    ClipRegistry clips;

    void SetUp() override {
        log::setEcho(false);
        log::clearRecord();
        clips.addStockClips();
        clips.add(tone("long", 60.0f));
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    std::unique_ptr<DeviceMixer> openOn(const char* driver, DeviceMixerSettings settings = {}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        std::string why;
        auto mixer = DeviceMixer::open(clips, settings, &why);
        if (!mixer) ADD_FAILURE() << "the " << driver << " audio driver did not open: " << why;
        return mixer;
    }

    template <class Done>
    static bool waitFor(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    // The stock music is made on first play, and starts on the device in an update after that.
    static bool reachesDevice(DeviceMixer& mixer, VoiceId voice) {
        return waitFor([&] {
            mixer.update(0.016f);
            return mixer.deviceLevel(voice) > 0;
        });
    }
};

TEST_F(AudioDriver, HeadlessNeverOpensTheAudioSystem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = openMixer(clips, true);
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(mixer->isSilent());
    EXPECT_NE(dynamic_cast<SilentMixer*>(mixer.get()), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    mixer->playMusic("music");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Nor loads SDL_mixer: the program does not link it, and only a device mixer opens it.
    EXPECT_EQ(dlopen(DeviceMixerSettings{}.library.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST_F(AudioDriver, WithoutSdlMixerNoDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* library;
        const char* reason;
    };
    // Missing, and a library that is there but is not SDL_mixer.
    for (const Case& c : {Case{"libno-such-mixer.so.0", "no SDL_mixer library"},
                          Case{"libSDL2-2.0.so.0", "has no Mix_OpenAudioDevice"}}) {
        DeviceMixerSettings settings;
        settings.library = c.library;
        std::string why;
        EXPECT_EQ(DeviceMixer::open(clips, settings, &why), nullptr) << c.library;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio system is left as it was";
    }
    EXPECT_TRUE(openOn("dummy")) << "the real library still opens after a missing one";
}

TEST_F(AudioDriver, NoDeviceFallsBackToSilenceWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto mixer = openMixer(clips, false);
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(mixer->isSilent());
    int lines = 0;
    for (auto& line : log::record()) lines += line.text.starts_with("audio:");
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log::contains("carrying on without sound"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves the audio system as it found it";
    // The game goes on with the silent mixer's timing.
    EXPECT_TRUE(mixer->isPlaying(mixer->playOneShot("click")));
}

TEST_F(AudioDriver, AnOpenAfterAnEarlyStartUsesTheLoadUnderWay) {
    // The window's run starts the load before making its window; the runtime's open follows at
    // once, while the library may still be loading on the other thread.
    DeviceMixer::startLoading();
    DeviceMixer::startLoading();
    auto mixer = openOn("dummy");
    ASSERT_TRUE(mixer);
    EXPECT_NE(dlopen(DeviceMixerSettings{}.library.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    EXPECT_TRUE(mixer->isPlaying(mixer->playOneShot("long")));
}

TEST_F(AudioDriver, OneOutputAtATime) {
    auto first = openOn("dummy");
    ASSERT_TRUE(first);
    std::string why;
    EXPECT_EQ(DeviceMixer::open(clips, {}, &why), nullptr);
    EXPECT_NE(why.find("already open"), std::string::npos) << why;
    EXPECT_TRUE(first->isPlaying(first->playOneShot("long")));
    first.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(openOn("dummy")) << "closing lets the next one open";
}

TEST_F(AudioDriver, EffectsAndMusicPlayInTheirGroups) {
    auto mixer = openOn("dummy", {.bufferFrames = 512});
    ASSERT_TRUE(mixer);
    EXPECT_FALSE(mixer->isSilent());
    EXPECT_EQ(mixer->sampleRate(), 44100);

    VoiceId music = mixer->playMusic("music", 0.5f);
    ASSERT_TRUE(reachesDevice(*mixer, music));
    VoiceId effect = mixer->playOneShot("long", 0.8f);
    VoiceId click = mixer->playOneShot("click", 0.6f);
    ASSERT_TRUE(mixer->isPlaying(music));
    ASSERT_TRUE(mixer->isPlaying(effect));
    // The click is made on a thread of its own when first played, and starts in an update after.
    EXPECT_TRUE(waitFor([&] {
        mixer->update(0.016f);
        return !mixer->isPlaying(click);
    })) << "the 40 ms click never finished: the device is not mixing";
    EXPECT_TRUE(mixer->isPlaying(music)) << "looped";

    // Each group scales its own voices, playing ones included; the master scales all.
    constexpr float kStep = 1.0f / 128;
    struct Case {
        float music, effects, master;
        float musicLevel, effectLevel;
    };
    for (const Case& c : {Case{1, 1, 1, 0.5f, 0.8f}, Case{0.4f, 1, 1, 0.2f, 0.8f},
                          Case{1, 0.5f, 1, 0.5f, 0.4f}, Case{0, 0, 1, 0, 0}, Case{1, 1, 0.5f, 0.25f, 0.4f}}) {
        mixer->setGroupVolumes(c.music, c.effects);
        mixer->setMasterVolume(c.master);
        EXPECT_NEAR(mixer->deviceLevel(music), c.musicLevel, kStep) << c.music << " " << c.effects;
        EXPECT_NEAR(mixer->deviceLevel(effect), c.effectLevel, kStep) << c.music << " " << c.effects;
    }
    mixer->setMasterVolume(1);
    mixer->setGroupVolumes(0.5f, 1);
    VoiceId later = mixer->playOneShot("long", 0.5f);
    EXPECT_NEAR(mixer->deviceLevel(later), 0.5f, kStep) << "a new voice starts at its group's volume";
    mixer->setVolume(music, 0.2f);
    EXPECT_NEAR(mixer->deviceLevel(music), 0.1f, kStep);

    mixer->stop(music);
    EXPECT_FALSE(mixer->isPlaying(music));
    mixer->setVolume(music, 1.0f);
    EXPECT_EQ(mixer->deviceLevel(music), 0.0f) << "a stopped voice's id turns nothing";
    EXPECT_TRUE(mixer->playOneShot("nothing by this name").empty());
    mixer->stopAll();
    EXPECT_FALSE(mixer->isPlaying(effect));
    EXPECT_FALSE(mixer->isPlaying(later));
}

TEST_F(AudioDriver, PauseHoldsTheMusicWhileEffectsGoOn) {
    auto mixer = openOn("dummy", {.bufferFrames = 512});
    ASSERT_TRUE(mixer);
    VoiceId music = mixer->playMusic("music", 0.5f);
    ASSERT_TRUE(reachesDevice(*mixer, music));
    mixer->setMusicPaused(true);
    EXPECT_TRUE(mixer->musicPaused());
    EXPECT_TRUE(mixer->devicePaused(music));
    VoiceId second = mixer->playMusic("long", 0.5f);
    EXPECT_TRUE(mixer->devicePaused(second)) << "music started during a pause waits for the resume";

    VoiceId click = mixer->playOneShot("click");
    EXPECT_FALSE(mixer->devicePaused(click));
    EXPECT_TRUE(waitFor([&] {
        mixer->update(0.016f);
        return !mixer->isPlaying(click);
    })) << "effects play through a pause";
    EXPECT_TRUE(mixer->isPlaying(music)) << "held, not stopped";

    mixer->setMusicPaused(false);
    EXPECT_FALSE(mixer->devicePaused(music));
    EXPECT_FALSE(mixer->devicePaused(second));
    EXPECT_TRUE(mixer->isPlaying(music));
}

TEST_F(AudioDriver, AFullGroupCutsItsOldestVoice) {
    auto mixer = openOn("dummy");
    ASSERT_TRUE(mixer);
    VoiceId music = mixer->playMusic("music");
    std::vector<VoiceId> shots;
    for (int i = 0; i <= DeviceMixer::kOneShotChannels; ++i) shots.push_back(mixer->playOneShot("long"));
    EXPECT_FALSE(mixer->isPlaying(shots.front())) << "the oldest effect gave way";
    EXPECT_EQ(shots.back().index, shots.front().index);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(mixer->isPlaying(shots[i])) << i;
    EXPECT_TRUE(mixer->isPlaying(music)) << "effects never cut the music";

    std::vector<VoiceId> loops{music};
    for (int i = 0; i < DeviceMixer::kLoopChannels; ++i) loops.push_back(mixer->playMusic("long"));
    EXPECT_FALSE(mixer->isPlaying(music));
    for (size_t i = 1; i < loops.size(); ++i) EXPECT_TRUE(mixer->isPlaying(loops[i])) << i;
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(mixer->isPlaying(shots[i])) << i;
}

TEST_F(AudioDriver, MusicStillBeingMadeStartsLaterWithoutHoldingTheFrame) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> made = false;
    clips.addDeferred("slow", 60.0f, [&] {
        // Bounded, so a mixer that waits for the making fails here instead of hanging.
        released.wait_for(std::chrono::seconds(10));
        made = true;
        return tone("slow", 60.0f);
    });
    auto mixer = openOn("dummy");
    ASSERT_TRUE(mixer);
    mixer->setMusicPaused(true);
    VoiceId music = mixer->playMusic("slow", 0.5f);
    EXPECT_FALSE(made) << "play() waited for the clip to be made";
    EXPECT_TRUE(mixer->isPlaying(music));
    mixer->update(0.016f);
    EXPECT_EQ(mixer->deviceLevel(music), 0.0f) << "not on the device before its clip is there";

    release.set_value();
    EXPECT_TRUE(waitFor([&] {
        mixer->update(0.016f);
        return mixer->deviceLevel(music) > 0;
    }));
    EXPECT_NEAR(mixer->deviceLevel(music), 0.5f, 1.0f / 128);
    EXPECT_TRUE(mixer->devicePaused(music)) << "it comes in held by the pause it was asked for in";

    // Stopped while waiting, a voice never starts.
    clips.addDeferred("never", 1.0f, [&] { return tone("never", 1.0f); });
    VoiceId stopped = mixer->playMusic("never");
    mixer->stop(stopped);
    EXPECT_FALSE(mixer->isPlaying(stopped));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mixer->update(0.016f);
    EXPECT_FALSE(mixer->isPlaying(stopped));
}

// SDL's disk driver writes the mix to a file in real time: what the device is handed can be read
// back and told from silence.
class DiskOutput : public AudioDriver {
protected:
    fs::path file;
    static constexpr int kBufferFrames = 512;
    static constexpr size_t kFrameBytes = 2 * sizeof(float);

    void SetUp() override {
        AudioDriver::SetUp();
        file = fs::temp_directory_path() / ("fd_disk_audio_" + std::to_string(getpid()) + ".raw");
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        fs::remove(file, ec);
        AudioDriver::TearDown();
    }

    size_t written() const {
        std::error_code ec;
        auto size = fs::file_size(file, ec);
        return ec ? 0 : static_cast<size_t>(size);
    }

    // The loudest sample of the next quarter second of output made after the call. Output already
    // mixed but not yet in the file is skipped: a few buffers, and the file's own buffering.
    float loudestNext() {
        const size_t from = written() + 8 * kBufferFrames * kFrameBytes;
        const size_t length = 11025 * kFrameBytes;
        if (!waitFor([&] { return written() >= from + length; })) {
            ADD_FAILURE() << "the disk device stopped writing";
            return -1;
        }
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<float> samples(length / sizeof(float));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(length));
        float loudest = 0;
        for (float s : samples) loudest = std::max(loudest, std::abs(s));
        return loudest;
    }
};

TEST_F(DiskOutput, WhatIsHeardFollowsVolumesAndThePause) {
    clips.add(tone("hum", 2.0f));
    auto mixer = openOn("disk", {.bufferFrames = kBufferFrames});
    ASSERT_TRUE(mixer);
    ASSERT_EQ(mixer->channels(), 2);
    EXPECT_EQ(loudestNext(), 0.0f) << "nothing played yet";

    mixer->playMusic("hum", 1.0f);
    EXPECT_GT(loudestNext(), 0.3f);
    mixer->setGroupVolumes(0, 1);
    EXPECT_EQ(loudestNext(), 0.0f) << "the music's volume at zero";
    mixer->setGroupVolumes(1, 1);
    EXPECT_GT(loudestNext(), 0.3f);
    mixer->setMusicPaused(true);
    EXPECT_EQ(loudestNext(), 0.0f) << "paused";

    VoiceId effect = mixer->playOneShot("long", 1.0f);
    EXPECT_GT(loudestNext(), 0.3f) << "an effect during the pause";
    mixer->setGroupVolumes(1, 0);
    EXPECT_EQ(loudestNext(), 0.0f) << "the effects' volume at zero";
    mixer->stop(effect);
    mixer->setMusicPaused(false);
    const float resumed = loudestNext();
    EXPECT_GT(resumed, 0.3f) << "the music goes on after the pause";
    EXPECT_LT(resumed, 0.6f) << "one voice of a half-scale tone";
}

}  // namespace
}  // namespace fd
