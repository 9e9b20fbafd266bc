#include "platform/audio/device_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/clip_registry.h"
#include "platform/audio/silent_mixer.h"
#include "platform/core/log.h"

namespace fd {
namespace {

TEST(OpenMixer, HeadlessIsSilent) {
    ClipRegistry clips;
    auto mixer = openMixer(clips, true);
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(mixer->isSilent());
    EXPECT_NE(dynamic_cast<SilentMixer*>(mixer.get()), nullptr);
}

// SDL's dummy driver consumes audio in real time without a sound card, so the device thread runs
// the mix exactly as it would on a desktop.
TEST(DeviceMixer, DummyDevicePlaysVoicesToTheirEnd) {
    log::setEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ClipRegistry clips;
    clips.addStockClips();
    auto mixer = DeviceMixer::open(clips, {.bufferFrames = 512});
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_FALSE(mixer->isSilent());
    EXPECT_GT(mixer->sampleRate(), 0);

    // The music first: its first play makes its samples, which may take longer than the click lasts.
    VoiceId music = mixer->playMusic("music", 0.5f);
    VoiceId click = mixer->playOneShot("click", 0.6f);
    ASSERT_TRUE(mixer->isPlaying(click));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer->isPlaying(click) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer->isPlaying(click)) << "the 40 ms click never finished: the device is not mixing";
    EXPECT_TRUE(mixer->isPlaying(music));
    mixer->setVolume(music, 0.1f);
    mixer->stop(music);
    EXPECT_FALSE(mixer->isPlaying(music));
    EXPECT_TRUE(mixer->playOneShot("nothing by this name").empty());
}

}  // namespace
}  // namespace fd
