/*
 * Tests the file that remembers which fonts fontconfig chose, so that it need not be asked on each
 * run. The fixture builds a small world of its own in a temporary folder, with fonts,
 * configuration and a map in place of the environment variables. lookUp computes the key from that
 * world and passes rememberedFontFiles a callback that counts its calls. The tests then change the
 * world or the kept file and read the counter: it must rise by one when the kept answer no longer
 * holds and stay put when it does.
 */
#include "platform/render/detail/font_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>

#include "platform/core/log.h"

namespace fd::detail {
namespace {

namespace fs = std::filesystem;

class FontCache : public ::testing::Test {
public:  // the cases below change the fixture's files
    fs::path root = fs::temp_directory_path() / ("fd_font_cache_" + std::to_string(::getpid()));
    fs::path cacheFile = root / "cache" / "fonts.txt";
    fs::path regular = root / "fonts" / "Sans.ttf";
    fs::path bold = root / "fonts" / "Sans-Bold.otf";
    // Stands in for the process environment, so the tests can change a variable without touching
    // the real one or depending on the machine's settings.
    std::map<std::string, std::string> variables;
    // Counts how often the font question was really put; it is never reset, so tests that make
    // several changes compare it with a value taken just before.
    int asked = 0;

    void SetUp() override {
        log::setEcho(false);
        fs::create_directories(root / "fonts");
        // The files hold only the word "font", so the lookup has to accept a kept answer without
        // parsing the fonts it names.
        for (const fs::path& font : {regular, bold}) std::ofstream(font) << "font";
        variables = {{"HOME", (root / "home").string()},
                     {"FONTCONFIG_PATH", (root / "etc").string()},
                     {"LANG", "en_GB.UTF-8"}};
        fs::create_directories(root / "etc" / "conf.d");
        std::ofstream(root / "etc" / "fonts.conf") << "<fontconfig/>";
    }
    void TearDown() override { fs::remove_all(root); }

