#pragma once
// The integer preferences store: everything the game keeps between runs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file.h"

namespace fd {

inline constexpr const char* kPrefsFileName = "prefs.json";

class PrefsStore : public Prefs {
public:
    // Kept in memory only; nothing reaches the disk. For tests and tools.
    PrefsStore() = default;
    // Loads <folder>/prefs.json. A missing file is a fresh start; a damaged or unreadable one is renamed
    // to prefs.json.bad-<UTC time> with a warning, and the store starts empty.
    explicit PrefsStore(std::filesystem::path folder);
    // Writes what the last frames left unwritten, as the game's exit does.
    ~PrefsStore() override;

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void deleteAll() override;

    // Called by the runtime at the end of every frame: writes the whole store when a value changed since
    // the last write attempt. Returns false only when a write was tried and failed; the values stay in
    // memory and the next change tries again.
    bool flushIfDirty();
    // Writes the whole store unless the file already holds it, for the exit. Returns false on failure.
    bool flush();

    // Whether the memory holds values the file does not (a change not yet flushed, or a failed write).
    bool unsaved() const { return unsaved_; }
    bool persistent() const { return filePath_.has_value(); }
    // Empty for a store kept in memory only.
    std::optional<std::filesystem::path> filePath() const { return filePath_; }
    const PrefsValues& values() const { return values_; }

private:
    void load();
    bool setAside(std::string_view reason);
    bool write();

    std::optional<std::filesystem::path> filePath_;
    PrefsValues values_;
    bool dirty_ = false;
    bool unsaved_ = false;
    // A damaged file that could not be renamed yet; it must not be written over.
    bool damagedFileInPlace_ = false;
    bool lastWriteFailed_ = false;
};

}  // namespace fd
