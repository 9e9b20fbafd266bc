/*
 * Sends a log line to up to three places in turn: standard error while echo is on, the file
 * descriptor if one is set, and an in-memory record. info(), warning() and error() all go through
 * write(). The record, the echo switch and the descriptor are function statics, built on first
 * use, so logging also works while other globals are still being set up.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace fd::log {
namespace {
std::vector<LogLine>& lines() {
    static std::vector<LogLine> all;
    return all;
}
bool& echo() {
    static bool on = true;
    return on;
}
int& fileFd() {
    static int fd = -1;
    return fd;
}
// The record is capped so a runaway warning cannot eat the memory of a long run.
constexpr size_t kMaxRecord = 100000;
}  // namespace

void write(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (echo()) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (fileFd() >= 0) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char stamp[16] = "";
        if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &local);
        // One write per line: copies of the game appending to one file never interleave a line.
        std::string line = std::string(stamp) + prefix + std::string(text) + "\n";
        // The leading :: picks the system call; without it the name would mean this namespace's
        // write().
        [[maybe_unused]] const ssize_t written = ::write(fileFd(), line.data(), line.size());
    }
    auto& all = lines();
    // At 100000 lines the oldest 50000 go together, so the costly shift happens once per 50000
    // lines.
    if (all.size() >= kMaxRecord) all.erase(all.begin(), all.begin() + kMaxRecord / 2);
    all.push_back({level, std::string(text)});
}
void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}
const std::vector<LogLine>& record() {
    return lines();
}
void clearRecord() {
    lines().clear();
}
// Prefixes are not recorded, so "error: " is found only where a text itself holds it.
bool contains(std::string_view text) {
    for (auto& l : lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
void setEcho(bool toStderr) {
    echo() = toStderr;
}
void setFile(int fd) {
    fileFd() = fd;
}
int file() {
    return fileFd();
}
}  // namespace fd::log
