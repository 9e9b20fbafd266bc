// The player's settings panel changes the settings, shows them, and the sound follows at once.
#include <gtest/gtest.h>

#include "menus/player_settings_panel.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/runtime.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

// Builds the panel from scene text, presses its buttons by calling the methods directly, and
// compares the child texts and the mixer with the expected settings. Texts are right straight
// after a press, while the mixer is read only after a frame has run. The "./" paths tie each value
// field to a child of the panel.
constexpr const char* kScene = R"({"objects": [
    {"name": "Panel", "components": [{"type": "PlayerSettingsPanel", "MusicValue": "./Music",
        "EffectsValue": "./Effects", "MuteValue": "./Mute", "SizeValue": "./Size"}],
     "children": [
        {"name": "Music", "components": [{"type": "Text"}]},
        {"name": "Effects", "components": [{"type": "Text"}]},
        {"name": "Mute", "components": [{"type": "Text"}]},
        {"name": "Size", "components": [{"type": "Text"}]}]}]})";

// Neither lookup is checked, so the path must lead to an object that has a Text.
std::string textOf(World& w, const char* path) {
    return w.find(path)->get<Text>()->text;
}

TEST(PlayerSettingsPanel, EachPressChangesOneSettingAndTheMixerFollows) {
    Runtime rt;
    World& w = rt.world();
    w.scenes().addText("Settings.json", kScene);
    ASSERT_TRUE(w.loadScene("Settings"));
    rt.frame(1.0f / 60);
    auto& panel = *w.findAll<PlayerSettingsPanel>().front();
    Mixer& mixer = AudioService::of(w).mixer();
    EXPECT_EQ(textOf(w, "/Panel/Music"), "80%");
    EXPECT_FLOAT_EQ(mixer.musicVolume(), 0.8f) << "the settings the run starts with";

    // Each press moves the volume by ten points: three take 80% down to 50%.
    for (int i = 0; i < 3; ++i) panel.MusicDown();
    panel.EffectsDown();
    rt.frame(1.0f / 60);
    EXPECT_EQ(textOf(w, "/Panel/Music"), "50%");
    EXPECT_EQ(textOf(w, "/Panel/Effects"), "90%");
    EXPECT_NEAR(mixer.musicVolume(), 0.5f, 1e-6f);
    EXPECT_NEAR(mixer.effectsVolume(), 0.9f, 1e-6f);
    // Five presses reach 100% from 50%; the other fifteen must change nothing.
    for (int i = 0; i < 20; ++i) panel.MusicUp();
    EXPECT_EQ(textOf(w, "/Panel/Music"), "100%") << "the top is the top";

    panel.Mute();
    rt.frame(1.0f / 60);
    EXPECT_EQ(textOf(w, "/Panel/Mute"), "Sound: off");
    EXPECT_EQ(mixer.musicVolume(), 0.0f);
    EXPECT_EQ(mixer.effectsVolume(), 0.0f);
    panel.Mute();
    rt.frame(1.0f / 60);
    // Full volume, because the presses above had taken the music to 100% before the mute.
    EXPECT_FLOAT_EQ(mixer.musicVolume(), 1.0f) << "unmuted, the volumes are as they were";

    // The window sizes go round, whatever size the window had.
    EXPECT_EQ(textOf(w, "/Panel/Size"), "Window: 1280 x 720");
    // Four presses make a full round: up through the two larger sizes, over to the smallest, and
    // back to the one it began with.
    const char* next[] = {"Window: 1600 x 900", "Window: 1920 x 1080", "Window: 960 x 540",
                          "Window: 1280 x 720"};
    for (const char* expected : next) {
        panel.WindowSize();
        EXPECT_EQ(textOf(w, "/Panel/Size"), expected);
    }
    // The stored setting has to agree with the text, not just the label.
    EXPECT_EQ(rt.playerSettings().current().windowWidth, 1280);
}

}  // namespace
}  // namespace fd
