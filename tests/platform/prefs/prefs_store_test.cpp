/*
 * Runs the preferences store against real folders and checks what it keeps in memory, what it
 * writes and what it does when loading or saving fails. A store loads its file when constructed,
 * takes changes through setInt() and deleteAll(), and writes them at flushIfDirty() or on
 * destruction. Many tests therefore close one store in an inner scope and open another on the same
 * folder to see what reached the disk. Two guards, ImmutableFolder and FileSizeLimit, make writes
 * fail for real and put the system state back when they end. The log is observed as well, so each
 * test starts with an empty record.
 */
#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using test::entriesStartingWith;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Marks a folder immutable (chattr +i) for the guard's lifetime. Unlike chmod this stops root too: no
// file in it can be created, renamed or removed. Needs CAP_LINUX_IMMUTABLE and a file system that knows
// the flag (ext4, xfs, btrfs); active() is false where either is missing.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const fs::path& folder) {
        // O_DIRECTORY makes the open fail for anything but a folder. The descriptor stays open for
        // the guard's lifetime, because release() needs it to put the flags back.
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &oldFlags_) != 0) return;
        // The new flag is added to those already set, and oldFlags_ keeps the earlier state so
        // that release() restores exactly that.
        int flags = oldFlags_ | FS_IMMUTABLE_FL;
        active_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFolder() { release(); }
    // May be called early by a test and again by the destructor: clearing active_ and setting fd_
    // to -1 turn the second call into a no-op. The flags are restored before the descriptor they
    // need is closed.
    void release() {
        if (active_) ::ioctl(fd_, FS_IOC_SETFLAGS, &oldFlags_);
        active_ = false;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool active() const { return active_; }

private:
    int fd_ = -1;
    int oldFlags_ = 0;
    bool active_ = false;
};

// Caps the size any file of this process may grow to, so a write fails part-way as on a full disk; root
// is held to it as well. SIGXFSZ would otherwise end the process instead of failing the write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit is lowered, so there is no moment at which a write over the
        // limit could end the process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // Put back last, after the limit is raised, for the same reason the constructor sets it
        // first.
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

size_t logLinesOf(LogLevel level) {
    size_t n = 0;
    // The comparison adds 1 for a line of exactly this level and 0 for any other, so errors are
    // not counted among the warnings.
    for (const auto& line : log::record()) n += line.level == level;
    return n;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        log::clearRecord();
    }
    void TearDown() override { log::setEcho(true); }

    fs::path prefsFile() const { return folder / kPrefsFileName; }
    std::vector<std::string> setAside() const {
        return entriesStartingWith(folder.path(), "prefs.json.bad-");
    }

    // Each test gets a fixture object of its own, and with it a new folder, so files never carry
    // over from one test to the next.
    TempFolder folder;
};

TEST_F(PrefsStoreTest, AbsentKeysReadZeroAndValuesKeepTheir32Bits) {
    // A store built without a folder keeps its values in memory only. It runs through the same
    // steps as the one on disk and serves as the expected result at the end.
    PrefsStore memory;
    PrefsStore onDisk(folder.path());
    for (PrefsStore* store : {&memory, &onDisk}) {
        EXPECT_EQ(store->getInt("Level"), 0);
        store->setInt("Level", 3);
        store->setInt("Level", 4);
        store->setInt("TotalScore", kMin);
        store->setInt("SavedLevel", kMax);
        store->setInt("C_Num", -1);
        EXPECT_EQ(store->getInt("Level"), 4);
        EXPECT_EQ(store->getInt("TotalScore"), kMin);
        EXPECT_EQ(store->getInt("SavedLevel"), kMax);
        EXPECT_EQ(store->getInt("C_Num"), -1);
        EXPECT_EQ(store->getInt("level"), 0) << "keys are case-sensitive";
        EXPECT_TRUE(store->flushIfDirty());
    }
    // Opened while onDisk still exists, so it sees only what the flush above has written; nothing
    // here depends on a destructor.
    PrefsStore reopened(folder.path());
    EXPECT_EQ(reopened.values(), memory.values());
}

TEST_F(PrefsStoreTest, DeleteAllLeavesEveryKeyAbsentAfterARestartToo) {
    {
        PrefsStore store(folder.path());
        store.setInt("Car0", 3);
        store.setInt("FirstRun", 3);
        ASSERT_TRUE(store.flushIfDirty());
        // The earlier flush put two keys into the file, so the deletion has to be written too, or
        // they would come back on the next start.
        store.deleteAll();
        EXPECT_EQ(store.getInt("Car0"), 0);
        EXPECT_TRUE(store.values().empty());
        ASSERT_TRUE(store.flushIfDirty());
    }
    PrefsStore reopened(folder.path());
    EXPECT_TRUE(reopened.values().empty());
    reopened.setInt("Car0", 3);
    EXPECT_EQ(reopened.getInt("Car0"), 3);
}

