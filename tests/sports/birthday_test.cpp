// Level 14's celebration on the real gameplay scene: its timeline, the music it stops and when the
// music comes back (the level's end, the celebration cut short), and a run with no music at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "menus/music_on.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/text.h"
#include "sports/birthday.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

const std::string kZone = "/Levels/Level_14";

class BirthdayTest : public WorldFixture {
protected:
    // Level 14 past its instructions, coming from the main menu (and its music) or not.
    void start(bool fromTheMenu) {
        rt.freshPreferences();
        if (fromTheMenu) {
            ASSERT_TRUE(world.loadScene("MainMenu")) << world.lastSceneError();
            frames(2);
            ASSERT_NE(MusicOn::Instance(), nullptr);
        }
        rt.prefs().setInt(keys::kLevel, 14);
        ASSERT_TRUE(world.loadScene("Day_Scene")) << world.lastSceneError();
        frames(1);
        gm = GameManager::in(world);
        ASSERT_NE(gm, nullptr);
        gm->StartOk();
        frames(2);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : nullObject();
    }
    bool on(const std::string& path) { return at(path).activeInHierarchy(); }
    AudioSource* music() {
        MusicOn* m = MusicOn::Instance();
        return m ? m->object().get<AudioSource>() : nullptr;
    }
    // Switched on, as the cake put down on the table does.
    Birthday& celebrate() {
        at(kZone + "/Celebration").setActive(true);
        frames(1);
        Birthday* b = at(kZone + "/Celebration").get<Birthday>();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    double now() { return world.time().time; }

    GameManager* gm = nullptr;
};

TEST_F(BirthdayTest, BlinkThenTheFestiveShotWithTheFamilyClappingThenTheLevelsEnd) {
    start(true);
    const double t0 = now();
    celebrate();
    double blink = -1, shot = -1, end = -1;
    std::string caption;
    while (now() - t0 < 18) {
        frames(1);
        const double t = now() - t0;
        if (blink < 0 && on("/Interface/EyeCutScene")) blink = t;
        if (on("/Interface/EyeCutScene/Statement"))
            caption = at("/Interface/EyeCutScene/Statement").get<Text>()->text;
        if (shot < 0 && on(kZone + "/FestiveCamera")) {
            shot = t;
            EXPECT_FALSE(on("/MainCamera"));
            EXPECT_FALSE(on("/Interface/Controls"));
            for (const char* member : {"/Family/Father", "/Family/Mother", "/Family/Son", "/Family/Daughter"})
                EXPECT_EQ(at(member).get<Animator>()->currentState(), "Clap") << member;
        }
        if (end < 0 && gm->levelEnded()) end = t;
    }
    const double slack = 3.0 / 60;
    EXPECT_NEAR(blink, Birthday::kBeforeBlink, slack);
    EXPECT_EQ(caption, "Its Celebration Time");
    EXPECT_NEAR(shot, Birthday::kBeforeBlink + Birthday::kBlink, slack);
    EXPECT_NEAR(end, Birthday::kBeforeBlink + Birthday::kBlink + Birthday::kFestiveShot, slack);
    EXPECT_TRUE(on("/Popups/WinEnd"));
}

TEST_F(BirthdayTest, TheMusicTheShotStoppedComesBackWhenTheLevelEndsOrTheShotIsCutShort) {
    struct Case {
        const char* what;
        bool musicOffBefore;           // switched off by something else first
        std::function<void()> during;  // 2 s into the festive shot
        bool musicAfter;               // 1 s after that, and at the end
    };
    const Case cases[] = {
        {"the celebration runs to the level's end", false, nullptr, false},
        {"its object is switched off", false, [this] { at(kZone + "/Celebration").setActive(false); }, true},
        {"the countdown ends the level", false, [this] { gm->timer = 0.01f; }, true},
        {"the music was off already", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(true);
        ASSERT_NE(music(), nullptr);
        if (c.musicOffBefore) music()->setEnabled(false);
        Birthday& birthday = celebrate();
        ASSERT_TRUE(runUntil([&] { return on(kZone + "/FestiveCamera"); }, 6));
        EXPECT_FALSE(music()->isEnabled());
        EXPECT_EQ(birthday.musicStopped(), !c.musicOffBefore);
        run(2);
        if (c.during) c.during();
        run(1);
        EXPECT_EQ(music()->isEnabled(), c.musicAfter);
        run(10);
        // Whatever happened, the music is as it was before the celebration once the level is over,
        // and it plays again when it was stopped by it.
        EXPECT_EQ(music()->isEnabled(), !c.musicOffBefore);
        EXPECT_EQ(music()->isPlaying(), !c.musicOffBefore);
    }
}

TEST_F(BirthdayTest, WithoutAnyMusicTheWholeCelebrationRuns) {
    start(false);
    ASSERT_EQ(MusicOn::Instance(), nullptr);
    celebrate();
    ASSERT_TRUE(runUntil([&] { return on(kZone + "/FestiveCamera"); }, 6));
    EXPECT_TRUE(runUntil([&] { return gm->levelEnded(); }, Birthday::kFestiveShot + 0.2f));
    EXPECT_TRUE(runUntil([&] { return on("/Popups/WinEnd"); }, 3));
}

}  // namespace
}  // namespace fd
