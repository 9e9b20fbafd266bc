#pragma once
// Plain log lines to standard error and to an in-memory record that tests and scenarios read.
#include <string>
#include <string_view>
#include <vector>

namespace fd {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Every line written since the start or the last clearRecord(), oldest first.
const std::vector<LogLine>& record();
void clearRecord();
// Whether any recorded line contains the text.
bool contains(std::string_view text);
// Off by default in tests that expect many lines; the record is kept either way.
void setEcho(bool toStderr);
// Every line from now on is also written, with the time of day, to this open file descriptor (the
// player's log file); -1 stops it. The caller keeps the descriptor open meanwhile.
void setFile(int fd);
// The descriptor set, or -1: a crash report adds its backtrace there too.
int file();
}  // namespace log

}  // namespace fd
