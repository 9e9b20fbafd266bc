#pragma once
// Where the player's own files (preferences, settings overrides) live.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace fd {

// Looks an environment variable up; empty when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

std::optional<std::string> systemEnvironment(const char* name);

inline constexpr const char* kDataDirVariable = "FAMILYDAY_DATA_DIR";

// In order of precedence: the --data-dir value, $FAMILYDAY_DATA_DIR, $XDG_DATA_HOME/familyday,
// ~/.local/share/familyday. Empty values count as unset, and a relative $XDG_DATA_HOME is ignored as
// the XDG rules ask. The folder is not created here; the first write creates it.
std::filesystem::path resolveDataDir(const std::optional<std::string>& commandLineValue,
                                     const EnvironmentLookup& environment = systemEnvironment);

// Where the log of the last two runs and crash reports go: $XDG_STATE_HOME/familyday, else
// ~/.local/state/familyday.
std::filesystem::path resolveStateDir(const EnvironmentLookup& environment = systemEnvironment);
// Where the player's settings (volumes, window) live: $XDG_CONFIG_HOME/familyday, else
// ~/.config/familyday.
std::filesystem::path resolveConfigDir(const EnvironmentLookup& environment = systemEnvironment);

// The game's cache (the walkable areas, the fonts chosen): $XDG_CACHE_HOME/familyday when it is an
// absolute path, else $HOME/.cache/familyday; nothing when neither is known.
std::optional<std::filesystem::path> defaultCacheFolder();

// Empty when the folder can hold the game's files (it is made when missing, and a probe file is
// written, flushed and removed), else why not: it is a plain file, it cannot be made, it is read-only
// or full.
std::string dataFolderProblem(const std::filesystem::path& folder);

}  // namespace fd
