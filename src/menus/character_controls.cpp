#include "menus/character_controls.h"

#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

FD_COMPONENT(CharacterControls);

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

void CharacterControls::started() {
    GM = world().findOne<GameManager>(true);
}

void CharacterControls::SettingPopUp() {
    GM->PopupCanvas->setActive(true);
    GM->Setting->setActive(true);
    GM->GuiOff();
}

void CharacterControls::ControlsChange(int ControlValue) {
    prefs().setInt(kSchemeKey, ControlValue);
    if (ControlValue >= 0 && ControlValue < static_cast<int>(Controls.size())) {
        const auto& scheme = Controls[static_cast<size_t>(ControlValue)].PControl;
        if (!scheme.empty()) scheme.front()->setActive(true);
    }
    GM->ControlNumber = prefs().getInt(kSchemeKey);
    GM->Setting->setActive(false);
    GM->ControlsTutorial->setActive(true);
    GameObject* pictures = GM->ControlsTutorial.get();
    if (!pictures) return;
    for (size_t i = 0; i < kSchemes; ++i)
        if (GameObject* picture = pictures->child(i)) picture->setActive(false);
    if (ControlValue >= 0)
        if (GameObject* chosen = pictures->child(static_cast<size_t>(ControlValue))) chosen->setActive(true);
}

void CharacterControls::ControlsOk() {
    GM->PopupCanvas->setActive(false);
    GM->ControlsTutorial->setActive(false);
    GM->GuiOn();
}

}  // namespace fd
