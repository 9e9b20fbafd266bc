// The player's settings file: kept across runs, and never lost without a word when it is damaged.
#include "platform/prefs/player_settings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

// The first store lives in an inner scope, so it is destroyed before the second one opens the
// folder and what `again` holds can only have come from the disk.
TEST(PlayerSettings, AChangeIsWrittenAtOnceAndReadBackNextRun) {
    test::TempFolder folder;
    {
        PlayerSettingsFile file(folder.path());
        EXPECT_EQ(file.current(), PlayerSettings{}) << "no file yet: the defaults";
        EXPECT_TRUE(file.problem().empty());
        EXPECT_FALSE(std::filesystem::exists(folder / kPlayerSettingsFileName)) << "nothing written unasked";
        PlayerSettings s = file.current();
        s.musicVolume = 0.3f;
        s.mute = true;
        s.fullscreen = true;
        s.windowWidth = 1600;
        s.windowHeight = 900;
        s.vsync = false;
        // The two revision checks work together: after two calls the count must be exactly one
        // higher, so the first change() adds one and the repeat with equal settings adds none,
        // though both return true.
        const auto before = file.revision();
        EXPECT_TRUE(file.change(s));
        EXPECT_NE(file.revision(), before);
        EXPECT_TRUE(file.change(s));
        EXPECT_EQ(file.revision(), before + 1) << "the same settings again change nothing";
    }
    PlayerSettingsFile again(folder.path());
    EXPECT_FLOAT_EQ(again.current().musicVolume, 0.3f);
    EXPECT_TRUE(again.current().mute);
    EXPECT_TRUE(again.current().fullscreen);
    EXPECT_EQ(again.current().windowWidth, 1600);
    EXPECT_FALSE(again.current().vsync);
    EXPECT_TRUE(again.problem().empty());
    // peek() is called on the class, without an object, and must give the same settings as a file
    // object that is open on the folder at that moment.
    EXPECT_EQ(PlayerSettingsFile::peek(folder.path()), again.current());
}

TEST(PlayerSettings, DamagedFilesFallBackToDefaultsAndAreKeptAside) {
    log::setEcho(false);
    struct Case {
        const char* what;
        std::string text;
        // An empty string marks a case that must load without a problem and leave no copy aside;
        // otherwise this is a part of the expected problem text.
        std::string problemHas;
        PlayerSettings expected;
    };
    // Expected where only single members are wrong: musicVolume 0.2 is taken over, while the
    // string for mute and the fraction 1280.5 for windowWidth leave those two at their defaults.
    PlayerSettings quiet;
    quiet.musicVolume = 0.2f;
    // Expected where each value has the right type but lies outside its range: 7 comes down to
    // 1.0, a width of 3 goes up to 640 and a height of 99999 comes down to 4320.
    PlayerSettings clamped;
    clamped.effectsVolume = 1.0f;
    clamped.windowWidth = 640;
    clamped.windowHeight = 4320;
    const Case cases[] = {
        {"cut off", R"({"musicVolume": 0.2, "mu)", "not a settings object", {}},
        {"not an object", "[1, 2]", "not a settings object", {}},
        {"empty", "", "not a settings object", {}},
        {"a wrong type keeps the rest", R"({"musicVolume": 0.2, "mute": "yes", "windowWidth": 1280.5})",
         "mute has a wrong value", quiet},
        {"out of range is brought in, silently",
         R"({"effectsVolume": 7, "windowWidth": 3, "windowHeight": 99999})", "", clamped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        test::writeBytes(folder / kPlayerSettingsFileName, c.text);
        PlayerSettingsFile file(folder.path());
        EXPECT_EQ(file.current(), c.expected);
        const auto kept =
            test::entriesStartingWith(folder.path(), std::string(kPlayerSettingsFileName) + ".bad-");
        if (c.problemHas.empty()) {
            EXPECT_TRUE(file.problem().empty()) << file.problem();
            EXPECT_TRUE(kept.empty());
            // The checks below need one kept file, and a search for an empty problemHas would
            // match any text, so the silent case ends here.
            continue;
        }
        EXPECT_NE(file.problem().find(c.problemHas), std::string::npos) << file.problem();
        // This has to stop the test on failure, because kept.front() below is undefined on an
        // empty list.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test::readBytes(folder / kept.front()), c.text) << "the damaged file is kept as it was";
        EXPECT_NE(file.problem().find(kept.front()), std::string::npos) << "the player is told where";
        EXPECT_TRUE(log::contains("player settings: "));
    }
    log::setEcho(true);
}

TEST(PlayerSettings, AFolderThatCannotBeWrittenKeepsTheChangeForTheRun) {
    log::setEcho(false);
    test::TempFolder folder;
    // A regular file stands where the folder should be, so no file can be created below it,
    // whatever rights the test runs with.
    test::writeBytes(folder / "plain", "x");
    PlayerSettingsFile file(folder / "plain");
    PlayerSettings s;
    s.mute = true;
    // change() returns false for the failed write but still takes the settings over, so current()
    // shows mute switched on for the rest of the run.
    EXPECT_FALSE(file.change(s));
    EXPECT_TRUE(file.current().mute);
    EXPECT_TRUE(log::contains("cannot be written"));
    log::setEcho(true);
}

}  // namespace
}  // namespace fd
