/*
 * Takes an exclusive flock on a file in the folder during construction and gives it up in the
 * destructor. The descriptor stays open only while the lock is held, and the lock file itself is
 * left on disk.
 */
#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fd {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error_ = "cannot create folder " + folder.string() + ": " + ec.message();
        return;
    }
    const auto path = folder / kLockFileName;
    // Close-on-exec keeps a started program from inheriting the descriptor, which would hold the
    // lock after this object is gone.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        error_ = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldByAnother;
    } else {
        error_ = "cannot lock " + path.string() + ": " + std::strerror(errno);
    }
    // state_ is still Unavailable here unless a branch above changed it.
    if (state_ != State::Held) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock() {
    // Closing the last descriptor of the open file releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace fd
