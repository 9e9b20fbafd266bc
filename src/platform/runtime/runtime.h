#pragma once
// One run of the game: the world with every platform service plugged in, the preferences store, the
// settings and the input sources. Front ends (window, headless, screenshot) make one and drive its
// frames; game code reaches its parts through services.h.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/model_library.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/prefs/player_settings.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/settings.h"

namespace fd {

class ScrollbarAxes;

struct RuntimeOptions {
    std::filesystem::path assetsDir = FD_SOURCE_DIR "/assets";
    // Where the preferences and the player's settings live; no folder keeps preferences in memory.
    std::optional<std::filesystem::path> dataDir;
    // Where the player's settings live (resolveConfigDir); none keeps them in memory.
    std::optional<std::filesystem::path> configDir;
    uint64_t seed = 1;
    bool headless = true;
    // Runs that draw read a scene's models with it; the others only when asked for their data.
    ModelReading modelReading = ModelReading::WhenAsked;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    World& world() { return *world_; }
    Input& input() { return input_; }
    ScriptedInput& script() { return script_; }
    PrefsStore& prefs() { return *prefs_; }
    Settings& settings() { return settings_; }
    PlayerSettingsFile& playerSettings() { return playerSettings_; }
    const RuntimeOptions& options() const { return options_; }
    // Empty unless the settings files had a mistake (the defaults are used then).
    const std::string& settingsError() const { return settingsError_; }

    // Drops every stored value and starts from an empty store in the same place (tests, `data fresh`).
    void freshPreferences();
    void frame(float dt) { world_->frame(dt); }

private:
    RuntimeOptions options_;
    Input input_;
    ScriptedInput script_;
    std::unique_ptr<PrefsStore> prefs_;
    Settings settings_;
    PlayerSettingsFile playerSettings_;
    std::string settingsError_;
    std::unique_ptr<World> world_;
    ScrollbarAxes* levers_ = nullptr;  // a service of world_, and one of the input's sources
    Runtime* previous_ = nullptr;
};

}  // namespace fd
