/*
 * Picks the folders for the player's data, state, settings and cache, and tests whether a folder
 * can be written to. The data, state and settings resolvers share one fallback chain and read
 * variables through the lookup they are given; the cache resolver reads the process environment
 * directly, has no password-database fallback and may return nothing. Resolving a path creates
 * nothing on disk; only the probe at the end does.
 */
#include "platform/prefs/data_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace fd {
namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> homeFromPasswd() {
    // The strings that entry points to live in this buffer, so pw_dir is copied into a std::string
    // before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero return with found still null means the user has no entry, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !entry.pw_dir)
        return std::nullopt;
    return nonEmpty(std::string(entry.pw_dir));
}

}  // namespace

std::optional<std::string> systemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

namespace {

// $VARIABLE/familyday when it is an absolute path (relative ones are ignored, as the XDG rules
// ask), else ~/<underHome>/familyday; with no home at all, a folder here named at the end of
// `homeless` ("data in ./familyday-data").
std::filesystem::path xdgFolder(const char* variable, const std::filesystem::path& underHome,
                                const char* homeless, const EnvironmentLookup& environment) {
    namespace fs = std::filesystem;
    // With XDG_DATA_HOME=/srv/d the result is /srv/d/familyday; with a bare d the value is skipped
    // and the home folder decides.
    if (auto xdg = nonEmpty(environment(variable)); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "familyday";
    auto home = nonEmpty(environment("HOME"));
    if (!home) home = homeFromPasswd();
    if (home) return fs::path(*home) / underHome / "familyday";
    log::warning(std::string("no home folder is known; keeping the game's ") + homeless);
    // filename() keeps what follows the last slash, so "data in ./familyday-data" gives
    // familyday-data under the current directory. The text passed as homeless must therefore end
    // in the folder name.
    return fs::absolute(fs::path(homeless).filename());
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& commandLineValue,
                                     const EnvironmentLookup& environment) {
    namespace fs = std::filesystem;
    // A relative value is fixed against the current directory now, so a later change of directory
    // does not move the result.
    if (auto dir = nonEmpty(commandLineValue)) return fs::absolute(*dir);
    if (auto dir = nonEmpty(environment(kDataDirVariable))) return fs::absolute(*dir);
    return xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", "data in ./familyday-data", environment);
}

std::filesystem::path resolveStateDir(const EnvironmentLookup& environment) {
    return xdgFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state", "log in ./familyday-state",
                     environment);
}

std::filesystem::path resolveConfigDir(const EnvironmentLookup& environment) {
    return xdgFolder("XDG_CONFIG_HOME", ".config", "settings in ./familyday-config", environment);
}

std::optional<std::filesystem::path> defaultCacheFolder() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "familyday";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".cache" / "familyday";
    return std::nullopt;
}

std::string dataFolderProblem(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return "it is not a folder";
    // An error left in ec by status() for a missing folder does not matter: this call sets ec
    // afresh.
    fs::create_directories(folder, ec);
    if (ec) return "it cannot be made (" + ec.message() + ")";
    // mkostemp overwrites the X's in place, so probe then holds the real name that unlink needs.
    std::string probe = (folder / ".familyday-probe-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return std::string("no file can be made in it (") + std::strerror(errno) + ")";
    const char byte = 0;
    std::string why;
    // The flush brings out errors that a buffered write can hide. The message is built before
    // close and unlink, which may change errno.
    if (::write(fd, &byte, 1) != 1 || ::fsync(fd) != 0)
        why = std::string("a file in it cannot be written (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return why;
}

}  // namespace fd
