#include "platform/prefs/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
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

std::string temporaryPrefixFor(const std::filesystem::path& target) {
    return target.filename().string() + ".tmp";
}

namespace {

// A new, empty file with a name of its own beside the target, open for writing; -1 with errno set on
// failure. O_EXCL inside mkostemp: a link planted at the name cannot redirect the write.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& made) {
    std::string pattern = (target.parent_path() / (temporaryPrefixFor(target) + "-XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // mkostemp makes the file private; the game's files are as readable as any the player makes.
    ::fchmod(fd, 0644);
    made = pattern;
    return fd;
}

// Puts the target's current bytes at `keep`, through a temporary name so `keep` is always whole.
// Empty when done (or when there is no target to keep), else why not.
std::string keepPrevious(const std::filesystem::path& target, const std::filesystem::path& keep) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    std::filesystem::path linked;
    for (int attempt = 0; attempt < 100 && linked.empty(); ++attempt) {
        // A name of our own: made to reserve it, then replaced by the link.
        std::filesystem::path name;
        const int fd = createTemporary(target, name);
        if (fd < 0) return describe("cannot create", target.parent_path(), errno);
        ::close(fd);
        ::unlink(name.c_str());
        if (::link(target.c_str(), name.c_str()) == 0) {
            linked = name;
        } else if (errno != EEXIST) {
            // No hard links here (some removable-disk file systems): copy the bytes instead.
            const auto old = readWholeFile(target);
            if (old.status != FileReadStatus::Read) return old.error;
            const auto copied = replaceFileAtomically(keep, old.bytes);
            return copied.ok ? std::string() : copied.error;
        }
    }
    if (linked.empty()) return "no free temporary name beside " + target.string();
    if (::rename(linked.c_str(), keep.c_str()) != 0) {
        const int err = errno;
        ::unlink(linked.c_str());
        return describe("cannot rename over", keep, err);
    }
    return {};
}

}  // namespace

FileWriteResult replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                      const std::filesystem::path* keepPreviousAs) {
    FileWriteResult result;
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        result.error = "cannot create folder " + folder.string() + ": " + ec.message();
        return result;
    }

    std::filesystem::path tmp;
    const int fd = createTemporary(folder / target.filename(), tmp);
    if (fd < 0) {
        result.error = describe("cannot create a temporary file in", folder, errno);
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
    if (!failedStep && keepPreviousAs) {
        if (auto why = keepPrevious(target, *keepPreviousAs); !why.empty())
            result.warning = "the previous copy was not kept (" + why + ")";
    }
    if (!failedStep && ::rename(tmp.c_str(), target.c_str()) != 0) {
        failedStep = "cannot rename over";
        failedPath = &target;
        err = errno;
    }
    if (failedStep) {
        ::unlink(tmp.c_str());
        result.error = describe(failedStep, *failedPath, err);
        result.warning.clear();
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
    if (dirErr != 0 && dirErr != EINVAL) {
        const std::string folderWarning = describe("cannot flush folder", folder, dirErr);
        result.warning = result.warning.empty() ? folderWarning : result.warning + "; " + folderWarning;
    }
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
