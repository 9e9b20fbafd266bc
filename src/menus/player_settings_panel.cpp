/*
 * Turns button presses into changes of the player's settings and writes the current values into
 * the labels. Each setting button edits a copy of the settings, hands it back whole and redraws
 * all labels through show(). show() also remembers the settings' revision, which lateUpdate()
 * compares every frame to catch changes made elsewhere. Open() and Close() form a pair: one stops
 * interaction with the groups in Behind, the other allows it again.
 */
#include "menus/player_settings_panel.h"

#include <cmath>
#include <string>

#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

// A volume moved a step and kept on the tenths, so ten steps always reach the end.
float stepped(float volume, int steps) {
    // Works in whole tenths, so repeated presses do not pile up float error: 0.7 one step down is
    // round(7 - 1) / 10 = 0.6. A value off the grid lands on it, as 0.34 one step up is round(4.4)
    // / 10 = 0.4.
    return std::round(volume * 10 + static_cast<float>(steps)) / 10;
}

// Rounds to the nearest whole percent; a plain cast would cut a product just under 70 down to 69.
std::string percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

// A label that is unset, or whose object has no Text, is skipped, so a panel may leave labels out.
void say(const ObjectRef& label, const std::string& text) {
    if (GameObject* o = label.get())
        if (auto* t = o->get<Text>()) t->text = text;
}

// The change is made on a copy and passed on whole, so the settings in force are not touched until
// change() receives the finished set.
template <class Change>
void changeSettings(Change change) {
    PlayerSettings s = playerSettings().current();
    change(s);
    playerSettings().change(s);
}

}  // namespace

void PlayerSettingsPanel::describe(Schema<PlayerSettingsPanel>& s) {
    s.field("MusicValue", &PlayerSettingsPanel::MusicValue)
        .field("EffectsValue", &PlayerSettingsPanel::EffectsValue)
        .field("MuteValue", &PlayerSettingsPanel::MuteValue)
        .field("FullscreenValue", &PlayerSettingsPanel::FullscreenValue)
        .field("SizeValue", &PlayerSettingsPanel::SizeValue)
        .field("VsyncValue", &PlayerSettingsPanel::VsyncValue)
        .field("Behind", &PlayerSettingsPanel::Behind)
        .op("Open", &PlayerSettingsPanel::Open)
        .op("Close", &PlayerSettingsPanel::Close)
        .op("MusicDown", &PlayerSettingsPanel::MusicDown)
        .op("MusicUp", &PlayerSettingsPanel::MusicUp)
        .op("EffectsDown", &PlayerSettingsPanel::EffectsDown)
        .op("EffectsUp", &PlayerSettingsPanel::EffectsUp)
        .op("Mute", &PlayerSettingsPanel::Mute)
        .op("Fullscreen", &PlayerSettingsPanel::Fullscreen)
        .op("WindowSize", &PlayerSettingsPanel::WindowSize)
        .op("Vsync", &PlayerSettingsPanel::Vsync);
}

void PlayerSettingsPanel::enabled() {
    show();
}

void PlayerSettingsPanel::lateUpdate() {
    if (input().keyDown(Key::Escape)) Close();
    // Changed behind the panel's back (F11, the window resized by hand): shown as it is.
    if (playerSettings().revision() != shown_) show();
}

void PlayerSettingsPanel::Open() {
    object().setActive(true);
    for (const ObjectRef& behind : Behind)
        if (GameObject* o = behind.get())
            if (auto* group = o->get<CanvasGroup>()) group->interactable = false;
    show();
}

// Makes the groups interactable whatever they were before Open(), as their earlier state is not
// kept.
void PlayerSettingsPanel::Close() {
    for (const ObjectRef& behind : Behind)
        if (GameObject* o = behind.get())
            if (auto* group = o->get<CanvasGroup>()) group->interactable = true;
    object().setActive(false);
}

void PlayerSettingsPanel::MusicDown() {
    changeSettings([](PlayerSettings& s) { s.musicVolume = stepped(s.musicVolume, -1); });
    show();
}

void PlayerSettingsPanel::MusicUp() {
    changeSettings([](PlayerSettings& s) { s.musicVolume = stepped(s.musicVolume, 1); });
    show();
}

void PlayerSettingsPanel::EffectsDown() {
    changeSettings([](PlayerSettings& s) { s.effectsVolume = stepped(s.effectsVolume, -1); });
    show();
}

void PlayerSettingsPanel::EffectsUp() {
    changeSettings([](PlayerSettings& s) { s.effectsVolume = stepped(s.effectsVolume, 1); });
    show();
}

void PlayerSettingsPanel::Mute() {
    changeSettings([](PlayerSettings& s) { s.mute = !s.mute; });
    show();
}

void PlayerSettingsPanel::Fullscreen() {
    changeSettings([](PlayerSettings& s) { s.fullscreen = !s.fullscreen; });
    show();
}

void PlayerSettingsPanel::WindowSize() {
    // The next size up from the one in force, round to the smallest after the largest.
    changeSettings([](PlayerSettings& s) {
        // Takes the first entry that is wider, or as wide and taller, so the list has to run from
        // smallest to largest in that order. Were the entries 1280 x 720 and 1920 x 1080, a window
        // dragged to 1300 x 700 would go to 1920 x 1080.
        for (const auto& size : kWindowSizes)
            if (size[0] > s.windowWidth || (size[0] == s.windowWidth && size[1] > s.windowHeight)) {
                s.windowWidth = size[0];
                s.windowHeight = size[1];
                return;
            }
        s.windowWidth = kWindowSizes[0][0];
        s.windowHeight = kWindowSizes[0][1];
    });
    show();
}

void PlayerSettingsPanel::Vsync() {
    changeSettings([](PlayerSettings& s) { s.vsync = !s.vsync; });
    show();
}

void PlayerSettingsPanel::show() {
    // Stored together with the values it belongs to; without it lateUpdate() would redraw the
    // labels every frame once the two revisions differed.
    shown_ = playerSettings().revision();
    const PlayerSettings& s = playerSettings().current();
    say(MusicValue, percent(s.musicVolume));
    say(EffectsValue, percent(s.effectsVolume));
    say(MuteValue, s.mute ? "Sound: off" : "Sound: on");
    say(FullscreenValue, s.fullscreen ? "Fullscreen: on" : "Fullscreen: off");
    say(SizeValue, "Window: " + std::to_string(s.windowWidth) + " x " + std::to_string(s.windowHeight));
    say(VsyncValue, s.vsync ? "Vsync: on" : "Vsync: off");
}

}  // namespace fd
