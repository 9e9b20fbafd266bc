#pragma once
// What game code asks of the run it is part of. Each works with no Runtime too (unit tests that
// build a bare World): then input reads as nothing held, preferences live in memory for the
// process, and the settings are the defaults.
#include <string>
#include <string_view>

#include "platform/input/input.h"
#include "platform/prefs/player_settings.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/settings.h"

namespace fd {

Input& input();
PrefsStore& prefs();
const Settings& settings();
// The player's sound and window settings; a change is applied from the next frame.
PlayerSettingsFile& playerSettings();
// Asks the front end to end the run after this frame.
void quitGame();

}  // namespace fd
