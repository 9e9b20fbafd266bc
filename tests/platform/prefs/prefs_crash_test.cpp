#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kSlots = 8;

// Runs in the forked child until it is killed: continues counting from what the file holds, and after
// every flush that succeeded reports the counter on the pipe. Each step changes the counter and one of
// eight slots, so a file that mixed two steps would show.
[[noreturn]] void countUntilKilled(const fs::path& folder, int reportFd) {
    log::setEcho(false);
    PrefsStore store(folder);
    if (!test::entriesStartingWith(folder, "prefs.json.bad-").empty()) ::_exit(4);
    std::int32_t n = store.getInt("counter");
    for (;;) {
        ++n;
        store.setInt("counter", n);
        store.setInt("slot" + std::to_string(n % kSlots), n);
        if (!store.flushIfDirty()) ::_exit(3);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(5);
    }
}

// The last whole counter value the child reported; the pipe may end in the middle of one.
std::int32_t lastReported(int readFd, std::int32_t previous) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(readFd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(got));
    const size_t whole = bytes.size() / sizeof(std::int32_t);
    if (whole == 0) return previous;
    std::int32_t n = 0;
    std::memcpy(&n, bytes.data() + (whole - 1) * sizeof n, sizeof n);
    return n;
}

TEST(PrefsCrash, KilledWritersNeverLoseAFlushedValueOrLeaveAnUnreadableFile) {
    log::setEcho(false);
    test::TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to a few writes' worth, so kills land before the first write, inside writes and between them.
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    std::int32_t flushed = 0;
    int killedDuringAWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            countUntilKilled(folder.path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        flushed = lastReported(fds[0], flushed);
        ::close(fds[0]);
        killedDuringAWrite += fs::exists(folder / "prefs.json.tmp");

        // Reading only: a store that changed nothing writes nothing, so the next child sees the same file.
        const PrefsStore check(folder.path());
        ASSERT_TRUE(test::entriesStartingWith(folder.path(), "prefs.json.bad-").empty())
            << "the file did not load";
        const std::int32_t counter = check.getInt("counter");
        ASSERT_GE(counter, flushed) << "a flushed value was lost";
        // A kill between the flush and the report leaves one step the parent has not heard of.
        ASSERT_LE(counter, flushed + 1);
        if (counter > 0) {
            ASSERT_EQ(check.getInt("slot" + std::to_string(counter % kSlots)), counter);
        }
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::int32_t v = check.getInt("slot" + std::to_string(slot));
            ASSERT_LE(v, counter) << "slot " << slot << " is from a later step than the counter";
            if (v != 0) {
                ASSERT_EQ(v % kSlots, slot);
            }
        }
        flushed = counter;
    }
    EXPECT_GT(flushed, 0) << "the writers never got a flush done";
    RecordProperty("killedDuringAWrite", killedDuringAWrite);
    std::cout << "[  NOTE    ] " << killedDuringAWrite << " of " << kKills
              << " kills left a temporary file behind; " << flushed << " steps written\n";
}

}  // namespace
}  // namespace fd
