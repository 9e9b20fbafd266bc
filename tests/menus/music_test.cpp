// The menu music is one object for the whole run: re-entering a menu scene neither doubles nor
// restarts the track.
#include <gtest/gtest.h>

#include "menus/music_on.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/runtime.h"
#include "platform/sound/audio_source.h"

namespace fd {
namespace {

// Walks five scene loads in a row, four of them menus that each carry their own "Music" object,
// and checks after each that one MusicOn is left and its source plays. Starts are then counted
// from the audio service's record of played clips.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Music", "components": [
        {"type": "MusicOn"},
        {"type": "AudioSource", "clip": "music", "loop": true, "playOnStart": true}]},
    {"name": "Panel"}]})";

TEST(MusicOn, OneTrackPlaysOnThroughEveryScene) {
    // The instance is static and outlives a world, so one left by an earlier test must not count
    // here.
    MusicOn::instance = {};
    Runtime rt;
    World& w = rt.world();
    w.scenes().addText("Menu.json", kMenu);
    w.scenes().addText("Shop.json", kMenu);
    w.scenes().addText("Level.json", R"({"objects": [{"name": "Ground"}]})");
    auto& sounds = AudioService::of(w);
    for (const char* scene : {"Menu", "Shop", "Level", "Menu", "Menu"}) {
        ASSERT_TRUE(w.loadScene(scene));
        for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
        EXPECT_EQ(w.findAll<MusicOn>(true).size(), 1u) << scene;
        ASSERT_NE(MusicOn::Instance(), nullptr);
        EXPECT_TRUE(MusicOn::Instance()->object().get<AudioSource>()->isPlaying()) << scene;
    }
    int started = 0;
    for (const auto& s : sounds.played())
        if (s.clip == "music") ++started;
    // Four menu loads with playOnStart, yet one start in total.
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace fd
