#include "platform/ads/store_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/log.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A stand-in opener that writes how many arguments it got and each one to its own file.
class FakeOpener : public ::testing::Test {
protected:
    fs::path dir;
    fs::path script;

    void SetUp() override {
        log::setEcho(false);
        log::clearRecord();
        dir = fs::temp_directory_path() /
              ("fd_links_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        script = dir / "opener";
        std::ofstream(script)
            << "#!/bin/sh\n"
               "out=$(dirname \"$0\")\n"
               "i=0\n"
               "for a in \"$@\"; do i=$((i+1)); printf '%s' \"$a\" > \"$out/arg$i\"; done\n"
               "printf '%s' \"$#\" > \"$out/count.tmp\" && mv \"$out/count.tmp\" \"$out/count\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    bool waitFor(const fs::path& p) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(p) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return fs::exists(p);
    }
    bool waitCollected(const LinkOpener& links) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (links.runningOpeners() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return links.runningOpeners() == 0;
    }
};

TEST_F(FakeOpener, LinkReachesTheOpenerAsOneUnchangedArgument) {
    fs::path sentinel = dir / "pwned";
    const std::string urls[] = {
        storePageLink("com.example.game"),
        publisherPageLink("Example Games Studio"),
        "market://details?id=a b  c",
        "market://details?id=\"double\" 'single' `tick`",
        "market://details?id=$(touch " + sentinel.string() + ")",
        "market://details?id=x; touch " + sentinel.string() + " && echo | cat > " + sentinel.string(),
        "market://details?id=$HOME * ?\\n \\ ~ <in >out",
    };
    for (const auto& url : urls) {
        fs::remove(dir / "count");
        fs::remove(dir / "arg1");
        LinkOpener links({.opener = script.string(), .launch = true});
        ASSERT_TRUE(links.open(url)) << url;
        ASSERT_TRUE(waitFor(dir / "count")) << url;
        EXPECT_EQ(readFile(dir / "count"), "1") << url;
        EXPECT_EQ(readFile(dir / "arg1"), url);
        EXPECT_TRUE(waitCollected(links)) << "the opener was never collected: " << url;
        EXPECT_EQ(links.opened(), std::vector<std::string>{url});
        EXPECT_TRUE(log::contains("opened " + url)) << url;
    }
    EXPECT_FALSE(fs::exists(sentinel)) << "a shell ran part of a link";
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(FakeOpener, HeadlessOnlyLogsAndRecords) {
    LinkOpener links({.opener = script.string(), .launch = false});
    std::string url = storePageLink("com.example.game");
    ASSERT_TRUE(links.open(url));
    ASSERT_TRUE(links.open(url));
    EXPECT_EQ(links.opened(), (std::vector<std::string>{url, url})) << "the same page twice opens twice";
    EXPECT_TRUE(log::contains("opened market://details?id=com.example.game"));
    EXPECT_EQ(links.runningOpeners(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir / "count"));
}

TEST_F(FakeOpener, RefusedLinksAndMissingOpenersAreLoggedNotRecorded) {
    LinkOpener links({.opener = script.string(), .launch = true});
    EXPECT_FALSE(links.open(""));
    EXPECT_FALSE(links.open("--help"));
    EXPECT_FALSE(links.open(std::string_view("market://a\0b", 12)));
    LinkOpener missing({.opener = (dir / "no-such-opener").string(), .launch = true});
    EXPECT_FALSE(missing.open(storePageLink("x")));
    EXPECT_TRUE(log::contains("could not start"));
    EXPECT_TRUE(links.opened().empty());
    EXPECT_TRUE(missing.opened().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir / "count"));
}

TEST(StoreLinks, FormsJoinThePrefixUnescaped) {
    EXPECT_EQ(storePageLink("com.example.game"), "market://details?id=com.example.game");
    EXPECT_EQ(storePageLink("a&b=c d"), "market://details?id=a&b=c d");
    EXPECT_EQ(publisherPageLink("Example  Games"), "market://search?q=pub:Example++Games");
    EXPECT_EQ(publisherPageLink(""), "market://search?q=pub:");
}

}  // namespace
}  // namespace fd
