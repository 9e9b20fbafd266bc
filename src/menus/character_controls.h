#pragma once
// The control-scheme settings of the gameplay scene: the player picks one of four on-screen control
// schemes, the choice is stored, the scheme's first object is switched on and its explanation shown
// until the player confirms. The popup does not stop the game: the countdown runs on. Every level
// starts with the stored scheme switched on.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class CharacterControls : public Behaviour {
public:
    static constexpr int kSchemes = 4;

    struct PlayerControls {
        std::vector<ObjectRef> PControl;  // the first is what choosing the scheme switches on
        static void describe(Schema<PlayerControls>& s) { s.field("PControl", &PlayerControls::PControl); }
    };

    std::vector<PlayerControls> Controls;
    Ref<GameManager> GM;

    static void describe(Schema<CharacterControls>& s);

    void SettingPopUp();
    void ControlsChange(int ControlValue);
    void ControlsOk();

    void started() override;

private:
    // Switches on the scheme's first object; a number outside the schemes does nothing.
    void switchOn(int scheme);
    // The controller, looked up now if the popup is used before this object has started.
    GameManager& gm();
};

}  // namespace fd
