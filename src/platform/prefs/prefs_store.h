#pragma once
// The integer preferences store: everything the game keeps between runs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/folder_lock.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file.h"

namespace fd {

inline constexpr const char* kPrefsFileName = "prefs.json";
// The file as it was before the last replace: what a damaged or missing prefs.json is restored from.
inline constexpr const char* kPrefsLastGoodFileName = "prefs.json.bak";

// Whether what the game stores reaches the disk.
enum class PrefsSaving {
    InMemory,        // a store without a folder
    Saving,          // every change is written
    InUseElsewhere,  // another copy of the game holds the folder; this one never writes
    Failing,         // the last write failed, or the folder cannot hold files at all
};

class PrefsStore : public Prefs {
public:
    // Kept in memory only; nothing reaches the disk. For tests and tools.
    PrefsStore() = default;
    // Takes the folder's lock (see FolderLock) and loads <folder>/prefs.json. A damaged or unreadable
    // file is renamed to prefs.json.bad-<UTC time>; a damaged or missing one is restored from the last
    // good copy, prefs.json.bak, when that is whole (a warning says which), else the store starts
    // empty. A store whose folder another copy of the game holds reads the same way but never
    // changes a file: no writes, no renames, no clean-up.
    explicit PrefsStore(std::filesystem::path folder);
    // Writes what the last frames left unwritten, as the game's exit does.
    ~PrefsStore() override;

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void deleteAll() override;

    // Called by the runtime at the end of every frame: writes the whole store when a value changed since
    // the last write attempt. Returns false when a change stays unsaved: a write was tried and failed
    // (the values stay in memory and the next change tries again), or another copy holds the folder.
    bool flushIfDirty();
    // Writes the whole store unless the file already holds it, for the exit. Returns false on failure.
    bool flush();

    // Whether the memory holds values the file does not (a change not yet flushed, or a failed write).
    bool unsaved() const { return unsaved_; }
    bool persistent() const { return filePath_.has_value(); }
    PrefsSaving saving() const;
    // Empty for a store kept in memory only.
    std::optional<std::filesystem::path> filePath() const { return filePath_; }
    const PrefsValues& values() const { return values_; }

private:
    void load();
    void removeLeftoverTemporaryFiles() const;
    // Moves an unusable file out of the way; the name it got, or nothing when it could not be moved.
    std::optional<std::filesystem::path> setAside(const std::filesystem::path& file);
    bool write();
    bool mayWrite() const;

    std::optional<std::filesystem::path> filePath_;
    std::optional<std::filesystem::path> lastGoodPath_;
    std::unique_ptr<FolderLock> lock_;
    // prefs.json holds what this store read or wrote, so it may become the last good copy.
    bool fileKnownGood_ = false;
    PrefsValues values_;
    bool dirty_ = false;
    bool unsaved_ = false;
    // A damaged file that could not be renamed yet; it must not be written over.
    bool damagedFileInPlace_ = false;
    bool lastWriteFailed_ = false;
};

}  // namespace fd
