#pragma once
// What a crash leaves behind: on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT (std::terminate ends
// there too, after its exception's message is logged) a backtrace is written to a crash file in
// the state folder (crash-<seconds since 1970>.txt), to the log file when one is open, and to
// standard error with the crash file's path; then the signal takes its usual course (the exit
// status and a core dump stay what they would have been).
//
// The handler only makes async-signal-safe calls: open, write, close, time, and the C library's
// backtrace functions, whose first call (the one that may load their unwinder and allocate) is made
// here, at installation. It runs on a stack of its own, so a stack overflow is reported too.
#include <filesystem>

namespace fd {

void installCrashReport(const std::filesystem::path& folder);

}  // namespace fd
