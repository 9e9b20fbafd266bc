/*
 * Follows a figure from the name of its state to the clips it shows: first by name alone, then
 * with an animator driven through a world frame by frame, and last with no animator at all. After
 * each change figureClips() is asked again for the clip playing, the clip being left, the fade
 * between them and the overlay. Its answers depend on the frames already run, so the steps of the
 * animator test must keep their order.
 */
#include "platform/scene_render/figure_clips.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/assets/model_data.h"
#include "platform/core/world.h"

namespace fd {
namespace {

TEST(FigureClips, AStatePlaysTheClipOfItsNameElseTheClipOfItsPose) {
    const struct {
        const char* state;
        const char* clip;
    } cases[] = {
        {"Idle", "Idle"},      {"walk", "Walk"},       {"back", "Walk"},      {"run", "Run"},
        {"run_fwd", "Run"},    {"Sit", "Sit"},         {"kick", "Kick"},      {"KeeperTake", "KeeperDive"},
        {"Dance2", "Dance2"},  {"Dance4", "Dance1"},   {"Dance5", "Dance2"},  {"Clap", "Clap"},
        {"Talk", "Talk"},      {"jump_start", "Jump"}, {"Chop", "WashHands"}, {"Sleeping", "Lie"},
        {"WaveHello", "Wave"}, {"Pick", "Idle"},       {"", "Idle"},
    };
    for (const auto& c : cases) EXPECT_EQ(clipForState(c.state), c.clip) << c.state;
    EXPECT_FALSE(clipLoops("Kick"));
    EXPECT_FALSE(clipLoops("KeeperDive"));
    EXPECT_TRUE(clipLoops("Walk"));
}

ModelData people() {
    ModelData m;
    // Clips are looked up by these names. Each lasts 1 s, so the idle time of 0.6 s reached below
    // is still inside its clip.
    for (const char* name : {"Idle", "Walk", "Kick", "CarryTray", "WashHands"}) {
        ModelClip clip;
        clip.name = name;
        clip.duration = 1;
        m.clips.push_back(clip);
    }
    return m;
}

TEST(FigureClips, AChangeOfStateFadesFromTheClipLeftWhileItKeepsPlaying) {
    World w;
    w.makeCurrent();
    const ModelData m = people();
    auto* a = w.create("Walker").add<Animator>();
    a->states = {{"Idle", "", 0}, {"walk", "walk", 1.5f}, {"kick", "", 0}};
    a->parameters = {{"walk", false}, {"tray", false}};
    // Half a second of idling: long enough for the fade to read 1, and the 0.5 s to which the next
    // six frames add 0.1 s.
    for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
    FigureClips clips = figureClips(m, a, "", 0);
    EXPECT_EQ(clips.current.clip, m.findClip("Idle"));
    EXPECT_EQ(clips.fade, 1.0f);
    EXPECT_EQ(clips.overlay.clip, -1);

    a->setBool("walk", true);
    for (int i = 0; i < 6; ++i) w.frame(1.0f / 60);  // a tenth of a second
    clips = figureClips(m, a, "", 0);
    EXPECT_EQ(clips.current.clip, m.findClip("Walk"));
    EXPECT_NEAR(clips.current.time, 0.1f, 1e-4f);
    EXPECT_EQ(clips.previous.clip, m.findClip("Idle"));
    EXPECT_NEAR(clips.previous.time, 0.6f, 1e-4f) << "the idle clip goes on from where it was left";
    // The fade is the share of kClipFadeSeconds gone since the change, and it stays at 1 once that
    // time is over.
    EXPECT_NEAR(clips.fade, 0.1f / kClipFadeSeconds, 1e-3f);

    for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
    EXPECT_EQ(figureClips(m, a, "", 0).fade, 1.0f);

    a->setBool("tray", true);
    clips = figureClips(m, a, "", 0);
    EXPECT_EQ(clips.current.clip, m.findClip("Walk"));
    EXPECT_EQ(clips.overlay.clip, m.findClip("CarryTray")) << "the arms carry the tray over the walk";

    a->play("kick");
    EXPECT_FALSE(figureClips(m, a, "", 0).current.loop);
}

TEST(FigureClips, AFigureWithoutAnAnimatorPlaysItsOwnClipOnTheWorldsTime) {
    const ModelData m = people();
    FigureClips clips = figureClips(m, nullptr, "WashHands", 12.5f);
    EXPECT_EQ(clips.current.clip, m.findClip("WashHands"));
    EXPECT_EQ(clips.current.time, 12.5f);
    EXPECT_EQ(figureClips(m, nullptr, "", 3).current.clip, m.findClip("Idle"));
}

}  // namespace
}  // namespace fd
