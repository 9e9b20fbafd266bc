#include "platform/prefs/prefs_store.h"

#include <ctime>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// The values a file holds, or why it holds none that can be trusted (empty when it is missing).
struct Loaded {
    bool missing = false;
    bool ok = false;
    std::string problem;
    PrefsValues values;
};

Loaded loadFile(const fs::path& path) {
    Loaded loaded;
    const auto read = readWholeFile(path, kMaxPrefsFileBytes);
    if (read.status == FileReadStatus::Missing) {
        loaded.missing = true;
        return loaded;
    }
    if (read.status == FileReadStatus::Unreadable) {
        loaded.problem = read.error;
        return loaded;
    }
    auto decoded = decodePrefsFile(read.bytes);
    if (!decoded.ok) {
        loaded.problem = decoded.error;
        return loaded;
    }
    loaded.ok = true;
    loaded.values = std::move(decoded.values);
    return loaded;
}

std::string valueCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " value" : " values");
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path folder)
    : filePath_(folder / kPrefsFileName),
      lastGoodPath_(folder / kPrefsLastGoodFileName),
      lock_(std::make_unique<FolderLock>(folder)) {
    if (lock_->state() == FolderLock::State::HeldByAnother)
        log::warning("preferences: another copy of the game is using " + folder.string() +
                     "; this one reads its progress but saves nothing");
    else if (lock_->state() == FolderLock::State::Unavailable)
        log::info("preferences: no lock on the folder (" + lock_->error() + ")");
    load();
}

PrefsStore::~PrefsStore() {
    if (unsaved_) flush();
}

std::int32_t PrefsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) {
    if (!isValidPrefsKey(key)) {
        log::error("preferences: a key that is not valid UTF-8 cannot be stored; ignored");
        return;
    }
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = unsaved_ = true;
}

void PrefsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = unsaved_ = true;
}

PrefsSaving PrefsStore::saving() const {
    if (!persistent()) return PrefsSaving::InMemory;
    if (lock_->state() == FolderLock::State::HeldByAnother) return PrefsSaving::InUseElsewhere;
    // A lock file that cannot be made means no file can be made there.
    if (lastWriteFailed_ || lock_->state() == FolderLock::State::Unavailable) return PrefsSaving::Failing;
    return PrefsSaving::Saving;
}

bool PrefsStore::mayWrite() const {
    // Without a lock at all (a file system that has none) the store still writes, as it did before
    // locks: its temporary files are its own either way.
    return lock_ && lock_->state() != FolderLock::State::HeldByAnother;
}

bool PrefsStore::flushIfDirty() {
    if (!dirty_) return true;
    dirty_ = false;
    if (!persistent()) {
        unsaved_ = false;
        return true;
    }
    if (!mayWrite()) return false;
    return write();
}

bool PrefsStore::flush() {
    dirty_ = false;
    if (!unsaved_) return true;
    if (!persistent()) {
        unsaved_ = false;
        return true;
    }
    if (!mayWrite()) return false;
    return write();
}

void PrefsStore::removeLeftoverTemporaryFiles() const {
    // Every writer holds the lock, so a temporary file found by the holder is from a write that was
    // cut off; it never replaced the real file, which is still whole.
    const std::string prefix = temporaryPrefixFor(*filePath_);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(filePath_->parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(entry.path(), ec);
    }
}

void PrefsStore::load() {
    if (lock_->held()) removeLeftoverTemporaryFiles();

    const Loaded main = loadFile(*filePath_);
    if (main.ok) {
        values_ = main.values;
        fileKnownGood_ = true;
        return;
    }
    const Loaded lastGood = loadFile(*lastGoodPath_);
    if (main.missing && !lastGood.ok) return;  // a fresh start (or a last good copy that is no use)

    std::string story = "preferences: " + filePath_->string();
    if (main.missing) {
        story += " is missing";
    } else {
        story += " is unusable (" + main.problem + ")";
        if (!mayWrite()) {
            story += "; left in place, this copy of the game changes no file";
        } else if (auto aside = setAside(*filePath_)) {
            story += "; kept as " + aside->string();
        } else {
            damagedFileInPlace_ = true;
            story += " and cannot be moved aside; left untouched";
        }
    }
    if (lastGood.ok) {
        values_ = lastGood.values;
        story += ", restored " + valueCount(values_.size()) + " from the last good copy " +
                 lastGoodPath_->string();
        log::warning(story);
        // Written back at the next frame's end, so the main file is whole again.
        dirty_ = unsaved_ = true;
        return;
    }
    if (!lastGood.missing) story += "; the last good copy is unusable too (" + lastGood.problem + ")";
    story += ", starting with no saved values";
    if (damagedFileInPlace_)
        log::error(story);
    else
        log::warning(story);
}

std::optional<std::filesystem::path> PrefsStore::setAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".bad-" + utcStamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    return aside;
}

bool PrefsStore::write() {
    // Someone may have removed the unusable file by hand meanwhile; then there is nothing left to keep.
    std::error_code ec;
    if (damagedFileInPlace_ && !fs::exists(fs::symlink_status(*filePath_, ec))) damagedFileInPlace_ = false;
    if (damagedFileInPlace_) {
        if (auto aside = setAside(*filePath_)) {
            damagedFileInPlace_ = false;
            log::warning("preferences: the unusable " + filePath_->string() + " is now kept as " +
                         aside->string());
        } else {
            log::error("preferences: not saved, to keep the unusable file " + filePath_->string() +
                       " in place; values kept in memory");
            lastWriteFailed_ = true;
            return false;
        }
    }
    // The file being replaced was whole when this store last saw it: it becomes the last good copy.
    const auto result = replaceFileAtomically(*filePath_, encodePrefsFile(values_),
                                              fileKnownGood_ ? &*lastGoodPath_ : nullptr);
    if (!result.ok) {
        log::error("preferences: not saved (" + result.error +
                   "); values kept in memory, the next change writes them again");
        lastWriteFailed_ = true;
        return false;
    }
    if (!result.warning.empty()) log::warning("preferences: " + result.warning);
    if (lastWriteFailed_) log::info("preferences: saved again to " + filePath_->string());
    lastWriteFailed_ = false;
    unsaved_ = false;
    fileKnownGood_ = true;
    return true;
}

}  // namespace fd
