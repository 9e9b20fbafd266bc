#pragma once
// Where the game's own files (scenes, settings, sprites) are read from.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/data_dir.h"

namespace fd {

inline constexpr const char* kAssetsVariable = "FAMILYDAY_ASSETS";

// In order of precedence: the --assets value, $FAMILYDAY_ASSETS, the installed copy at
// PROGRAM_FOLDER/../share/familyday (when it holds scenes), then the source tree the program was
// built from. Empty values count as unset.
std::filesystem::path resolveAssetsDir(const std::optional<std::string>& commandLineValue,
                                       const std::filesystem::path& programFile,
                                       const EnvironmentLookup& environment = systemEnvironment);

// The running program's own file (empty when the system does not say).
std::filesystem::path runningProgramFile();

// The folders of walkable areas baked when the game was built, read before any area is baked:
// walkable/ in the assets folder (where `cmake --install` puts them) and, when the assets are the
// source tree's own, the folder the build bakes them into.
std::vector<std::filesystem::path> shippedWalkableFolders(const std::filesystem::path& assetsDir);

// Empty when the folder can be the game's assets (it holds a scenes folder), else why not.
std::string assetsFolderProblem(const std::filesystem::path& folder);

}  // namespace fd
