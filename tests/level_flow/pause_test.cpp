// What pauses a level besides its pause button: the window losing the focus (unless the settings
// turn that off) and Escape, only while the level is being played; the music holds while paused.
#include <gtest/gtest.h>

#include "level_flow/game_manager.h"
#include "platform/audio/mixer.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/services.h"
#include "platform/sound/audio_source.h"
#include "support/level_fixture.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

class PauseTest : public WorldFixture {
protected:
    // A level past its instructions' OK, with the play interface up and the music playing.
    GameManager& playing() {
        prefs().deleteAll();
        GameManager& gm =
            test_support::buildLevelController(world, 5, test_support::LevelControllerSetup().showPopups());
        gm.Pause = world.create("Pause", gm.PopupCanvas.get(), false);
        gm.PlayModeGUI = {world.create("PlayMode", nullptr, false)};
        gm.object().setActive(true);
        frames(1);
        for (int i = 0; i < 60 * 30 && !gm.OkButton->activeInHierarchy(); ++i) frames(1);
        gm.StartOk();
        frames(1);
        music = AudioService::of(world).play("music", 0.5f, true);
        return gm;
    }
    Mixer& mixer() { return AudioService::of(world).mixer(); }

    VoiceId music;
};

TEST_F(PauseTest, AwayOrEscapePausesWhilePlayingOnly) {
    enum class Ask { Away, Escape };
    struct Case {
        const char* what;
        Ask ask;
        bool pauseWhenAway;
        bool infoUp;  // the information popup is open over the level
        bool pauses;
    };
    const Case cases[] = {
        {"away while playing", Ask::Away, true, false, true},
        {"away with the setting off", Ask::Away, false, false, false},
        {"Escape while playing", Ask::Escape, true, false, true},
        {"Escape with the setting off", Ask::Escape, false, false, true},
        {"away over the information popup", Ask::Away, true, true, false},
        {"Escape over the information popup", Ask::Escape, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        rt.settings().pauseWhenAway = c.pauseWhenAway;
        GameManager& gm = playing();
        if (c.infoUp) gm.LevelInfo();
        const float scaleBefore = world.time().scale;
        if (c.ask == Ask::Away)
            rt.script().leaveWindow();
        else
            rt.script().tapKey(Key::Escape);
        frames(1);
        EXPECT_EQ(gm.Pause->activeInHierarchy(), c.pauses);
        EXPECT_EQ(mixer().musicPaused(), c.pauses);
        if (c.pauses) {
            EXPECT_EQ(world.time().scale, 0.0f);
            EXPECT_FALSE(gm.PlayModeGUI[0]->activeSelf());
        } else {
            EXPECT_EQ(world.time().scale, scaleBefore);
        }
        if (c.pauses) gm.Resume();
    }
    rt.settings().pauseWhenAway = true;
}

TEST_F(PauseTest, ResumeAndLeavingTheSceneLetTheMusicGoOn) {
    GameManager& gm = playing();
    rt.script().leaveWindow();
    frames(1);
    ASSERT_TRUE(mixer().musicPaused());
    // Escape on the pause popup is its back key: the level goes on, the music too.
    frames(1);
    rt.script().tapKey(Key::Escape);
    frames(1);
    EXPECT_FALSE(gm.Pause->activeInHierarchy());
    EXPECT_EQ(world.time().scale, 1.0f);
    EXPECT_FALSE(mixer().musicPaused());
    EXPECT_TRUE(mixer().isPlaying(music));

    // Paused and gone home from the popup: the next scene has its music.
    frames(1);
    rt.script().tapKey(Key::Escape);
    frames(1);
    ASSERT_TRUE(mixer().musicPaused());
    world.scenes().addText("Elsewhere.json", R"({"objects": []})");
    ASSERT_TRUE(world.loadScene("Elsewhere"));
    frames(1);
    EXPECT_FALSE(mixer().musicPaused());
}

}  // namespace
}  // namespace fd
