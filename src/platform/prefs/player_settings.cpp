/*
 * Turns the JSON text of the player's sound and window settings into a PlayerSettings and back,
 * and keeps one such value in step with its file. Text goes through parsePlayerSettings, which
 * lays the usable members over the defaults and ends in inRange; change passes its argument
 * through inRange too, so current_ stays within the limits. The constructor and peek share that
 * reading path, but only the constructor keeps a copy of a bad file and reports it.
 */
#include "platform/prefs/player_settings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"

namespace fd {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Leaves `into` alone when the key is absent or its value has the wrong type, so the default
// already there survives. Only the wrong type adds to `problems`.
template <class T>
void read(const nlohmann::json& object, const char* key, T& into, std::string& problems) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    // An int refuses 1280.0, while a float takes whole numbers too, so a volume written as 1 is
    // accepted.
    const bool fits = std::is_same_v<T, bool>  ? it->is_boolean()
                      : std::is_same_v<T, int> ? it->is_number_integer()
                                               : it->is_number();
    if (!fits) {
        problems +=
            std::string(problems.empty() ? "" : "; ") + key + " has a wrong value (" + it->dump() + ")";
        return;
    }
    into = it->get<T>();
}

}  // namespace

PlayerSettings inRange(PlayerSettings s) {
    const PlayerSettings defaults;
    // std::clamp would hand a NaN straight back, since comparisons with it are false, so
    // non-finite values are caught first: 1.7 becomes 1.0, but infinity becomes the default.
    auto volume = [](float v, float fallback) {
        return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
    };
    s.musicVolume = volume(s.musicVolume, defaults.musicVolume);
    s.effectsVolume = volume(s.effectsVolume, defaults.effectsVolume);
    s.windowWidth = std::clamp(s.windowWidth, 640, 7680);
    s.windowHeight = std::clamp(s.windowHeight, 360, 4320);
    return s;
}

PlayerSettings parsePlayerSettings(std::string_view text, std::string& problems) {
    PlayerSettings s;
    // With false as the last argument, bad JSON (empty text included) gives a discarded value
    // instead of an exception.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems = "it is not a settings object";
        return s;
    }
    read(doc, "musicVolume", s.musicVolume, problems);
    read(doc, "effectsVolume", s.effectsVolume, problems);
    read(doc, "mute", s.mute, problems);
    read(doc, "fullscreen", s.fullscreen, problems);
    read(doc, "windowWidth", s.windowWidth, problems);
    read(doc, "windowHeight", s.windowHeight, problems);
    read(doc, "vsync", s.vsync, problems);
    return inRange(s);
}

std::string playerSettingsText(const PlayerSettings& s) {
    nlohmann::ordered_json doc;
    doc["musicVolume"] = s.musicVolume;
    doc["effectsVolume"] = s.effectsVolume;
    doc["mute"] = s.mute;
    doc["fullscreen"] = s.fullscreen;
    doc["windowWidth"] = s.windowWidth;
    doc["windowHeight"] = s.windowHeight;
    doc["vsync"] = s.vsync;
    return doc.dump(2) + "\n";
}

PlayerSettingsFile::PlayerSettingsFile(const std::filesystem::path& folder)
    : file_(folder / kPlayerSettingsFileName) {
    namespace fs = std::filesystem;
    const FileReadResult read = readWholeFile(*file_, kMaxFileBytes);
    if (read.status == FileReadStatus::Missing) return;
    std::string problems;
    // current_ still holds the defaults on this path; an empty error is worded as a file over
    // kMaxFileBytes.
    if (read.status == FileReadStatus::Unreadable)
        problems = "it cannot be read (" + (read.error.empty() ? "too large" : read.error) + ")";
    else
        current_ = parsePlayerSettings(read.bytes, problems);
    if (problems.empty()) return;
    // Kept for the player to look at: the next change writes the file afresh.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    fs::path aside = *file_;
    aside += ".bad-" + std::to_string(seconds.count());
    std::error_code ec;
    // Copied rather than renamed, so settings.json stays where it is until a change replaces it.
    // The error code keeps a failed copy from throwing; the failure goes into problem_ instead.
    fs::copy_file(*file_, aside, fs::copy_options::overwrite_existing, ec);
    problem_ =
        file_->string() + ": " + problems + "; " +
        (ec ? "it could not be kept aside (" + ec.message() + ")" : "a copy is kept as " + aside.string()) +
        " and the default is used for what it got wrong";
    log::warning("player settings: " + problem_);
}

PlayerSettings PlayerSettingsFile::peek(const std::filesystem::path& folder) {
    const FileReadResult read = readWholeFile(folder / kPlayerSettingsFileName, kMaxFileBytes);
    std::string ignored;
    return read.status == FileReadStatus::Read ? parsePlayerSettings(read.bytes, ignored) : PlayerSettings{};
}

bool PlayerSettingsFile::change(const PlayerSettings& settings) {
    const PlayerSettings next = inRange(settings);
    // Compared after clamping: asking for a width of 100 while 640 is in force, all else equal,
    // writes nothing and leaves revision_ as it is.
    if (next == current_) return true;
    current_ = next;
    // Moves on before the write, so whoever watches the revision applies the new values even when
    // the disk refuses them.
    ++revision_;
    if (!file_) return true;
    const FileWriteResult written = replaceFileAtomically(*file_, playerSettingsText(current_));
    if (!written.ok) {
        log::error("player settings: " + file_->string() + " cannot be written: " + written.error);
        return false;
    }
    if (!written.warning.empty()) log::warning("player settings: " + written.warning);
    return true;
}

}  // namespace fd
