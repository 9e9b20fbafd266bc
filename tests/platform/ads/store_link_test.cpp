/*
 * Checks the path of a store link from the text the game builds to the address a desktop is asked
 * to open. The link functions only join strings; LinkOpener::open() records and logs an accepted
 * link, then turns it into an https address, hands that to the launcher, or tells the player why
 * nothing opened. FakeDesktop stands in for both callbacks, so a test can see which way a link
 * went.
 */
#include "platform/ads/store_link.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/web_link.h"

namespace fd {
namespace {

// A desktop that records what it was given and what the player was told.
struct FakeDesktop {
    std::vector<std::string> launched;
    std::vector<std::string> told;
    bool refuses = false;

    // The callbacks point back at this object, so the desktop must outlive the opener and not be
    // moved. A launch is noted even when it is refused, and the reason travels back through why.
    LinkOpener opener() {
        return LinkOpener({.launcher =
                               [this](const std::string& link, std::string& why) {
                                   launched.push_back(link);
                                   if (refuses) why = "no handler";
                                   return !refuses;
                               },
                           .tell = [this](const std::string& sentence) { told.push_back(sentence); }});
    }
};

TEST(StoreLinks, TheDesktopGetsOnlyTheHttpsFormFromTheGamesOwnPages) {
    struct Case {
        const char* what;
        std::string link;
        const char* launched;  // null: nothing handed on, the player told
    };
    // Store links are rebuilt on the game's own pages: the id is escaped and added to the first
    // page given to setWebPages(), so a blank becomes %20 and & becomes %26. A publisher link
    // gives the second page, whatever the publisher's name.
    const Case cases[] = {
        {"the game's page", storePageLink("org.familyday.game"),
         "https://pages.test/games/org.familyday.game"},
        {"an id with odd letters is escaped", "market://details?id=a b\"$(rm)&c",
         "https://pages.test/games/a%20b%22%24%28rm%29%26c"},
        {"the publisher's list", publisherPageLink("Family Day Games"), "https://pages.test/games"},
        {"an https page goes as it is", "https://pages.test/privacy", "https://pages.test/privacy"},
        {"plain http is not taken", "http://pages.test/", nullptr},
        {"nor a file", "file:///etc/passwd", nullptr},
        {"nor another scheme", "javascript:alert(1)", nullptr},
        {"nor an https link with a blank", "https://pages.test/a b", nullptr},
        {"nor one without a host", "https:///path", nullptr},
        {"a store link with no id", "market://details?id=", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDesktop desktop;
        LinkOpener links = desktop.opener();
        links.setWebPages("https://pages.test/games/", "https://pages.test/games");
        // True means the link was accepted and recorded, not that a page opened; it holds for the
        // rows where nothing is launched too.
        EXPECT_TRUE(links.open(c.link));
        EXPECT_EQ(links.opened(), std::vector<std::string>{c.link}) << "the game's own record keeps the link";
        EXPECT_TRUE(log::contains("opened " + c.link));
        if (c.launched) {
            EXPECT_EQ(desktop.launched, std::vector<std::string>{c.launched});
            EXPECT_TRUE(desktop.told.empty());
        } else {
            EXPECT_TRUE(desktop.launched.empty());
            ASSERT_EQ(desktop.told.size(), 1u);
        }
    }
}

TEST(StoreLinks, UnsetPagesAndARefusingDesktopAreToldNotSilent) {
    FakeDesktop desktop;
    LinkOpener links = desktop.opener();
    links.setWebPages("", "");
    links.open(storePageLink("x"));
    links.open(publisherPageLink("P"));
    EXPECT_TRUE(desktop.launched.empty());
    // One sentence for each link that had no page to go to.
    EXPECT_EQ(desktop.told.size(), 2u);
    desktop.refuses = true;
    // An https link needs no pages set, so it does reach the launcher; the refusal then adds the
    // third sentence and puts the launcher's reason in the log.
    links.open("https://pages.test/");
    EXPECT_EQ(desktop.told.size(), 3u);
    EXPECT_NE(desktop.told.back().find("https://pages.test/"), std::string::npos);
    EXPECT_TRUE(log::contains("could not open https://pages.test/: no handler"));
}

TEST(StoreLinks, HeadlessOnlyLogsAndRecordsAndBadLinksAreRefused) {
    LinkOpener links;
    const std::string url = storePageLink("com.example.game");
    ASSERT_TRUE(links.open(url));
    ASSERT_TRUE(links.open(url));
    EXPECT_EQ(links.opened(), (std::vector<std::string>{url, url})) << "the same page twice opens twice";
    EXPECT_FALSE(links.open(""));
    EXPECT_FALSE(links.open("--help"));
    EXPECT_FALSE(links.open(std::string_view("market://a\0b", 12)));
    // Refused links leave no record, so only the two good calls count.
    EXPECT_EQ(links.opened().size(), 2u);
}

TEST(StoreLinks, FormsJoinThePrefixUnescaped) {
    EXPECT_EQ(storePageLink("com.example.game"), "market://details?id=com.example.game");
    // The id goes in as it is; escaping happens later, when the opener makes the https form.
    EXPECT_EQ(storePageLink("a&b=c d"), "market://details?id=a&b=c d");
    // Each blank becomes its own plus sign, so two blanks give two.
    EXPECT_EQ(publisherPageLink("Example  Games"), "market://search?q=pub:Example++Games");
    EXPECT_EQ(publisherPageLink(""), "market://search?q=pub:");
}

TEST(WebLink, OnlyPlainHttpsAddresses) {
    EXPECT_TRUE(isWebLink("https://familyday.org/games/org.familyday.game"));
    EXPECT_TRUE(isWebLink("https://a.test/?q=1&r=2#top"));
    // The scheme is matched by exact case, a host must follow it, and blanks, line ends, quotes,
    // angle brackets, backslashes and an @ before the host are turned down.
    for (const char* bad :
         {"", "https://", "http://a.test", "HTTPS://a.test", " https://a.test", "https://a.test/\n",
          "https://a.test/'x'", "https://a.test/<x>", "https://@evil.test", "https://a.test/\\"})
        EXPECT_FALSE(isWebLink(bad)) << bad;
}

}  // namespace
}  // namespace fd
