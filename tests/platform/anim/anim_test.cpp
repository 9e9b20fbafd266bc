/*
 * Steps a world by fixed frames and checks how Animator and ClipPlayer turn time into state,
 * movement and blending. Animator changes state at once when a parameter is set or play() is
 * called, and moves its object along z in the frames that follow, at the state's own speed.
 * ClipPlayer runs named clips at their own rates. The expected distances and times are frame
 * counts multiplied by those speeds.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {
namespace {

// Each state lists its name, clip and speed along z; Idle does not move. A parameter picks the
// state of the same name, and the order of the list decides when several are set.
Animator* walker(World& w) {
    auto& o = w.create("Walker");
    auto* a = o.add<Animator>();
    a->states = {{"Idle", "", 0}, {"walk", "walk", 1.5f}, {"run", "run", 4.f}};
    a->parameters = {{"walk", false}, {"run", false}};
    a->applyRootMotion = true;
    return a;
}

TEST(Animator, ParametersChooseTheStateAndRootMotionWalksAtItsSpeed) {
    World w;
    auto* a = walker(w);
    w.frame(0.02f);
    EXPECT_EQ(a->currentState(), "Idle");
    a->setBool("walk", true);
    EXPECT_EQ(a->currentState(), "walk");
    for (int i = 0; i < 100; ++i) w.frame(0.02f);  // two seconds
    EXPECT_NEAR(a->object().position().z, 3.0f, 0.05f);
    a->setBool("run", true);
    EXPECT_EQ(a->currentState(), "walk") << "the first state whose parameter is set wins";
    a->setBool("walk", false);
    EXPECT_EQ(a->currentState(), "run");
    a->speed = 0.5f;
    float z = a->object().position().z;
    for (int i = 0; i < 50; ++i) w.frame(0.02f);
    // 50 frames are one second; run moves at 4, halved by the animator's speed, so 2 units.
    EXPECT_NEAR(a->object().position().z - z, 2.0f, 0.05f);
    a->applyRootMotion = false;
    z = a->object().position().z;
    w.frame(0.02f);
    EXPECT_EQ(a->object().position().z, z);
}

TEST(Animator, AStateWithAMotionTimeMovesOnlyThatLongAfterEachEntry) {
    World w;
    auto& o = w.create("Keeper");
    auto* a = o.add<Animator>();
    a->states = {{"Idle", "", 0}, {"Dive", "", 4.f, 0.45f}};
    a->applyRootMotion = true;
    w.frame(0.02f);
    a->play("Dive");
    for (int i = 0; i < 100; ++i) w.frame(0.02f);
    // 22 frames cover 0.44 s, and only half of the 23rd counts: 1.76 + 0.04 = 1.8. Counting that
    // frame whole would give 1.84.
    EXPECT_NEAR(o.position().z, 1.8f, 1e-3f) << "0.45 s at 4 m/s, the end falling inside a frame";
    // Leaving Dive first matters, because playing the state that is already current does not start
    // it again.
    a->play("Idle");
    w.frame(0.02f);
    a->play("Dive");
    for (int i = 0; i < 100; ++i) w.frame(0.02f);
    EXPECT_NEAR(o.position().z, 3.6f, 1e-3f) << "entering again moves again";
    a->settle();
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST(Animator, RemembersTheStateItLeftAndHowLongItHadRun) {
    World w;
    auto* a = walker(w);
    w.frame(0.02f);
    EXPECT_EQ(a->previousState(), "");
    for (int i = 0; i < 49; ++i) w.frame(0.02f);
    a->setBool("walk", true);
    EXPECT_EQ(a->previousState(), "Idle");
    // The first frame counts as well: 50 frames of 0.02 make the one second.
    EXPECT_NEAR(a->previousStateTime(), 1.0f, 1e-3f);
    EXPECT_EQ(a->stateTime(), 0.0f);
    w.frame(0.02f);
    a->play("walk");
    EXPECT_EQ(a->previousState(), "Idle") << "playing the current state again leaves nothing";
    EXPECT_NEAR(a->stateTime(), 0.02f, 1e-5f);
}

TEST(Animator, UnknownNamesAreIgnoredAndLoggedOnce) {
    World w;
    auto* a = walker(w);
    w.frame(0.02f);
    // Cleared after the first frame, so the count below covers only the calls that follow.
    log::clearRecord();
    a->play("dance");
    a->play("dance");
    a->setBool("fly", true);
    EXPECT_EQ(a->currentState(), "Idle");
    int lines = 0;
    for (auto& l : log::record()) lines += l.text.find("dance") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log::contains("fly"));
}

TEST(ClipPlayer, PlaysAClipToItsEndAtItsOwnSpeed) {
    World w;
    auto* p = w.create("Door").add<ClipPlayer>();
    p->clips = {{"open", 1.0f, 2.0f, false}, {"idle", 1.0f, 1.0f, true}};
    w.frame(0.02f);
    p->play("open");
    // That is 0.8 of a clip 1.0 long; ten more frames bring it to 1.2, past the end, and it stops
    // because it does not loop.
    for (int i = 0; i < 20; ++i) w.frame(0.02f);  // 0.4 s at speed 2
    EXPECT_TRUE(p->isPlaying("open"));
    for (int i = 0; i < 10; ++i) w.frame(0.02f);
    EXPECT_FALSE(p->isPlaying());
    p->crossFade("idle", 0.5f);
    w.frame(0.1f);
    // 0.1 s of a 0.5 s fade is a fifth of the way.
    EXPECT_NEAR(p->blend(), 0.2f, 1e-3f);
    EXPECT_TRUE(p->isPlaying("idle"));
}

}  // namespace
}  // namespace fd
