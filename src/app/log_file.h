#pragma once
// The player's log: every log line of a window run goes to familyday.log in the state folder
// (resolveStateDir), the previous run's kept as familyday.log.1.
//
// How to use: keep the LogFile for the run; the log writes to it until it goes.
//   LogFile logFile = LogFile::open(resolveStateDir());
//
// A second copy of the game running at the same time appends to the same file instead of turning
// the first copy's log into the old one: each copy holds a shared lock on the file while it
// writes, and the file is only moved aside when no one holds it.
#include <filesystem>
#include <string>

namespace fd {

inline constexpr const char* kLogFileName = "familyday.log";

class LogFile {
public:
    // Makes the folder when missing. On failure the log stays on standard error only, and `problem()`
    // says why.
    static LogFile open(const std::filesystem::path& folder);

    LogFile() = default;
    ~LogFile();
    LogFile(LogFile&& other) noexcept;
    LogFile& operator=(LogFile&& other) noexcept;

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    // The earlier log was moved to familyday.log.1 (no other copy was writing it).
    bool rotated() const { return rotated_; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
    std::string problem_;
    bool rotated_ = false;
};

}  // namespace fd