TEST_F(PrefsStoreTest, WritesOnlyAfterAChange) {
    PrefsStore store(folder.path());
    // With nothing to write the flush reports success, so a true result does not mean that a file
    // exists.
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_FALSE(fs::exists(prefsFile())) << "a fresh store with no changes writes nothing";

    store.setInt("Level", 2);
    EXPECT_FALSE(fs::exists(prefsFile())) << "setting alone does not write; the end of the frame does";
    EXPECT_TRUE(store.flushIfDirty());
    ASSERT_TRUE(fs::exists(prefsFile()));

    // With the file gone, only a real change may bring it back.
    fs::remove(prefsFile());
    // Level is already 2, so this first call changes nothing. deleteAll() then makes it absent and
    // the next call sets it anew: the values end up as they were saved, but changes took place and
    // the flush must write.
    store.setInt("Level", 2);
    store.deleteAll();
    store.setInt("Level", 2);
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_TRUE(fs::exists(prefsFile())) << "delete-all then the same value is still a change";
    fs::remove(prefsFile());
    store.setInt("Level", 2);
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_FALSE(fs::exists(prefsFile())) << "setting the value a key already has is no change";
}

TEST_F(PrefsStoreTest, ExitWritesWhatNoFrameEndFlushed) {
    {
        PrefsStore store(folder.path());
        store.setInt("TotalScore", 120);
        // The store goes out of scope without a flush, so its destructor has to do the writing.
        EXPECT_TRUE(store.unsaved());
    }
    EXPECT_EQ(PrefsStore(folder.path()).getInt("TotalScore"), 120);
}

TEST_F(PrefsStoreTest, ATemporaryFileLeftByACutWriteIsDiscarded) {
    {
        PrefsStore store(folder.path());
        store.setInt("Level", 5);
    }
    // The header breaks off inside the checksum, as a write that was cut would leave it.
    writeBytes(folder / "prefs.json.tmp", "FDPREFS 1 40 0000");
    PrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("Level"), 5);
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
    EXPECT_TRUE(setAside().empty());
    // A leftover temporary file is an ordinary result of being killed during a write, and the real
    // file is intact, so there is nothing to warn about.
    EXPECT_EQ(logLinesOf(LogLevel::Warning), 0u);
}

