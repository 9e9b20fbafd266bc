#pragma once
// One game per data folder: an advisory lock on <folder>/familyday.lock, held for as long as the
// object lives. The lock is the kernel's (flock), so it goes with the process however that ends,
// and a copy started while another holds it learns so at once instead of writing over its saves.
#include <filesystem>
#include <string>

namespace fd {

inline constexpr const char* kLockFileName = "familyday.lock";

class FolderLock {
public:
    enum class State {
        Held,           // this object holds the folder
        HeldByAnother,  // another open of the lock file (another copy of the game) holds it
        Unavailable,    // the lock file cannot be made or locked (see error())
    };

    // Makes the folder when missing, then tries the lock once, without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace fd
