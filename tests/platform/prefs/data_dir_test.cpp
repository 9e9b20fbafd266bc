/*
 * Checks how the folders for data, state, config and cache are chosen from a command-line value
 * and environment variables, and how an unusable data folder is described. The data, state and
 * config functions take a lookup function, so their tests hand them a map in place of the real
 * environment. The cache function takes no lookup, so its test changes the process's own variables
 * and puts them back at the end.
 */
#include "platform/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

TEST(DataDir, PrecedenceAndEmptyValues) {
    struct Case {
        const char* what;
        std::optional<std::string> commandLine;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // Every source below the command line is set here, so a case using this map shows which one
    // wins and not merely which one is present.
    const std::map<std::string, std::string> everything = {
        {"FAMILYDAY_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    // The command line and FAMILYDAY_DATA_DIR name the folder itself, while XDG_DATA_HOME and HOME
    // name a parent: "/cli/dir" is used as it is, but "/xdg" becomes "/xdg/familyday".
    const Case cases[] = {
        {"the command line wins", "/cli/dir", everything, "/cli/dir"},
        {"then the game's variable", std::nullopt, everything, "/env/dir"},
        {"then XDG", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/familyday"},
        {"then the home folder", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/familyday"},
        {"an empty command-line value is unset", "", everything, "/env/dir"},
        {"an empty variable is unset",
         std::nullopt,
         {{"FAMILYDAY_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/familyday"},
        {"a relative XDG_DATA_HOME is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "/h"}},
         "/h/.local/share/familyday"},
    };
    for (const auto& c : cases) {
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            // A missing variable gives nullopt and one set to "" gives an empty string. The
            // resolver gets to see the difference and must treat both as unset.
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(resolveDataDir(c.commandLine, lookup), std::filesystem::path(c.expected)) << c.what;
    }
}

// The log's and the player settings' folders follow the same XDG rules, each its own variable.
TEST(DataDir, StateAndConfigFoldersFollowTheirOwnVariables) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::string state, config;
    };
    // Both folders are resolved from the same environment in each row, so a function that reads
    // the other's variable gives a wrong path.
    const Case cases[] = {
        {"XDG first",
         {{"XDG_STATE_HOME", "/st"}, {"XDG_CONFIG_HOME", "/cf"}, {"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}},
         "/st/familyday",
         "/cf/familyday"},
        {"then the home folder", {{"HOME", "/h"}}, "/h/.local/state/familyday", "/h/.config/familyday"},
        {"relative and empty ones are ignored",
         {{"XDG_STATE_HOME", "st"}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/state/familyday",
         "/h/.config/familyday"},
        {"the data folder's variables do not move them",
         {{"FAMILYDAY_DATA_DIR", "/e"}, {"HOME", "/h"}},
         "/h/.local/state/familyday",
         "/h/.config/familyday"},
    };
    for (const auto& c : cases) {
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(resolveStateDir(lookup), std::filesystem::path(c.state)) << c.what;
        EXPECT_EQ(resolveConfigDir(lookup), std::filesystem::path(c.config)) << c.what;
    }
}

TEST(DataDir, RelativeChoicesBecomeAbsolute) {
    const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    // The relative name is joined to the working directory at the time of the call, so a later
    // change of directory does not move the folder.
    const auto fromCli = resolveDataDir(std::string("saves"), none);
    EXPECT_TRUE(fromCli.is_absolute());
    EXPECT_EQ(fromCli, std::filesystem::current_path() / "saves");
}

TEST(DataDir, FoldersThatCannotHoldTheGamesFilesAreNamedWithTheReason) {
    test::TempFolder root;
    test::writeBytes(root / "plain", "x");
    struct Case {
        const char* what;
        std::filesystem::path folder;
        std::string problem;  // a part of the reason; empty when the folder is fine
    };
    // Permission bits do not hold root back, so the last row uses /proc, where the kernel refuses
    // new folders to everyone.
    const Case cases[] = {
        {"a folder not made yet", root / "new/familyday", ""},
        {"a plain file", root / "plain", "not a folder"},
        {"below a plain file", root / "plain/familyday", "cannot be made"},
        {"where nothing can be made, even by root", "/proc/familyday-data", "cannot be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = dataFolderProblem(c.folder);
        // For a usable folder the call does more than answer: it makes "new/familyday" along with
        // its missing parent, and must leave nothing inside.
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
            EXPECT_TRUE(std::filesystem::is_empty(c.folder)) << "the probe is gone";
        } else {
            // Just a part of the reason is compared, so the rest of the message may vary; on
            // failure the whole text is printed.
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(DataDir, TheCacheFolderFollowsItsVariables) {
    struct Case {
        // A null xdg or home means the variable is not set at all, which differs from "", a
        // variable set to nothing.
        const char* name;
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"XDG_CACHE_HOME first", "/xdg", "/home/p", fs::path("/xdg/familyday")},
        {"a relative XDG_CACHE_HOME is ignored", "rel", "/home/p", fs::path("/home/p/.cache/familyday")},
        {"an empty one too", "", "/home/p", fs::path("/home/p/.cache/familyday")},
        {"neither known", nullptr, nullptr, std::nullopt},
    };
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before the first change, because setenv and unsetenv may invalidate
    // the pointers that getenv returned.
    const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    auto set = [](const char* name, const char* value) {
        // setenv needs a real string, so null goes to unsetenv. The last argument, 1, makes it
        // replace a value that is already there.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("XDG_CACHE_HOME", c.xdg);
        set("HOME", c.home);
        // EXPECT lets the test go on after a mismatch, so the lines that restore the variables
        // still run. An ASSERT would return early and leave the changed HOME to later tests in
        // this process.
        EXPECT_EQ(defaultCacheFolder(), c.expected);
    }
    set("XDG_CACHE_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace fd
