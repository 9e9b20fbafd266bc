/*
 * Checks SilentMixer, which makes no sound but records plays and times its voices from the dt
 * passed to update(). The tests play clips, step that clock by hand and ask what was recorded or
 * is still playing, so results don't depend on real time. They also cover voice ids whose slot has
 * gone to a later voice, and deferred clips, whose declared length is enough for timing until
 * find() asks for the samples.
 */
#include "platform/audio/silent_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/clip_registry.h"
#include "platform/core/log.h"

namespace fd {
namespace {

class SilentMixerTest : public ::testing::Test {
protected:
    ClipRegistry clips;
    void SetUp() override {
        log::setEcho(false);
        log::clearRecord();
        AudioClip half{"half", 100, 1};
        half.samples.assign(50, 0.1f);  // half a second
        clips.add(half);
        clips.addStockClips(8000);
    }
};

TEST_F(SilentMixerTest, RecordsWhatWasPlayedAndWhen) {
    SilentMixer mixer(clips);
    EXPECT_TRUE(mixer.isSilent());
    mixer.playOneShot("click", 0.6f);
    // The clock moves only in update(): plays land at 0, 0.25 and 0.25 + 0.5 = 0.75 seconds, sums
    // that binary floating point holds exactly.
    mixer.update(0.25f);
    mixer.playMusic("music", 0.5f);
    mixer.update(0.5f);
    mixer.play("coin", 3.0f, false);
    mixer.playOneShot("error", std::nanf(""));
    mixer.playOneShot("no such clip");
    mixer.playOneShot("no such clip");

    const auto& r = mixer.record();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].clip, "click");
    EXPECT_FLOAT_EQ(r[0].volume, 0.6f);
    EXPECT_FALSE(r[0].looped);
    EXPECT_DOUBLE_EQ(r[0].time, 0.0);
    EXPECT_EQ(r[1].clip, "music");
    EXPECT_TRUE(r[1].looped);
    EXPECT_DOUBLE_EQ(r[1].time, 0.25);
    EXPECT_EQ(r[2].clip, "coin");
    EXPECT_FLOAT_EQ(r[2].volume, 1.0f) << "volumes are clamped";
    EXPECT_DOUBLE_EQ(r[2].time, 0.75);
    EXPECT_EQ(r[3].volume, 0.0f) << "not a number reads as silence";

    // The unknown clip is logged once, not once per try.
    int warnings = 0;
    for (auto& line : log::record()) warnings += line.text.find("no such clip") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    mixer.clearRecord();
    EXPECT_TRUE(mixer.record().empty());
}

TEST_F(SilentMixerTest, VoicesLastAsLongAsTheirClip) {
    SilentMixer mixer(clips);
    VoiceId shot = mixer.playOneShot("half");
    VoiceId loop = mixer.play("half", 1.0f, true);
    // The clip lasts 0.5 s: at 0.4 the one-shot still plays, at 0.4 + 0.2 = 0.6 it has ended,
    // while the loop has no end.
    mixer.update(0.4f);
    EXPECT_TRUE(mixer.isPlaying(shot));
    mixer.update(0.2f);
    EXPECT_FALSE(mixer.isPlaying(shot));
    EXPECT_TRUE(mixer.isPlaying(loop));
    mixer.update(100.0f);
    EXPECT_TRUE(mixer.isPlaying(loop));
    // A frozen frame (dt 0) or a bad one does not run the clock.
    VoiceId frozen = mixer.playOneShot("half");
    for (int i = 0; i < 10; ++i) mixer.update(0.0f);
    // Counted as a full second, this step would outlast the half-second clip.
    mixer.update(-1.0f);
    EXPECT_TRUE(mixer.isPlaying(frozen));
}

TEST_F(SilentMixerTest, StoppedIdsStayStoppedWhenTheirSlotIsReused) {
    SilentMixer mixer(clips);
    VoiceId music = mixer.playMusic("music", 0.5f);
    mixer.setVolume(music, 0.2f);
    EXPECT_FLOAT_EQ(mixer.volume(music), 0.2f);
    mixer.stop(music);
    EXPECT_FALSE(mixer.isPlaying(music));
    VoiceId next = mixer.playMusic("music", 0.5f);
    // The slot is handed out again, so the rest of the id has to tell the new voice from the
    // stopped one. The calls below with the old id must leave the new voice playing at 0.5.
    EXPECT_EQ(next.index, music.index);
    EXPECT_NE(next, music);
    mixer.stop(music);
    mixer.setVolume(music, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(next));
    EXPECT_FLOAT_EQ(mixer.volume(next), 0.5f);
    EXPECT_TRUE(mixer.playOneShot("missing").empty());
    mixer.playOneShot("click");
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(next));
}

TEST_F(SilentMixerTest, ADeferredClipPlaysForItsLengthWithoutBeingMade) {
    int made = 0;
    clips.addDeferred("long", 2.0f, [&made] {
        ++made;
        AudioClip clip{"long", 100, 1};
        clip.samples.assign(200, 0.1f);
        return clip;
    });
    SilentMixer mixer(clips);
    auto voice = mixer.play("long", 1.0f, false);
    // 1.9 s is short of the declared 2.0 and 2.1 s is past it; the mixer gets this length without
    // running the recipe.
    mixer.update(1.9f);
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.update(0.2f);
    EXPECT_FALSE(mixer.isPlaying(voice));
    mixer.play("music", 1.0f, true);
    EXPECT_EQ(made, 0) << "a silent run never makes the samples";
    // Found for real once, then kept; a clip added under the name replaces the recipe.
    EXPECT_EQ(clips.find("long")->frames(), 200u);
    EXPECT_EQ(clips.find("long")->frames(), 200u);
    EXPECT_EQ(made, 1);
    clips.addDeferred("later", 1.0f, [&made] {
        ++made;
        return AudioClip{"later", 100, 1};
    });
    AudioClip real{"later", 100, 1};
    real.samples.assign(30, 0.2f);
    clips.add(real);
    EXPECT_EQ(clips.find("later")->frames(), 30u);
    // 30 frames at 100 Hz: the length now comes from the added clip, not from the 1.0 given with
    // the recipe.
    EXPECT_EQ(*clips.seconds("later"), 0.3f);
    // Still 1 from the first clip: add() came before any find() of this name, so the second recipe
    // never ran.
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace fd
