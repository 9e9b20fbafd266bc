#include "menus/character_controls.h"

#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

namespace {
constexpr const char* kSchemeKey = "C_Num";
}

void CharacterControls::describe(Schema<CharacterControls>& s) {
    s.field("Controls", &CharacterControls::Controls)
        .field("GM", &CharacterControls::GM)
        .op("SettingPopUp", &CharacterControls::SettingPopUp)
        .op("ControlsChange", &CharacterControls::ControlsChange)
        .op("ControlsOk", &CharacterControls::ControlsOk);
}

// A level starts with the scheme chosen last switched on, so a choice holds from level to level
// and from run to run, not only in the level where it was made.
void CharacterControls::started() {
    GM = GameManager::in(world());
    switchOn(prefs().getInt(kSchemeKey));
}

// One scheme at a time: the others' objects go off, or two sticks (or a stick and the levers)
// would show and read the same touches.
void CharacterControls::switchOn(int scheme) {
    if (scheme < 0 || scheme >= static_cast<int>(Controls.size())) return;
    for (size_t i = 0; i < Controls.size(); ++i) {
        const auto& objects = Controls[i].PControl;
        if (objects.empty() || static_cast<int>(i) == scheme) continue;
        if (GameObject* root = objects.front().get()) root->setActive(false);
    }
    const auto& objects = Controls[static_cast<size_t>(scheme)].PControl;
    if (!objects.empty())
        if (GameObject* root = objects.front().get()) root->setActive(true);
}

GameManager& CharacterControls::gm() {
    if (!GM) GM = GameManager::in(world());
    return *GM;
}

void CharacterControls::SettingPopUp() {
    gm().playInterface().openPopup(gm().Setting);
    gm().GuiOff();
}

void CharacterControls::ControlsChange(int ControlValue) {
    prefs().setInt(kSchemeKey, ControlValue);
    switchOn(ControlValue);
    gm().ControlNumber = prefs().getInt(kSchemeKey);
    gm().playInterface().swapPopup(gm().Setting, gm().ControlsTutorial);
    GameObject* pictures = gm().ControlsTutorial.get();
    if (!pictures) return;
    for (size_t i = 0; i < kSchemes; ++i)
        if (GameObject* picture = pictures->child(i)) picture->setActive(false);
    if (ControlValue >= 0)
        if (GameObject* chosen = pictures->child(static_cast<size_t>(ControlValue))) chosen->setActive(true);
}

void CharacterControls::ControlsOk() {
    gm().playInterface().closePopup(gm().ControlsTutorial);
    gm().GuiOn();
}

}  // namespace fd
