#pragma once
// The player's settings panel, reachable from the main menu and from the in-game settings popup:
// music and effects volumes in tenths, mute, fullscreen, the window's size, vsync. Every press
// changes the player's settings at once (written, and applied from the next frame); the labels
// show what is in force, also when it changes with the panel up (F11, a window resized by hand).
#include <cstdint>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class PlayerSettingsPanel : public Behaviour {
public:
    // The labels that show each setting.
    ObjectRef MusicValue;
    ObjectRef EffectsValue;
    ObjectRef MuteValue;
    ObjectRef FullscreenValue;
    ObjectRef SizeValue;
    ObjectRef VsyncValue;
    // Made non-interactable while the panel is up (the screen's buttons behind it); may be empty.
    std::vector<ObjectRef> Behind;

    static void describe(Schema<PlayerSettingsPanel>& s);

    void enabled() override;
    // The back key closes the panel. Late, so the screen behind it, which reads the same key in its
    // update, still sees the panel up and leaves the press alone.
    void lateUpdate() override;

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void Mute();
    void Fullscreen();
    void WindowSize();
    void Vsync();

private:
    void show();

    std::uint64_t shown_ = 0;  // the settings' revision the labels show
};

}  // namespace fd
