/*
 * Reports fatal signals and uncaught exceptions. installCrashReport prepares static buffers (the
 * folder's path and a separate stack) and only then registers the handlers, which read them
 * without allocating. onTerminate logs the exception and aborts, so it joins the signal path
 * through SIGABRT. onCrash takes one backtrace, writes it to up to three descriptors and raises
 * the signal again.
 */
#include "app/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace fd {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

// Filled at installation: the handler may not allocate.
char gFolder[4096] = "";
// Zero means no usable folder: no crash file is opened, but the log and standard error still get
// the report.
std::size_t gFolderLength = 0;
char gAltStack[64 * 1024];

void put(int fd, const char* text) {
    if (fd < 0) return;
    std::size_t left = std::strlen(text);
    // write may take only part of the text, so the rest is offered again; an error abandons it.
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Decimal digits of `value` into `out` (at least 21 bytes), with no allocation.
const char* decimal(unsigned long long value, char* out) {
    // The largest 64-bit value has 20 digits. The do-while makes 0 come out as "0".
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Digits were gathered lowest first: 305 is stored as 5, 0, 3 and reversed here.
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
    return out;
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (bad memory access)";
        case SIGBUS:
            return "SIGBUS (bad memory access)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "a fatal signal";
    }
}

void report(int fd, int sig, void* const* frames, int count) {
    put(fd, "familyday crashed: ");
    put(fd, signalName(sig));
    put(fd, "\nbacktrace (addresses resolve with addr2line -e familyday):\n");
    // backtrace_symbols_fd writes straight to the descriptor, where backtrace_symbols would
    // allocate its result.
    if (fd >= 0) ::backtrace_symbols_fd(frames, count, fd);
}

void onCrash(int sig) {
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    // "/crash-", 20 digits, ".txt" and the terminator need 32 bytes, so 64 extra suffice for the
    // longest folder kept.
    char path[sizeof gFolder + 64];
    char number[24];
    std::memcpy(path, gFolder, gFolderLength);
    std::size_t at = gFolderLength;
    auto append = [&](const char* text) {
        const std::size_t n = std::strlen(text);
        // Counting the terminator here keeps `path[at]` inside the array.
        if (at + n + 1 > sizeof path) return;
        std::memcpy(path + at, text, n);
        at += n;
    };
    append("/crash-");
    append(decimal(static_cast<unsigned long long>(std::time(nullptr)), number));
    append(".txt");
    path[at] = '\0';

    // O_TRUNC means a second crash within the same second replaces the first one's file.
    const int crashFile =
        gFolderLength > 0 ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    report(crashFile, sig, frames, count);
    if (crashFile >= 0) ::close(crashFile);
    report(log::file(), sig, frames, count);
    report(STDERR_FILENO, sig, frames, count);
    if (crashFile >= 0) {
        put(STDERR_FILENO, "familyday: the crash report is in ");
        put(STDERR_FILENO, path);
        put(STDERR_FILENO, "\n");
    }
    // SA_RESETHAND put the default action back: raised again, the signal ends the process as it
    // would have without us.
    ::raise(sig);
}

void onTerminate() {
    // Not in a signal handler: the message may be built as usual.
    std::string what = "no exception";
    // Null when std::terminate was called with no exception in flight. Rethrowing is how the
    // exception's type and message are reached.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = std::string("an exception: ") + e.what();
        } catch (...) {
            what = "an exception of an unknown type";
        }
    }
    log::error("std::terminate called with " + what);
    std::abort();
}

}  // namespace

void installCrashReport(const std::filesystem::path& folder) {
    const std::string text = folder.string();
    // A path of 4095 bytes still fits with its terminator; a longer one is dropped whole, since a
    // truncated path would name another folder.
    gFolderLength = text.size() < sizeof gFolder ? text.size() : 0;
    std::memcpy(gFolder, text.data(), gFolderLength);
    gFolder[gFolderLength] = '\0';

    // The first call may load the unwinder and allocate: done now, not in the handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    // On a stack overflow the normal stack has no room for the handler, hence SA_ONSTACK.
    // SA_RESETHAND also keeps a repeat of the same signal from entering the handler again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
}

}  // namespace fd
