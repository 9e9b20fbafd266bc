#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 200;
constexpr int kSlots = 8;

// FD_PREFS_KILLS=N runs N kills instead of the default, for a longer campaign.
int killCount() {
    const char* text = std::getenv("FD_PREFS_KILLS");
    if (!text || !*text) return kDefaultKills;
    const int n = std::atoi(text);
    return n > 0 ? n : kDefaultKills;
}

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
        if (!store.flushIfDirty()) {
            // A second copy on the folder plays on without saving, and has nothing to report.
            if (store.saving() == PrefsSaving::InUseElsewhere) continue;
            ::_exit(3);
        }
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

struct Writer {
    pid_t pid = -1;
    int readFd = -1;
};

// Waits until one of the writers has reported a flush (or has ended, which the caller sees when it
// waits for it), leaving the report in the pipe.
bool awaitReport(const std::vector<Writer>& writers) {
    std::vector<pollfd> pipes;
    for (const Writer& w : writers) pipes.push_back({w.readFd, POLLIN, 0});
    constexpr int kMinuteMillis = 60'000;
    int ready = 0;
    while ((ready = ::poll(pipes.data(), pipes.size(), kMinuteMillis)) < 0 && errno == EINTR) {
    }
    return ready > 0;
}

// Kills `writers` copies of a counting game on one folder at random moments, again and again, and
// checks after every round that the file loads and holds the last value any of them flushed.
void killWritersAgainAndAgain(int writers) {
    log::setEcho(false);
    test::TempFolder folder;
    const int kills = killCount();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to a few writes' worth, so kills land before the first write, inside writes and between them.
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    std::int32_t flushed = 0;
    int killedDuringAWrite = 0;
    for (int kill = 0; kill < kills; kill += writers) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::vector<Writer> started(static_cast<size_t>(writers));
        for (Writer& w : started) {
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            w.pid = ::fork();
            ASSERT_GE(w.pid, 0);
            if (w.pid == 0) {
                ::close(fds[0]);
                countUntilKilled(folder.path(), fds[1]);
            }
            ::close(fds[1]);
            w.readFd = fds[0];
        }
        // Every other round waits for a first flush before the kills start, so the rounds reach the
        // writes that follow it however slowly the disk syncs, instead of all ending before one.
        const bool afterAFlush = (kill / writers) % 2 == 1;
        const bool waited = !afterAFlush || awaitReport(started);
        for (Writer& w : started) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(w.pid, SIGKILL);
        }
        ASSERT_TRUE(waited) << "no writer flushed within a minute";
        std::int32_t reported = flushed;
        for (Writer& w : started) {
            int status = 0;
            ASSERT_EQ(::waitpid(w.pid, &status, 0), w.pid);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writer stopped by itself with status "
                << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            reported = std::max(reported, lastReported(w.readFd, flushed));
            ::close(w.readFd);
        }
        flushed = reported;
        killedDuringAWrite += !test::entriesStartingWith(folder.path(), "prefs.json.tmp").empty();

        // Reading only: a store that changed nothing writes nothing, so the next child sees the same file.
        const PrefsStore check(folder.path());
        ASSERT_TRUE(test::entriesStartingWith(folder.path(), "prefs.json.bad-").empty())
            << "the file did not load";
        const std::int32_t counter = check.getInt("counter");
        ASSERT_GE(counter, flushed) << "a flushed value was lost";
        // A kill between the flush and the report leaves one step the parent has not heard of, once
        // per writer: a second copy may take the folder over when the first dies, go on from that
        // step and be killed the same way.
        ASSERT_LE(counter, flushed + writers);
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
    ::testing::Test::RecordProperty("killedDuringAWrite", killedDuringAWrite);
    std::cout << "[  NOTE    ] " << kills << " kills of " << writers << " writer" << (writers == 1 ? "" : "s")
              << " on one folder: 0 unusable files, 0 lost flushed values; " << killedDuringAWrite
              << " rounds left a temporary file behind; " << flushed << " steps written\n";
}

TEST(PrefsCrash, KilledWritersNeverLoseAFlushedValueOrLeaveAnUnreadableFile) {
    killWritersAgainAndAgain(1);
}

// Two copies of the game on one folder, both killed: the one holding the folder saves, the other
// never writes over it.
TEST(PrefsCrash, TwoKilledWritersOnOneFolderNeverLoseAFlushedValue) {
    killWritersAgainAndAgain(2);
}

}  // namespace
}  // namespace fd
