// A crash leaves a backtrace behind, and each run's log keeps the one before it.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/crash_report.h"
#include "app/log_file.h"
#include "platform/core/log.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Beside the test program's run, under a name its crashing child (started afresh by the
        // death test, with a process id of its own) finds as well.
        folder =
            fs::current_path() /
            ("crash_report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<fs::path> crashFiles() const {
        std::vector<fs::path> found;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename().string().rfind("crash-", 0) == 0) found.push_back(e.path());
        return found;
    }

    fs::path folder;
};

// The sanitizers' own null check would end the child before the fault reaches the handler.
[[gnu::noinline, gnu::no_sanitize("null")]] void writeThroughNull() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

[[gnu::noinline]] void throwIt() {
    throw std::runtime_error("the oven caught fire");
}

void throwPastNoexcept() noexcept {
    throwIt();
}

// Each way the game can die, in a child the test lets crash for real.
TEST_F(CrashReportTest, EachFatalEndLeavesABacktraceInTheCrashFileAndTheLog) {
    struct Case {
        const char* name;
        void (*crash)();
        int signal;
        const char* logHas;
    };
    const Case cases[] = {
        {"a write through a null pointer", writeThroughNull, SIGSEGV, "SIGSEGV"},
        {"abort", [] { std::abort(); }, SIGABRT, "SIGABRT"},
        {"an exception through noexcept", throwPastNoexcept, SIGABRT,
         "std::terminate called with an exception: the oven caught fire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        EXPECT_EXIT(
            {
                LogFile log = LogFile::open(folder);
                installCrashReport(folder);
                log::info("before the crash");
                c.crash();
            },
            ::testing::KilledBySignal(c.signal), "the crash report is in .*crash-[0-9]+\\.txt");
        const auto files = crashFiles();
        ASSERT_EQ(files.size(), 1u);
        const std::string report = readAll(files.front());
        EXPECT_NE(report.find(c.signal == SIGSEGV ? "SIGSEGV" : "SIGABRT"), std::string::npos) << report;
        EXPECT_NE(report.find("backtrace"), std::string::npos) << report;
        // A backtrace names the frames' program and addresses, several of them.
        EXPECT_GE(std::count(report.begin(), report.end(), '['), 3) << report;
        const std::string logged = readAll(folder / kLogFileName);
        EXPECT_NE(logged.find("before the crash"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.logHas), std::string::npos) << logged;
        EXPECT_NE(logged.find("backtrace"), std::string::npos) << logged;
    }
}

TEST_F(CrashReportTest, TheLogKeepsThePreviousRunUnlessAnotherCopyIsWritingIt) {
    log::setEcho(false);
    {
        LogFile first = LogFile::open(folder);
        ASSERT_TRUE(first.isOpen()) << first.problem();
        log::info("first run");
    }
    {
        LogFile second = LogFile::open(folder);
        EXPECT_TRUE(second.rotated());
        log::info("second run");
        // A copy started while this one runs writes on in the same file.
        LogFile other = LogFile::open(folder);
        EXPECT_FALSE(other.rotated());
        log::info("a copy beside it");
    }
    const std::string current = readAll(folder / kLogFileName);
    const std::string previous = readAll(folder / (std::string(kLogFileName) + ".1"));
    EXPECT_NE(previous.find("first run"), std::string::npos);
    EXPECT_EQ(previous.find("second run"), std::string::npos);
    EXPECT_NE(current.find("second run"), std::string::npos);
    EXPECT_NE(current.find("a copy beside it"), std::string::npos);
    EXPECT_EQ(current.find("first run"), std::string::npos);
    EXPECT_EQ(log::file(), -1) << "the log stops writing when its file goes";
    log::setEcho(true);
}

TEST_F(CrashReportTest, AFolderThatCannotBeMadeLeavesTheLogOnStandardError) {
    fs::create_directories(folder);
    std::ofstream(folder / "plain") << "x";
    LogFile log = LogFile::open(folder / "plain" / "below");
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.problem().find("cannot be made"), std::string::npos) << log.problem();
    EXPECT_EQ(log::file(), -1);
}

}  // namespace
}  // namespace fd
