/*
 * Checks which sounds reach a world's AudioService, the shared record that sources and button
 * clicks both write to. Each test runs one frame, triggers its sounds and reads them back with
 * takePlayed, which also empties the record.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/button.h"

namespace fd {
namespace {

TEST(AudioSource, MusicPlaysFromTheStartAndStopsWithItsObject) {
    World w;
    auto& svc = AudioService::of(w);
    auto& o = w.create("Music");
    auto* music = o.add<AudioSource>();
    music->clip = "music";
    music->loop = true;
    music->playOnStart = true;
    music->volume = 0.5f;
    w.frame(0.02f);
    auto played = svc.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "music");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_TRUE(played[0].looped);
    EXPECT_TRUE(music->isPlaying());
    // No frame runs between this and the check below, so the sound has to stop as part of the
    // deactivation itself.
    o.setActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST(AudioSource, ButtonClicksAndOneShotsAreRecordedWithTheirVolume) {
    World w;
    auto& svc = AudioService::of(w);
    auto& o = w.create("Ok");
    auto* b = o.add<Button>();
    b->clickSound = "click";
    b->clickVolume = 0.6f;
    auto* src = o.add<AudioSource>();
    w.frame(0.02f);
    EXPECT_TRUE(b->press());
    src->playOneShot("coin", 0.8f);
    auto played = svc.takePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_FLOAT_EQ(played[0].volume, 0.6f);
    EXPECT_EQ(played[1].clip, "coin");
    // The record was emptied just above, so anything found after this could only come from the
    // disabled source.
    src->setEnabled(false);
    src->playOneShot("coin", 1);
    EXPECT_TRUE(svc.takePlayed().empty()) << "a disabled source plays nothing";
}

}  // namespace
}  // namespace fd
