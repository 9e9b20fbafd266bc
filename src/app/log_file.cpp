#include "app/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace fd {

LogFile LogFile::open(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    LogFile file;
    file.path_ = folder / kLogFileName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        file.problem_ = folder.string() + " cannot be made (" + ec.message() + ")";
        return file;
    }
    // Nobody holding the old log means no copy of the game is writing it: it becomes the previous
    // run's. The lock taken to find out is the one this run then holds, shared, on the new file.
    const int old = ::open(file.path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (old >= 0) {
        if (::flock(old, LOCK_EX | LOCK_NB) == 0) {
            fs::path previous = file.path_;
            previous += ".1";
            fs::rename(file.path_, previous, ec);
            file.rotated_ = !ec;
        }
        ::close(old);
    }
    file.fd_ = ::open(file.path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file.fd_ < 0) {
        file.problem_ = file.path_.string() + " cannot be written (" + std::strerror(errno) + ")";
        return file;
    }
    ::flock(file.fd_, LOCK_SH | LOCK_NB);
    log::setFile(file.fd_);
    return file;
}

LogFile::~LogFile() {
    if (fd_ < 0) return;
    if (log::file() == fd_) log::setFile(-1);
    ::close(fd_);
}

LogFile::LogFile(LogFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      problem_(std::move(other.problem_)),
      rotated_(other.rotated_) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
    if (this != &other) {
        this->~LogFile();
        new (this) LogFile(std::move(other));
    }
    return *this;
}

}  // namespace fd
