// One game per data folder: the second store on a folder reads it and never changes a file there.
#include "platform/prefs/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using test::entriesStartingWith;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        log::clearRecord();
    }
    TempFolder folder;
};

TEST_F(FolderLockTest, TheSecondCopyReadsButNeverWrites) {
    PrefsStore first(folder.path());
    first.setInt("TotalScore", 300);
    ASSERT_TRUE(first.flushIfDirty());
    EXPECT_EQ(first.saving(), PrefsSaving::Saving);
    const std::string saved = readBytes(folder / kPrefsFileName);

    log::clearRecord();
    {
        PrefsStore second(folder.path());
        EXPECT_EQ(second.saving(), PrefsSaving::InUseElsewhere);
        EXPECT_TRUE(log::contains("another copy of the game is using " + folder.path().string()));
        EXPECT_EQ(second.getInt("TotalScore"), 300) << "the second copy starts from the saved progress";
        second.setInt("TotalScore", 5);
        EXPECT_FALSE(second.flushIfDirty()) << "a change it cannot save is not reported saved";
        EXPECT_TRUE(second.unsaved());
    }  // its exit does not write either
    EXPECT_EQ(readBytes(folder / kPrefsFileName), saved);

    first.setInt("TotalScore", 400);
    EXPECT_TRUE(first.flushIfDirty()) << "the first copy keeps saving";
    EXPECT_EQ(PrefsStore(folder.path()).getInt("TotalScore"), 400);
}

TEST_F(FolderLockTest, OnlyTheHolderClearsLeftoverTemporaryFiles) {
    auto holder = std::make_unique<PrefsStore>(folder.path());
    // A write of the holder under way, as another copy starts.
    writeBytes(folder / "prefs.json.tmp-Ab3xYz", "FDPREFS 1 40 000");
    { PrefsStore starting(folder.path()); }
    EXPECT_EQ(entriesStartingWith(folder.path(), "prefs.json.tmp").size(), 1u);

    // Once the holder has gone, what it left is a cut-off write, and the next holder removes it.
    holder.reset();
    PrefsStore next(folder.path());
    EXPECT_EQ(next.saving(), PrefsSaving::Saving);
    EXPECT_TRUE(entriesStartingWith(folder.path(), "prefs.json.tmp").empty());
}

TEST_F(FolderLockTest, TheLockIsAnotherProcesssUntilItEnds) {
    int ready[2], finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(folder.path());
        const char state = lock.held() ? 'h' : 'n';
        if (::write(ready[1], &state, 1) != 1) ::_exit(2);
        char c;
        (void)!::read(finish[0], &c, 1);
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'h');
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::HeldByAnother);
    // Killed, not closed: the kernel lets the lock go with the process.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::Held);
    for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    writeBytes(folder / "plain-file", "x");
    const FolderLock lock(folder / "plain-file" / "familyday");
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_NE(lock.error().find("plain-file"), std::string::npos) << lock.error();
    EXPECT_EQ(PrefsStore(folder / "plain-file" / "familyday").saving(), PrefsSaving::Failing);
}

}  // namespace
}  // namespace fd
