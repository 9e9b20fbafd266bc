#include "platform/prefs/prefs_store.h"

#include <ctime>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"

namespace fd {
namespace {

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path folder) : filePath_(std::move(folder) / kPrefsFileName) {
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

bool PrefsStore::flushIfDirty() {
    if (!dirty_) return true;
    dirty_ = false;
    if (!persistent()) {
        unsaved_ = false;
        return true;
    }
    return write();
}

bool PrefsStore::flush() {
    dirty_ = false;
    if (!unsaved_) return true;
    if (!persistent()) {
        unsaved_ = false;
        return true;
    }
    return write();
}

void PrefsStore::load() {
    // A temporary file left by a write that was cut off never replaced the real one, which is still whole.
    std::error_code ignored;
    std::filesystem::remove(temporaryPathFor(*filePath_), ignored);

    const auto read = readWholeFile(*filePath_, kMaxPrefsFileBytes);
    if (read.status == FileReadStatus::Missing) return;
    if (read.status == FileReadStatus::Unreadable) {
        setAside(read.error);
        return;
    }
    auto decoded = decodePrefsFile(read.bytes);
    if (!decoded.ok) {
        setAside(decoded.error);
        return;
    }
    values_ = std::move(decoded.values);
}

bool PrefsStore::setAside(std::string_view reason) {
    const auto& path = *filePath_;
    const std::string base = path.string() + ".bad-" + utcStamp();
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        damagedFileInPlace_ = true;
        log::error("preferences: " + path.string() + " is unusable (" + std::string(reason) +
                   ") and cannot be moved aside (" + ec.message() +
                   "); starting empty and leaving it untouched");
        return false;
    }
    damagedFileInPlace_ = false;
    log::warning("preferences: " + path.string() + " is unusable (" + std::string(reason) + "); kept as " +
                 aside.string() + ", starting with no saved values");
    return true;
}

bool PrefsStore::write() {
    // Someone may have removed the unusable file by hand meanwhile; then there is nothing left to keep.
    std::error_code ec;
    if (damagedFileInPlace_ && !std::filesystem::exists(std::filesystem::symlink_status(*filePath_, ec)))
        damagedFileInPlace_ = false;
    if (damagedFileInPlace_ && !setAside("still unusable")) {
        log::error("preferences: not saved, to keep the unusable file in place; values kept in memory");
        lastWriteFailed_ = true;
        return false;
    }
    const auto result = replaceFileAtomically(*filePath_, encodePrefsFile(values_));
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
    return true;
}

}  // namespace fd
