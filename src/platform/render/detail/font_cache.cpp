/*
 * Keeps a pair of font paths in a file headed by a text key, and reuses them only while a freshly
 * built key matches byte for byte. The key comes from environment values and one stat() line per
 * watched path, so checking it parses no configuration. On a match the two paths are read back and
 * tested as font files; otherwise the caller's callback runs and its answer is written under the
 * new key. Nothing is held in memory between calls.
 */
#include "platform/render/detail/font_cache.h"

#include <sys/stat.h>

#include <sstream>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"

namespace fd::detail {
namespace {

namespace fs = std::filesystem;

// First line of the kept file. Changing its number makes files written earlier fail the prefix
// test, which is the way to retire them if the layout changes.
constexpr std::string_view kHeader = "familyday font lookup 1\n";

// The path with what stat() says of it: any change to a file, or a file added to or removed from a
// folder, changes the line.
std::string describe(const fs::path& path) {
    struct stat found {};
    // A missing path still gets a line, ending in " -", so creating it later changes the key too.
    if (::stat(path.c_str(), &found) != 0) return path.string() + " -\n";
    std::ostringstream line;
    // The inode tells apart a file swapped in by rename even when time and size agree, and the
    // nanoseconds tell apart two edits within one second.
    line << path.string() << ' ' << found.st_ino << ' ' << found.st_mtim.tv_sec << '.'
         << found.st_mtim.tv_nsec << ' ' << found.st_size << '\n';
    return line.str();
}

std::optional<FontFiles> readKept(const fs::path& file, const std::string& key) {
    const FileReadResult read = readWholeFile(file);
    if (read.status != FileReadStatus::Read) return std::nullopt;
    const std::string_view bytes = read.bytes;
    const std::string expected = std::string(kHeader) + key;
    // The whole key is compared rather than a hash, so two different states cannot be confused. If
    // the file was kept under a longer key that begins with this one, the leftover lines fail the
    // "regular " test below.
    if (!bytes.starts_with(expected)) return std::nullopt;
    std::istringstream rest(std::string(bytes.substr(expected.size())));
    std::string regular, bold, end;
    // Exactly two lines must follow the key: the third getline has to fail. The newline that ends
    // the bold line does not count as a third line.
    if (!std::getline(rest, regular) || !std::getline(rest, bold) || std::getline(rest, end))
        return std::nullopt;
    if (!regular.starts_with("regular ") || !bold.starts_with("bold ")) return std::nullopt;
    // 8 and 5 are the lengths of "regular " and "bold ", so "bold /a/b.ttf" yields "/a/b.ttf".
    FontFiles files{regular.substr(8), bold.substr(5)};
    if (!usableFontFile(files.regular) || !usableFontFile(files.bold)) return std::nullopt;
    return files;
}

}  // namespace

bool usableFontFile(const fs::path& path) {
    const std::string ext = path.extension().string();
    std::error_code ec;
    // Only these four spellings pass, so ".Ttf" is refused. The error_code overload turns a failed
    // lookup into false instead of an exception.
    return (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF") &&
           fs::is_regular_file(path, ec);
}

std::string fontLookupKey(const EnvironmentLookup& environment) {
    std::string key;
    // An empty variable counts as unset, so both give the same key and the same default folders.
    auto value = [&](const char* name) {
        const std::optional<std::string> set = environment(name);
        return set && !set->empty() ? set : std::nullopt;
    };
    // fontconfig's own settings, the language it prefers fonts for, and where the folders below are.
    for (const char* name :
         {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG",
          "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        key += std::string(name) + "=" + value(name).value_or("") + "\n";
    // Without HOME the paths below stay absolute instead of depending on the working directory.
    const fs::path home = value("HOME").value_or("/nonexistent");
    auto xdg = [&](const char* name, const fs::path& underHome) {
        const std::optional<std::string> set = value(name);
        // A relative XDG value is ignored: XDG_DATA_HOME=share with HOME=/home/user gives
        // /home/user/.local/share.
        return set && fs::path(*set).is_absolute() ? fs::path(*set) : home / underHome;
    };
    const fs::path config = xdg("XDG_CONFIG_HOME", ".config");
    const fs::path data = xdg("XDG_DATA_HOME", fs::path(".local") / "share");
    const fs::path cache = xdg("XDG_CACHE_HOME", ".cache");
    const fs::path system = value("FONTCONFIG_PATH").value_or("/etc/fonts");
    std::vector<fs::path> paths = {system,
                                   system / "fonts.conf",
                                   system / "local.conf",
                                   system / "conf.d",
                                   "/etc/fonts/conf.avail",
                                   "/usr/share/fontconfig/conf.avail",
                                   config / "fontconfig",
                                   config / "fontconfig" / "fonts.conf",
                                   config / "fontconfig" / "conf.d",
                                   home / ".fonts.conf",
                                   home / ".fonts.conf.d",
                                   "/usr/share/fonts",
                                   "/usr/local/share/fonts",
                                   data / "fonts",
                                   home / ".fonts",
                                   "/var/cache/fontconfig",
                                   cache / "fontconfig"};
    if (auto file = value("FONTCONFIG_FILE")) paths.insert(paths.begin(), fs::path(*file));
    for (const fs::path& path : paths) key += describe(path);
    return key;
}

FontFiles rememberedFontFiles(const std::optional<fs::path>& file, const std::string& key,
                              const std::function<FontFiles()>& ask) {
    if (!file) return ask();
    if (auto kept = readKept(*file, key)) {
        log::info("fonts: " + kept->regular + ", " + kept->bold + " (fontconfig's choice, kept from before)");
        return *kept;
    }
    FontFiles files = ask();
    // A name with a line break in it would not read back; it is simply asked for every time.
    if (files.regular.find('\n') != std::string::npos || files.bold.find('\n') != std::string::npos)
        return files;
    // The order and prefixes here must match what readKept expects.
    const std::string bytes =
        std::string(kHeader) + key + "regular " + files.regular + "\nbold " + files.bold + "\n";
    const FileWriteResult written = replaceFileAtomically(*file, bytes);
    if (!written.ok) log::info("fonts: the choice is not kept: " + written.error);
    return files;
}

}  // namespace fd::detail
