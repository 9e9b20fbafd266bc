// The last good copy: each replace keeps the file it replaces, and a damaged or missing file is
// restored from it, so a player loses at most the last change.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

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

// The two saves have the same four keys but differ in three values, so comparing a store with them
// tells which save it loaded. Car1 is equal in both, so the second save must also carry over a
// value that did not change.
const PrefsValues kOlder = {{"Level", 3}, {"SavedLevel", 3}, {"TotalScore", 1250}, {"Car1", 3}};
const PrefsValues kNewer = {{"Level", 4}, {"SavedLevel", 4}, {"TotalScore", 1400}, {"Car1", 3}};

class PrefsLastGoodTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        // The tests look for messages with log::contains(), so lines from an earlier test must not
        // be there to satisfy them.
        log::clearRecord();
    }
    // Two saves in turn, as two frames that changed values leave them.
    static void saveTwice(const fs::path& folder) {
        PrefsStore store(folder);
        // The second flush replaces the file written by the first. Afterwards the main file holds
        // kNewer and the last good copy holds kOlder, which the tests below rely on.
        for (const PrefsValues* values : {&kOlder, &kNewer}) {
            for (const auto& [key, value] : *values) store.setInt(key, value);
            ASSERT_TRUE(store.flushIfDirty());
        }
    }
    TempFolder folder;
};

TEST_F(PrefsLastGoodTest, EachReplaceKeepsTheFileItReplaces) {
    saveTwice(folder.path());
    EXPECT_EQ(decodePrefsFile(readBytes(folder / kPrefsFileName)).values, kNewer);
    EXPECT_EQ(decodePrefsFile(readBytes(folder / kPrefsLastGoodFileName)).values, kOlder);
    EXPECT_TRUE(entriesStartingWith(folder.path(), "prefs.json.tmp").empty());
}

TEST_F(PrefsLastGoodTest, ADamagedOrMissingFileIsRestoredFromTheLastGoodCopy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        // False only for the missing file, where there is nothing to move aside.
        bool setAside;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& p) { fs::remove(p); }, false},
        {"empty", [](const fs::path& p) { writeBytes(p, ""); }, true},
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, true},
        {"one bit flipped",
         [](const fs::path& p) {
             std::string bytes = readBytes(p);
             // Changes a single bit close to the end, behind the header, so the header still reads
             // well and only the checksum of the body gives the damage away.
             bytes[bytes.size() - 3] ^= 0x08;
             writeBytes(p, bytes);
         },
         true},
        {"a folder in its place",
         [](const fs::path& p) {
             // The file has to go first, because a directory cannot be created at a path that a
             // regular file occupies.
             fs::remove(p);
             fs::create_directory(p);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the count of set-aside files at zero or one.
        TempFolder local;
        saveTwice(local.path());
        c.damage(local / kPrefsFileName);
        log::clearRecord();
        {
            // The scope closes this store before the files are read back and before another store
            // opens the folder.
            PrefsStore store(local.path());
            EXPECT_EQ(store.values(), kOlder);
            EXPECT_TRUE(log::contains("restored 4 values from the last good copy")) << "the log tells";
            EXPECT_EQ(entriesStartingWith(local.path(), "prefs.json.bad-").size(), c.setAside ? 1u : 0u);
            // No value was set since loading, yet after this flush the main file must hold the
            // restored values, so a restore may not stay in memory only.
            EXPECT_TRUE(store.flushIfDirty());
        }
        EXPECT_EQ(decodePrefsFile(readBytes(local / kPrefsFileName)).values, kOlder)
            << "the main file is whole again";
        EXPECT_EQ(PrefsStore(local.path()).values(), kOlder);
    }
}

TEST_F(PrefsLastGoodTest, ASecondCopyRestoresInMemoryAndChangesNoFile) {
    saveTwice(folder.path());
    writeBytes(folder / kPrefsFileName, "damaged");
    // The order matters: the first store takes the folder and may move the damaged file aside,
    // while the second, opened as the first still lives, has to get the older values without
    // touching a file.
    PrefsStore holder(folder.path());
    const PrefsStore second(folder.path());
    EXPECT_EQ(second.values(), kOlder);
    EXPECT_EQ(entriesStartingWith(folder.path(), "prefs.json.bad-").size(), 1u) << "only the holder's";
}

TEST_F(PrefsLastGoodTest, WithBothCopiesDamagedTheGameStartsEmptyAndSaysSo) {
    saveTwice(folder.path());
    writeBytes(folder / kPrefsFileName, "damaged");
    // Both files must be damaged, since either one alone would still give the player a save to
    // start from.
    writeBytes(folder / kPrefsLastGoodFileName, "damaged too");
    const PrefsStore store(folder.path());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log::contains("the last good copy is unusable too"));
    EXPECT_TRUE(log::contains("starting with no saved values"));
}

// Every truncation and every single bit flip of a real save, with the save before it as the last
// good copy: none is accepted, each is restored, none starts the player from nothing.
TEST_F(PrefsLastGoodTest, EveryTruncationAndBitFlipOfASaveIsRestoredNeverAccepted) {
    saveTwice(folder.path());
    // These bytes decode to kNewer and the copy below to kOlder, so a result of kNewer means that
    // damaged bytes were accepted.
    const std::string save = readBytes(folder / kPrefsFileName);
    const std::string lastGood = readBytes(folder / kPrefsLastGoodFileName);
    std::vector<std::string> damaged;
    // Together with the loop below this makes nine damaged files for each byte of the save, one
    // truncation and eight bit flips: a save of 100 bytes would give 900.
    for (size_t n = 0; n < save.size(); ++n) damaged.push_back(save.substr(0, n));
    for (size_t i = 0; i < save.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = save;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            damaged.push_back(flipped);
        }
    // The counters only feed the note printed at the end; the comparison inside the loop is what
    // fails the test, and the trace there names the damaged file.
    int accepted = 0, restored = 0, reset = 0;
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("damaged file " + std::to_string(i));
        TempFolder local;
        // Both files are written by hand into a fresh folder, so every round starts from the same
        // last good copy and nothing an earlier store wrote can help it.
        writeBytes(local / kPrefsFileName, damaged[i]);
        writeBytes(local / kPrefsLastGoodFileName, lastGood);
        const PrefsStore store(local.path());
        if (store.values() == kNewer)
            ++accepted;
        else if (store.values() == kOlder)
            ++restored;
        else
            ++reset;
        EXPECT_EQ(store.values(), kOlder);
    }
    std::cout << "[  NOTE    ] " << damaged.size() << " damaged files (" << save.size() << " truncations, "
              << save.size() * 8 << " bit flips): " << restored << " restored from the last good copy, "
              << accepted << " accepted, " << reset << " reset\n";
}

}  // namespace
}  // namespace fd
