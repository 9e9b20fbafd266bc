// The window's run of the game keeps the player's progress in the data folder the environment
// names; the other front ends keep it in memory unless --data-dir is given.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/front_ends.h"
#include "platform/core/log.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary root and passes the environment in as a lookup function, so
// the data folder is resolved from the test's values and not from the HOME of the machine running
// it.
class WindowSetup : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "fd-app-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the string must be writable and holds the real
        // folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The window's run opens the sound device; tests need none.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        log::setEcho(false);
        log::clearRecord();
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The returned lookup owns its map, so it outlives the argument. An unset name gives nullopt,
    // which is distinct from a name set to an empty string.
    EnvironmentLookup environment(std::map<std::string, std::string> values) const {
        return [values = std::move(values)](const char* name) -> std::optional<std::string> {
            const auto it = values.find(name);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }
    static int logLinesContaining(const std::string& text) {
        const auto& lines = log::record();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }

    fs::path root_;
};

TEST_F(WindowSetup, ProgressLivesInTheResolvedDataFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> dataDir;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    const std::string r = root_.string();
    // The environment cases end in a familyday subfolder, while --data-dir is used exactly as
    // given: r + "/chosen" holds prefs.json directly.
    const Case cases[] = {
        {"XDG_DATA_HOME, not made yet",
         std::nullopt,
         {{"XDG_DATA_HOME", r + "/xdg"}, {"HOME", r + "/home"}},
         root_ / "xdg/familyday"},
        {"the home folder when XDG says nothing",
         std::nullopt,
         {{"HOME", r + "/home"}},
         root_ / "home/.local/share/familyday"},
        {"--data-dir before the environment",
         r + "/chosen",
         {{"XDG_DATA_HOME", r + "/xdg"}},
         root_ / "chosen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log::clearRecord();
        AppOptions options;
        options.dataDir = c.dataDir;
        {
            // The inner scope destroys this runtime before the next one is made, so the level read
            // back later has to come from the file.
            auto runtime = makeWindowRuntime(options, environment(c.env));
            EXPECT_TRUE(fs::is_directory(c.expected));
            ASSERT_TRUE(runtime->prefs().persistent());
            EXPECT_EQ(*runtime->prefs().filePath(), c.expected / "prefs.json");
            runtime->prefs().setInt("SavedLevel", 3);
            // One frame after the change the file must already exist; the check runs while the
            // runtime is alive, so saving only at shutdown would fail it.
            runtime->frame(1.0f / 60.0f);
            EXPECT_TRUE(fs::exists(c.expected / "prefs.json"));
        }
        // Counted before the second start, so that only the first start's lines since clearRecord
        // are in the record.
        EXPECT_EQ(logLinesContaining("data folder: " + c.expected.string()), 1);
        // The next start of the game finds the win.
        auto again = makeWindowRuntime(options, environment(c.env));
        EXPECT_EQ(again->prefs().getInt("SavedLevel"), 3);
    }
}

TEST_F(WindowSetup, HeadlessRunsKeepPreferencesInMemoryUnlessGivenAFolder) {
    AppOptions options;
    auto memory = makeRuntime(options, true);
    EXPECT_FALSE(memory->prefs().persistent());

    // The same options are used again, so the data folder is the only difference between the two
    // runs.
    options.dataDir = (root_ / "given").string();
    auto kept = makeRuntime(options, true);
    ASSERT_TRUE(kept->prefs().persistent());
    EXPECT_EQ(*kept->prefs().filePath(), root_ / "given" / "prefs.json");
}

}  // namespace
}  // namespace fd
