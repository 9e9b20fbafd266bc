#pragma once
// Whole-file reads and crash-safe whole-file replacement on POSIX file systems.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fd {

struct FileWriteResult {
    bool ok = false;
    // What failed and why, for the log; empty when ok.
    std::string error;
    // Set when the new file is in place but the folder could not be flushed, so the rename may not
    // survive a power cut.
    std::string warning;
};

// Writes a temporary file beside the target, flushes it to disk, renames it over the target and flushes
// the folder, so after a crash the target holds either its old or its new bytes. Creates the folder when
// it is missing. On failure the temporary file is removed and the target is left as it was.
//
// With `keepPreviousAs`, the target's old bytes become that file just before the new ones take the
// target's place (a hard link where the file system has them, a copy elsewhere), so a good old copy
// outlives damage to the new file. Failing to keep it is a warning, not a failed write.
//
// Temporary files are named <target>.tmp-<unique>, made exclusively, so two writers never share one and
// each removes only its own.
FileWriteResult replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                      const std::filesystem::path* keepPreviousAs = nullptr);

// What every temporary file of replaceFileAtomically for the target starts with.
std::string temporaryPrefixFor(const std::filesystem::path& target);

enum class FileReadStatus { Read, Missing, Unreadable };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    std::string error;
};

// A file longer than maxBytes reads as Unreadable without being loaded.
FileReadResult readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = SIZE_MAX);

}  // namespace fd