    // The lookup reads the fixture's map at the time of each call, so later changes to variables
    // are seen, and it must not outlive the fixture. A name missing from the map gives no value,
    // which is distinct from a variable set to an empty string.
    EnvironmentLookup environment() const {
        return [this](const char* name) -> std::optional<std::string> {
            auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional(found->second);
        };
    }
    // The key is computed afresh on each call, which is how a changed file or variable comes to
    // light. The callback answers with the fixture's own fonts and runs only when the kept answer
    // is not used.
    FontFiles lookUp(const std::optional<fs::path>& file = {}) {
        return rememberedFontFiles(file.value_or(cacheFile), fontLookupKey(environment()), [this] {
            ++asked;
            return FontFiles{regular.string(), bold.string()};
        });
    }
    // A time no earlier write can share: the clock the kernel stamps files with is coarse.
    static void stampLater(const fs::path& path, int seconds) {
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
    }
};

TEST_F(FontCache, TheAnswerIsKeptUntilWhatItDependsOnChanges) {
    EXPECT_EQ(lookUp().regular, regular.string());
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(fs::exists(cacheFile));
    const FontFiles kept = lookUp();
    EXPECT_EQ(asked, 1) << "the second run reads the kept answer";
    EXPECT_EQ(kept.regular, regular.string());
    EXPECT_EQ(kept.bold, bold.string());

    struct Change {
        const char* what;
        std::function<void(FontCache&)> make;
    };
    // The changes run in this order and pile up, each starting from the state the last one left.
    // Edits to things that already exist get a later time stamp, while a file that newly appears
    // must be noticed without one.
    const Change changes[] = {
        {"the configuration file is edited",
         [](FontCache& t) { stampLater(t.root / "etc" / "fonts.conf", 5); }},
        {"a rule is added to conf.d",
         [](FontCache& t) {
             std::ofstream(t.root / "etc" / "conf.d" / "60-prefer.conf") << "<fontconfig/>";
             // Adding a file alters the folder's own modification time, so it is the folder that
             // is stamped and not the new file.
             stampLater(t.root / "etc" / "conf.d", 10);
         }},
        {"the player's own configuration appears",
         [](FontCache& t) {
             fs::create_directories(t.root / "home" / ".config" / "fontconfig");
             std::ofstream(t.root / "home" / ".config" / "fontconfig" / "fonts.conf") << "<fontconfig/>";
         }},
        {"a font is installed for the player",
         [](FontCache& t) {
             fs::create_directories(t.root / "home" / ".local" / "share" / "fonts");
             std::ofstream(t.root / "home" / ".local" / "share" / "fonts" / "New.ttf") << "font";
             stampLater(t.root / "home" / ".local" / "share" / "fonts", 15);
         }},
        {"another language", [](FontCache& t) { t.variables["LANG"] = "ja_JP.UTF-8"; }},
        {"fontconfig is pointed at another file",
         [](FontCache& t) { t.variables["FONTCONFIG_FILE"] = (t.root / "etc" / "fonts.conf").string(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const int before = asked;
        change.make(*this);
        // The first lookup after a change has to ask once and store the answer under the new key;
        // the second, with nothing changed, must find it there.
        lookUp();
        EXPECT_EQ(asked, before + 1) << "a change asks fontconfig again";
        lookUp();
        EXPECT_EQ(asked, before + 1) << "and its answer is kept in turn";
    }
}

TEST_F(FontCache, AKeptAnswerThatCannotBeUsedIsAskedAgain) {
    struct Case {
        const char* what;
        std::function<void(FontCache&)> spoil;
    };
    const Case cases[] = {
        {"the font file is gone", [](FontCache& t) { fs::remove(t.bold); }},
        {"the kept file is damaged",
         [](FontCache& t) { std::ofstream(t.cacheFile) << "familyday font lookup 1\nHO"; }},
        {"the kept file is cut short",
         [](FontCache& t) {
             // The key is computed from the present state, so the heading and key match and only
             // the rest is at fault: the last line is unfinished and the bold font is missing.
             const std::string key = fontLookupKey(t.environment());
             std::ofstream(t.cacheFile) << "familyday font lookup 1\n"
                                        << key << "regular " << t.regular.string();
         }},
        {"the kept file names something that is not a font",
         [](FontCache& t) {
             // Heading, key and layout are all valid here, and the regular path names a file that
             // exists on ordinary Linux systems. Being present is therefore not enough for a path
             // to be accepted as a font.
             const std::string key = fontLookupKey(t.environment());
             std::ofstream(t.cacheFile) << "familyday font lookup 1\n"
                                        << key << "regular /etc/passwd\nbold " << t.bold.string() << "\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the font that the first case deletes, so each case starts with both files in
        // place.
        for (const fs::path& font : {regular, bold}) std::ofstream(font) << "font";
        // Makes sure a usable answer is kept before it is spoiled. It may or may not ask,
        // depending on the case before, so the counter is read only afterwards.
        lookUp();
        const int before = asked;
        c.spoil(*this);
        const FontFiles files = lookUp();
        EXPECT_EQ(asked, before + 1);
        EXPECT_EQ(files.regular, regular.string());
    }
}

TEST_F(FontCache, WithoutACacheFolderFontconfigIsAskedEveryTime) {
    const std::string key = fontLookupKey(environment());
    auto ask = [this] {
        ++asked;
        return FontFiles{regular.string(), bold.string()};
    };
    // Without a file there is nowhere to keep the answer, so the same key asks again on the second
    // call.
    rememberedFontFiles(std::nullopt, key, ask);
    rememberedFontFiles(std::nullopt, key, ask);
    EXPECT_EQ(asked, 2);
    // A folder that cannot be made (a file stands in its way) is only logged.
    std::ofstream(root / "blocked") << "a file";
    // The path needs a folder where a plain file already stands. Storing the answer fails, but the
    // caller must still get the fonts, since the cache only saves time.
    EXPECT_EQ(rememberedFontFiles(root / "blocked" / "fonts.txt", key, ask).regular, regular.string());
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace fd::detail
