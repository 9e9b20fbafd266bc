/*
 * Ties each menu behaviour class to the text name it is registered under, in one call for the
 * whole group. The names are plain strings, so renaming a class leaves its registered name as it
 * was until the string is changed too.
 */
#include "menus/menu_types.h"

#include "menus/character_controls.h"
#include "menus/cl_manager.h"
#include "menus/loading_canvas.h"
#include "menus/loading_script.h"
#include "menus/main_menu.h"
#include "menus/mode_selection.h"
#include "menus/music_on.h"
#include "menus/player_settings_panel.h"
#include "platform/core/reflect.h"

namespace fd {

void registerMenuTypes() {
    registerType<MainMenu>("MainMenu");
    registerType<LoadingScript>("LoadingScript");
    registerType<LoadingCanvas>("LoadingCanvas");
    registerType<MusicOn>("MusicOn");
    registerType<CLManager>("CLManager");
    registerType<ModeSelection>("ModeSelection");
    registerType<CharacterControls>("CharacterControls");
    registerType<PlayerSettingsPanel>("PlayerSettingsPanel");
}

}  // namespace fd
