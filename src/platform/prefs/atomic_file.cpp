#include "platform/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fd {
namespace {

std::string describe(const char* step, const std::filesystem::path& path, int err) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    auto tmp = target;
    tmp += ".tmp";
    return tmp;
}

FileWriteResult replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    FileWriteResult result;
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        result.error = "cannot create folder " + folder.string() + ": " + ec.message();
        return result;
    }

    const auto tmp = temporaryPathFor(target);
    // O_NOFOLLOW: a link planted at the temporary name must not redirect the write elsewhere.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        result.error = describe("cannot create", tmp, errno);
        return result;
    }
    int err = 0;
    const char* failedStep = nullptr;
    const std::filesystem::path* failedPath = &tmp;
    if (!writeAll(fd, bytes, err)) {
        failedStep = "cannot write";
    } else if (::fsync(fd) != 0) {
        failedStep = "cannot flush";
        err = errno;
    }
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "cannot close";
        err = errno;
    }
    if (!failedStep && ::rename(tmp.c_str(), target.c_str()) != 0) {
        failedStep = "cannot rename over";
        failedPath = &target;
        err = errno;
    }
    if (failedStep) {
        ::unlink(tmp.c_str());
        result.error = describe(failedStep, *failedPath, err);
        return result;
    }

    // The rename is only durable once the folder entry itself reaches the disk.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int dirErr = 0;
    if (dirFd < 0) {
        dirErr = errno;
    } else {
        if (::fsync(dirFd) != 0) dirErr = errno;
        ::close(dirFd);
    }
    // EINVAL comes from file systems that cannot sync folders; nothing more can be done there.
    if (dirErr != 0 && dirErr != EINVAL) result.warning = describe("cannot flush folder", folder, dirErr);
    result.ok = true;
    return result;
}

FileReadResult readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: some folder on the way is a plain file, so the file cannot exist either.
        result.status =
            errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        if (result.status == FileReadStatus::Unreadable) result.error = describe("cannot open", path, errno);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileReadStatus::Unreadable;
            result.error = describe("cannot read", path, errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
            result.status = FileReadStatus::Unreadable;
            result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = FileReadStatus::Read;
    return result;
}

}  // namespace fd
