#pragma once
// What the level controller asks of behaviours that sit above it (they drive the controller, so it
// cannot include them): each is a small interface the behaviour carries beside its component base,
// and the controller finds it on the object where the scene puts it (GameObject::get<Interface>()).
// An object without one hands over nothing, as an object without the behaviour always did.
#include <string>

namespace fd {

// The eye-blink on the controller's EyeCutScene object: close the eyes, show `caption` on the
// covered screen for `seconds`, open them again. The controller has just activated its object.
class EyeBlink {
public:
    virtual ~EyeBlink() = default;
    virtual void blink(const std::string& caption, float seconds) = 0;
};

// The per-level camera cutscenes on the controller's own object: switched on and started from
// their first entry.
class LevelCutScenes {
public:
    virtual ~LevelCutScenes() = default;
    virtual void playLevelCutScenes() = 0;
};

// The uniform texture switcher on the controller's References object: the level picks the first
// or the second uniform texture.
class LevelUniform {
public:
    virtual ~LevelUniform() = default;
    virtual void wearUniform(bool first) = 0;
};

}  // namespace fd
