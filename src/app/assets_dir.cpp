/*
 * Finds the assets folder and the folders that go with it, and says what is wrong with a folder
 * that cannot serve. The file system queries take an error_code, so a path that is missing or
 * cannot be read counts as a no instead of throwing.
 */
#include "app/assets_dir.h"

namespace fd {

std::filesystem::path resolveAssetsDir(const std::optional<std::string>& commandLineValue,
                                       const std::filesystem::path& programFile,
                                       const EnvironmentLookup& environment) {
    // A folder asked for by name is returned unchecked, even if it does not exist;
    // assetsFolderProblem can tell.
    if (commandLineValue && !commandLineValue->empty()) return *commandLineValue;
    if (auto fromEnvironment = environment(kAssetsVariable); fromEnvironment && !fromEnvironment->empty())
        return *fromEnvironment;
    if (!programFile.empty()) {
        // For example, /opt/game/bin/familyday gives /opt/game/share/familyday.
        const auto installed = programFile.parent_path().parent_path() / "share" / "familyday";
        std::error_code ec;
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    }
    return std::filesystem::path(FD_SOURCE_DIR) / "assets";
}

std::vector<std::filesystem::path> shippedWalkableFolders(const std::filesystem::path& assetsDir) {
    std::vector<std::filesystem::path> folders{assetsDir / "walkable"};
    std::error_code ec;
    // Compares the folders themselves, not their spelling, so a relative path or a symlink to the
    // source assets matches too.
    if (std::filesystem::equivalent(assetsDir, std::filesystem::path(FD_SOURCE_DIR) / "assets", ec))
        folders.emplace_back(FD_WALKABLE_BUILD_DIR);
    return folders;
}

std::filesystem::path runningProgramFile() {
    std::error_code ec;
    auto file = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : file;
}

std::string assetsFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return "there is no such folder";
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
    if (!std::filesystem::is_directory(folder / "scenes", ec)) return "it has no scenes folder";
    return {};
}

}  // namespace fd
