// Which folder the game reads its assets from: what is asked for, then an installed copy beside the
// program, then the source tree.
#include "app/assets_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fd {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary root with two installed trees, `usr` with a scenes folder and
// `half` without, plus a plain file.
class AssetsDir : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the path must sit in a writable string, and
        // root_ is taken from it only afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "fd-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // An installed tree with its assets, and one whose share/familyday lacks scenes.
        fs::create_directories(root_ / "usr/share/familyday/scenes");
        fs::create_directories(root_ / "usr/bin");
        fs::create_directories(root_ / "half/share/familyday/sprites");
        // No program is put in either bin folder: the cases pass only its path, from which
        // ../share/familyday is found.
        fs::create_directories(root_ / "half/bin");
        std::ofstream(root_ / "plain-file") << "not a folder";
    }
    void TearDown() override {
        // With an error code remove_all reports a failed clean-up there instead of throwing.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The lookup owns its map, so it can outlive this call. A missing name gives nullopt while an
    // empty value comes back as an empty string, which keeps the two apart for the third case.
    static EnvironmentLookup environment(std::map<std::string, std::string> values) {
        return [values = std::move(values)](const char* name) -> std::optional<std::string> {
            const auto it = values.find(name);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }

    fs::path root_;
};

TEST_F(AssetsDir, AskedForThenInstalledThenSourceTree) {
    struct Case {
        const char* what;
        std::optional<std::string> flag;
        std::map<std::string, std::string> env;
        fs::path program;
        fs::path expected;
    };
    const fs::path installed = root_ / "usr/share/familyday";
    const fs::path source = fs::path(FD_SOURCE_DIR) / "assets";
    // Nothing here creates /chosen or /env, yet both are expected back unchanged: a folder asked
    // for is taken as given, while an installed one needs scenes to be chosen.
    const Case cases[] = {
        {"the flag wins over everything",
         "/chosen",
         {{kAssetsVariable, "/env"}},
         root_ / "usr/bin/familyday",
         "/chosen"},
        {"then the environment",
         std::nullopt,
         {{kAssetsVariable, "/env"}},
         root_ / "usr/bin/familyday",
         "/env"},
        {"empty values count as unset",
         std::string(),
         {{kAssetsVariable, ""}},
         root_ / "usr/bin/familyday",
         installed},
        {"the installed copy beside the program", std::nullopt, {}, root_ / "usr/bin/familyday", installed},
        {"an installed folder without scenes is passed over",
         std::nullopt,
         {},
         root_ / "half/bin/familyday",
         source},
        {"no program file known", std::nullopt, {}, fs::path(), source},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveAssetsDir(c.flag, c.program, environment(c.env)), c.expected) << c.what;
}

TEST_F(AssetsDir, AFolderWithoutScenesCannotBeTheAssets) {
    EXPECT_EQ(assetsFolderProblem(root_ / "usr/share/familyday"), "");
    EXPECT_EQ(assetsFolderProblem(root_ / "missing"), "there is no such folder");
    EXPECT_EQ(assetsFolderProblem(root_ / "plain-file"), "it is not a folder");
    EXPECT_EQ(assetsFolderProblem(root_ / "half/share/familyday"), "it has no scenes folder");
}

TEST_F(AssetsDir, TheRunningProgramIsThisTest) {
    const fs::path self = runningProgramFile();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    // This is the test executable's own file name, so renaming that program means changing it here
    // too.
    EXPECT_EQ(self.filename(), "fd_app_test");
}

}  // namespace
}  // namespace fd