TEST_F(PrefsStoreTest, AnUnusableFileIsKeptAsideAndTheGameStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string keptBytes;  // what the set-aside copy must hold, for plain files
    };
    const std::string garbage = "not a preferences file";
    // The same body would be accepted behind a correct header; the missing header alone makes the
    // file unusable.
    const std::string foreign = R"({"values":{"Level":3}})";
    const Case cases[] = {
        {"empty", [](const fs::path& p) { writeBytes(p, ""); }, ""},
        {"garbage", [&](const fs::path& p) { writeBytes(p, garbage); }, garbage},
        {"JSON without our header", [&](const fs::path& p) { writeBytes(p, foreign); }, foreign},
        {"a folder, which cannot be read as a file",
         [](const fs::path& p) {
             fs::create_directory(p);
             writeBytes(p / "inside", "x");
         },
         ""},
        // Sparse, so the test writes nothing; the store must refuse it without reading it all in.
        {"far larger than any preferences file",
         [](const fs::path& p) {
             writeBytes(p, "");
             // One byte over the limit, the smallest size that has to be refused.
             fs::resize_file(p, kMaxPrefsFileBytes + 1);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder local;
        const auto file = local / kPrefsFileName;
        c.make(file);
        // Type and size are noted before the store is built, because its constructor moves the
        // entry away from this path.
        const bool wasFolder = fs::is_directory(file);
        const auto fileSize = wasFolder ? 0 : fs::file_size(file);
        log::clearRecord();
        {
            PrefsStore store(local.path());
            EXPECT_TRUE(store.values().empty());
            // The move happens while loading, not at the first save, so the path is already free
            // before any value is set.
            EXPECT_FALSE(fs::exists(file));
            EXPECT_TRUE(log::contains("kept as")) << "a warning names where the file went";
            EXPECT_EQ(logLinesOf(LogLevel::Warning), 1u);
            store.setInt("Level", 1);
            EXPECT_TRUE(store.flushIfDirty());
        }
        const auto kept = entriesStartingWith(local.path(), "prefs.json.bad-");
        ASSERT_EQ(kept.size(), 1u);
        // A folder is renamed whole, with its contents. Files without keptBytes are compared by
        // size only, which avoids reading the huge one into memory.
        if (wasFolder)
            EXPECT_TRUE(fs::exists(local / (kept[0] + "/inside")));
        else if (c.keptBytes.empty())
            EXPECT_EQ(fs::file_size(local / kept[0]), fileSize);
        else
            EXPECT_EQ(readBytes(local / kept[0]), c.keptBytes);
        EXPECT_EQ(PrefsStore(local.path()).getInt("Level"), 1) << "the new file is whole";
    }
}

TEST_F(PrefsStoreTest, EveryTruncationOfAValidFileIsSetAside) {
    {
        PrefsStore store(folder.path());
        store.setInt("Level", 14);
        store.setInt("TotalScore", kMin);
        store.setInt("Car1", 3);
    }
    const std::string whole = readBytes(prefsFile());
    // Keeps the loop below from passing with hardly any lengths to try.
    ASSERT_GT(whole.size(), 20u);
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("kept " + std::to_string(n) + " bytes");
        TempFolder local;
        writeBytes(local / kPrefsFileName, whole.substr(0, n));
        PrefsStore store(local.path());
        // Each folder holds nothing but the cut file, without a last good copy, so the result is
        // an empty store and not a restored one.
        EXPECT_TRUE(store.values().empty());
        const auto kept = entriesStartingWith(local.path(), "prefs.json.bad-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readBytes(local / kept[0]), whole.substr(0, n));
    }
}

TEST_F(PrefsStoreTest, FilesSetAsideInTheSameSecondKeepSeparateNames) {
    // The rounds follow each other so quickly that they may well share a second, so a name made
    // from the time alone could overwrite the file kept before.
    for (int i = 0; i < 3; ++i) {
        writeBytes(prefsFile(), "damaged " + std::to_string(i));
        PrefsStore store(folder.path());
    }
    const auto kept = setAside();
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& name : kept) contents.push_back(readBytes(folder / name));
    // Sorted because the test makes no claim about which name each file received, only that all
    // three contents survive.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

// Folders where writing really fails, even for root, who ignores permission bits.
TEST_F(PrefsStoreTest, AFolderThatCannotBeWrittenIsReportedAndTheValuesStayInMemory) {
    writeBytes(folder / "plain-file", "x");
    struct Case {
        const char* what;
        fs::path dataDir;
        bool immutable = false;
    };
    const Case cases[] = {
        // mkdir below a regular file fails with ENOTDIR whoever asks.
        {"below a regular file", folder / "plain-file" / "familyday"},
        // procfs offers no way to create folders or files, to root either.
        {"inside /proc", "/proc/familyday-prefs-test"},
        // An existing folder marked immutable refuses new entries and renames, to root too.
        {"an immutable folder", folder / "locked", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before;
        std::optional<ImmutableFolder> lock;
        if (c.immutable) {
            {
                // A good save is made before the folder is locked, so the case can also show that
                // a failed save leaves an existing file alone.
                PrefsStore store(c.dataDir);
                store.setInt("Level", 9);
            }
            before = readBytes(c.dataDir / kPrefsFileName);
            lock.emplace(c.dataDir);
            if (!lock->active()) {
                std::cout << "[  NOTE    ] case not run: cannot mark a folder immutable here (needs "
                             "CAP_LINUX_IMMUTABLE and ext4, xfs or btrfs)\n";
                continue;
            }
        }
        log::clearRecord();
        PrefsStore store(c.dataDir);
        // A missing file, or a valid one in a folder that cannot be written, is no problem until
        // something has to be saved.
        EXPECT_EQ(logLinesOf(LogLevel::Warning) + logLinesOf(LogLevel::Error), 0u)
            << "loading is not an error";
        store.setInt("TotalScore", 250);
        EXPECT_FALSE(store.flushIfDirty());
        EXPECT_EQ(logLinesOf(LogLevel::Error), 1u);
        EXPECT_TRUE(log::contains(c.dataDir.string())) << "the error names the place";
        EXPECT_EQ(store.getInt("TotalScore"), 250);
        // unsaved() stays true after the failure, while the next flush returns true because
        // nothing changed since. A true result from a flush therefore does not prove that the
        // values are on disk; this call tells.
        EXPECT_TRUE(store.unsaved());

        EXPECT_TRUE(store.flushIfDirty()) << "no change, no new attempt";
        EXPECT_EQ(logLinesOf(LogLevel::Error), 1u);
        store.setInt("Level", 2);
        EXPECT_FALSE(store.flushIfDirty()) << "the next change tries again";
        EXPECT_EQ(logLinesOf(LogLevel::Error), 2u);

        if (c.immutable) {
            EXPECT_EQ(readBytes(c.dataDir / kPrefsFileName), before) << "the old file is untouched";
            EXPECT_TRUE(entriesStartingWith(c.dataDir, "prefs.json.tmp").empty());
            lock->release();
            // Releasing the lock is not enough, since without a new change the store makes no new
            // attempt.
            store.setInt("C_Num", 1);
            EXPECT_TRUE(store.flushIfDirty());
            EXPECT_TRUE(log::contains("saved again"));
            const PrefsStore reopened(c.dataDir);
            // Level 2 and TotalScore 250 come from the two failed saves and C_Num from the last
            // change; the 9 saved for Level before the lock has been replaced.
            EXPECT_EQ(reopened.values(), (PrefsValues{{"C_Num", 1}, {"Level", 2}, {"TotalScore", 250}}))
                << "the write after a failure holds every value, not only the last change";
        }
    }
}

TEST_F(PrefsStoreTest, AWriteCutOffPartWayLeavesTheOldFileWhole) {
    PrefsStore store(folder.path());
    store.setInt("Level", 3);
    store.setInt("TotalScore", 1000);
    ASSERT_TRUE(store.flushIfDirty());
    const std::string before = readBytes(prefsFile());
    {
        // Far smaller than the file, so the write stops part-way as on a full disk.
        FileSizeLimit limit(16);
        // The scope ends the limit right after the failed flush, so the later save can succeed.
        // The new score must remain in memory although the file still holds 1000.
        store.setInt("TotalScore", 1500);
        EXPECT_FALSE(store.flushIfDirty());
    }
    EXPECT_TRUE(log::contains("not saved"));
    EXPECT_EQ(readBytes(prefsFile()), before);
    EXPECT_TRUE(entriesStartingWith(folder.path(), "prefs.json.tmp").empty()) << "no partial file is left";
    EXPECT_EQ(store.getInt("TotalScore"), 1500);

    // A further change is needed to trigger another attempt, and that write then carries the score
    // of 1500 from the failed one as well.
    store.setInt("Level", 4);
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_EQ(PrefsStore(folder.path()).values(), (PrefsValues{{"Level", 4}, {"TotalScore", 1500}}));
}

// A damaged file in a folder marked immutable: it can be neither moved aside nor written over
// until the test releases the lock.
class LockedDamagedFileTest : public PrefsStoreTest {
protected:
    void SetUp() override {
        PrefsStoreTest::SetUp();
        // The folder and its damaged file have to exist before the lock, which refuses new
        // entries. Skipping in SetUp() keeps the test body from running when the lock is not
        // available.
        fs::create_directory(locked);
        writeBytes(locked / kPrefsFileName, "damaged");
        lock.emplace(locked);
        if (!lock->active())
            GTEST_SKIP() << "cannot mark a folder immutable here (needs CAP_LINUX_IMMUTABLE on ext4)";
    }

    const fs::path locked = folder / "locked";
    // Destroyed before the base fixture's folder, so the immutable flag is gone by the time the
    // temporary folder is removed.
    std::optional<ImmutableFolder> lock;
};

TEST_F(LockedDamagedFileTest, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    PrefsStore store(locked);
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log::contains("cannot be moved aside"));
    store.setInt("Level", 1);
    // The damaged file still occupies the path, and saving over it would destroy the only copy of
    // its bytes, so the store refuses.
    EXPECT_FALSE(store.flushIfDirty());
    EXPECT_EQ(readBytes(locked / kPrefsFileName), "damaged");

    lock->release();
    // The change makes the store try again; it now moves the damaged file aside and only then
    // writes its own.
    store.setInt("Level", 2);
    EXPECT_TRUE(store.flushIfDirty()) << "once the folder can be written the file is moved aside first";
    const auto kept = entriesStartingWith(locked, "prefs.json.bad-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(locked / kept[0]), "damaged");
    EXPECT_EQ(PrefsStore(locked).getInt("Level"), 2);
}

TEST_F(LockedDamagedFileTest, ADamagedFileRemovedByHandNoLongerBlocksSaving) {
    PrefsStore store(locked);
    // The lock must go first, because an immutable folder refuses removal too. The store was built
    // while the file could not be moved, so it has to look at the path again when saving instead
    // of relying on what it found at the start.
    lock->release();
    fs::remove(locked / kPrefsFileName);

    store.setInt("Level", 3);
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_TRUE(entriesStartingWith(locked, "prefs.json.bad-").empty());
    EXPECT_EQ(PrefsStore(locked).getInt("Level"), 3);
}

TEST_F(PrefsStoreTest, KeysThatCannotBeWrittenAreRefused) {
    PrefsStore store;
    // The byte 0xff never occurs in UTF-8. The key is refused when it is set, because the decoder
    // rejects a whole file over one invalid key, and every other value would be lost with it.
    store.setInt("\xff", 1);
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log::contains("UTF-8"));
}

}  // namespace
}  // namespace fd
