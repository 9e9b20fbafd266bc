#pragma once
// The player's own settings: sound and the window. Kept in
// settings.json in the player's config folder (resolveConfigDir), apart from the saves, and written
// whole at every change.
//
// How to use:
//   PlayerSettingsFile file(resolveConfigDir());        // or PlayerSettingsFile() in memory
//   PlayerSettings s = file.current();
//   s.mute = true;
//   file.change(s);                                     // written at once; revision() moves on
//
// A file that cannot be read or is not a settings object is moved aside (settings.json.bad-<time>)
// and the defaults are used; a setting with a wrong value takes its default and a copy of the file
// is kept the same way. Either way problem() says so, and nothing is lost without a word.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fd {

inline constexpr const char* kPlayerSettingsFileName = "settings.json";

struct PlayerSettings {
    // 0..1, each on top of the other; mute silences both.
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
    bool mute = false;
    bool fullscreen = false;
    // The window's size when it is not fullscreen, in pixels.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool vsync = true;

    bool operator==(const PlayerSettings&) const = default;
};

// Window sizes a player steps through, smallest first.
inline constexpr int kWindowSizes[][2] = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}};

// The settings one text gives over the defaults; `problems` gets one line per wrong setting, or one
// for text that is not a settings object (then the defaults come back whole).
PlayerSettings parsePlayerSettings(std::string_view text, std::string& problems);
std::string playerSettingsText(const PlayerSettings& settings);

class PlayerSettingsFile {
public:
    // Settings in memory only (headless runs, tests).
    PlayerSettingsFile() = default;
    // Reads <folder>/settings.json; a missing file is the defaults, written at the first change.
    explicit PlayerSettingsFile(const std::filesystem::path& folder);
    // What the file says, with nothing logged, moved or kept (a window opening before the run that
    // reads the file for good).
    static PlayerSettings peek(const std::filesystem::path& folder);

    const PlayerSettings& current() const { return current_; }
    // Takes the settings (brought into range) and writes them; false, logged, when the write failed
    // (they stay in force for the run).
    bool change(const PlayerSettings& settings);
    // Moves on with every change, so whoever applies them can tell.
    std::uint64_t revision() const { return revision_; }
    // Empty unless the file was damaged or had wrong values at the start: what happened to it.
    const std::string& problem() const { return problem_; }
    std::optional<std::filesystem::path> filePath() const { return file_; }

private:
    std::optional<std::filesystem::path> file_;
    PlayerSettings current_;
    std::uint64_t revision_ = 0;
    std::string problem_;
};

// The settings brought into range: volumes 0..1 (not-a-number is the default), a window of at
// least 640 x 360 and at most 7680 x 4320.
PlayerSettings inRange(PlayerSettings settings);

}  // namespace fd
