// Rewarded videos in the shop through the advertising manager, and the store links.
#include <gtest/gtest.h>

#include "economy/ad_manager.h"
#include "economy/ad_platform.h"
#include "economy/promos.h"
#include "economy/store_links.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "shop_fixture.h"

namespace fd {
namespace {

using testing_shop::Shop;

// Each test runs on its own Runtime, but InAppPurchase::ID, AdManager::instance and
// WatchVideo::instance are statics that outlive it. SetUp clears them, along with the recorded
// store links and log lines, so that no test sees what another left behind.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InAppPurchase::ID = 0;
        AdManager::instance = {};
        WatchVideo::instance = {};
        clearOpenedStoreLinks();
        log::setEcho(false);
        log::clearRecord();
        // Videos take one second to load here, which is why the tests wait with seconds(1.2f)
        // before they expect one.
        rt.settings().adFillDelaySeconds = 1.0f;
    }
    // The host object is made once and reused, but a component is added on each call. A test that
    // needs the manager twice therefore keeps the returned reference or goes through
    // AdManager::instance.
    AdManager& manager() {
        if (!managerObject) managerObject = &rt.world().create("AdManager");
        return *managerObject->add<AdManager>();
    }
    // Rounds down to whole frames: 1.2f gives 72 of them. It steps `rt` only, so tests that make
    // their own Runtime step that one themselves.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) rt.frame(1.0f / 60);
    }
    Runtime rt;
    GameObject* managerObject = nullptr;
};

// The balance is one coin under the fixture's default price of 1500, so the purchase is refused
// and opens the panel that the reward later has to close.
TEST_F(AdsTest, WatchedVideoPaysTheShopOnALaterFrameAndTheNextVideoLoads) {
    rt.prefs().setInt("TotalScore", 1499);
    manager();
    Shop s(rt);
    seconds(1.2f);
    ASSERT_TRUE(AdManager::instance->rewardBasedVideo->isLoaded());
    s.shop->NextCar();
    s.shop->BuyCar();
    ASSERT_TRUE(s.notEnough->activeSelf());
    s.shop->WatchVideo();
    // The outcome waits for the frame loop instead of arriving inside the button's call.
    EXPECT_EQ(s.wallet->GetMoney(), 1499);
    EXPECT_TRUE(s.notEnough->activeSelf());
    s.frames(1);
    EXPECT_EQ(s.wallet->GetMoney(), 1599);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 1599);
    EXPECT_FALSE(s.notEnough->activeSelf());
    EXPECT_TRUE(log::contains("HandleRewardBasedVideoRewarded event received for 100 coins"));
    // Showing a video uses it up. The manager has to ask for another by itself, and that one needs
    // the fill delay again.
    EXPECT_FALSE(AdManager::instance->rewardBasedVideo->isLoaded());
    seconds(1.2f);
    EXPECT_TRUE(AdManager::instance->rewardBasedVideo->isLoaded());
}

// Covers both ways to have no video: one frame is too early for the first load, and with
// adNeverFill even 300 frames, five seconds, bring none.
TEST_F(AdsTest, NoVideoYetOrNeverShowsTheNoVideoPanel) {
    for (bool neverFill : {false, true}) {
        Runtime run;
        InAppPurchase::ID = 0;
        run.settings().adNeverFill = neverFill;
        run.world().create("AdManager").add<AdManager>();
        Shop s(run);
        for (int i = 0; i < (neverFill ? 300 : 1); ++i) run.frame(1.0f / 60);
        s.shop->WatchVideo();
        EXPECT_TRUE(s.noVideo->activeSelf()) << neverFill;
        EXPECT_FALSE(s.notEnough->activeSelf());
        s.frames(2);
        EXPECT_EQ(s.wallet->GetMoney(), 0);
        // The method that closes the panel for missing coins closes this one too.
        s.shop->NotEnoughCoinsPanelOff();
        EXPECT_FALSE(s.noVideo->activeSelf());
        // Cleared so that the second pass does not start with statics that refer to the first
        // pass's objects.
        AdManager::instance = {};
        WatchVideo::instance = {};
    }
}

TEST_F(AdsTest, RewardWithNoScreenWaitingIsIgnored) {
    manager();
    Shop s(rt);
    seconds(1.2f);
    // The shop has gone when a video is shown and its reward comes in.
    rt.world().remove(s.shop->object());
    s.frames(1);
    // The static must read as empty once the shop's object is gone, since the reward is delivered
    // through it.
    ASSERT_FALSE(WatchVideo::instance);
    AdManager::instance->ShowRewardedAd();
    s.frames(1);
    EXPECT_TRUE(log::contains("HandleRewardBasedVideoRewarded event received"));
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 0);
}

TEST_F(AdsTest, ManagerWithoutAScreenOrAScreenWithoutAManagerDoesNotFail) {
    // Only the return from the click matters here. The second half of the test then shows a video
    // in a world that never had a shop.
    WatchVideo orphan;  // never attached: it has no shop
    orphan.WatchVideoClicked();
    manager();
    seconds(1.2f);
    AdManager::instance->ShowRewardedAd();
    for (int i = 0; i < 2; ++i) rt.frame(1.0f / 60);
    EXPECT_TRUE(log::contains("HandleRewardBasedVideoRewarded event received"));
}

TEST_F(AdsTest, SecondManagerRemovesItselfAndTheFirstKeepsServing) {
    AdManager& first = manager();
    rt.frame(1.0f / 60);
    auto& copyObject = rt.world().create("AdManagerCopy");
    copyObject.add<AdManager>();
    // The reference reads as false once its object is destroyed, so the check never touches
    // `copyObject` after its removal.
    ObjectRef copy(copyObject);
    rt.frame(1.0f / 60);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdManager::instance.get(), &first);
    // Kept across scene loads.
    rt.world().scenes().addText("Other.json", R"({"objects": []})");
    rt.world().loadScene("Other");
    rt.frame(1.0f / 60);
    EXPECT_EQ(AdManager::instance.get(), &first);
    // The copy never subscribed: a watched video pays once, not once per manager made.
    rt.prefs().setInt("TotalScore", 1499);
    // Built after the scene change, so the shop under test belongs to the new scene while the
    // manager comes from the old one.
    Shop s(rt);
    seconds(1.2f);
    s.shop->WatchVideo();
    s.frames(2);
    // One payment makes 1499 + 100 = 1599; a second subscriber would have made it 1699.
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 1599);
}

// The type and amount reported with the reward reach the log only. The shop adds its own 100 each
// time, so 7 becomes 107 even for an amount of 0 or 5000.
TEST_F(AdsTest, AnyRewardTypeOrAmountPaysTheShopItsHundred) {
    struct Case {
        const char* type;
        double amount;
        const char* logged;
    };
    const Case cases[] = {
        {"gems", 2.5, "event received for 2.5 gems"},
        {"", 0, "event received for 0 "},
        {"coins", 5000, "event received for 5000 coins"},
    };
    for (const Case& c : cases) {
        Runtime run;
        InAppPurchase::ID = 0;
        AdManager::instance = {};
        WatchVideo::instance = {};
        log::clearRecord();
        run.settings().adFillDelaySeconds = 0.5f;
        run.world().create("AdManager").add<AdManager>();
        run.prefs().setInt("TotalScore", 7);
        Shop s(run);
        s.frames(1);
        // The reward is changed after the first frame and before the wait that lets the
        // half-second load finish.
        AdPlatform::of(run.world()).simulated().settings().rewardType = c.type;
        AdPlatform::of(run.world()).simulated().settings().rewardAmount = c.amount;
        s.frames(60);
        s.shop->WatchVideo();
        s.frames(2);
        EXPECT_EQ(s.wallet->GetMoney(), 107) << c.type;
        EXPECT_EQ(run.prefs().getInt("TotalScore"), 107) << c.type;
        EXPECT_TRUE(log::contains(c.logged)) << c.logged;
    }
}

TEST_F(AdsTest, VideoClosedBeforeItsEndPaysNothingAndTheNextOneLoads) {
    rt.prefs().setInt("TotalScore", 1499);
    manager();
    Shop s(rt);
    seconds(1.2f);
    SimulatedAdService& ads = AdPlatform::of(rt.world()).simulated();
    // Without this the video would be over within a frame or so, leaving no time to close it
    // halfway.
    ads.settings().headless = false;  // a video that plays for a while, as in the window
    s.shop->NextCar();
    s.shop->BuyCar();
    s.shop->WatchVideo();
    s.frames(30);
    ASSERT_TRUE(ads.isShowing());
    ads.close();
    s.frames(2);
    EXPECT_EQ(s.wallet->GetMoney(), 1499);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 1499);
    // Only a reward closes this panel, so the refused purchase is still on screen after the early
    // close.
    EXPECT_TRUE(s.notEnough->activeSelf());
    EXPECT_FALSE(s.noVideo->activeSelf());
    EXPECT_FALSE(log::contains("HandleRewardBasedVideoRewarded"));
    // Closing a video early must start the next load just as a watched one does.
    seconds(1.2f);
    EXPECT_TRUE(AdManager::instance->rewardBasedVideo->isLoaded());
}

TEST_F(AdsTest, StoreLinksAreThePrefixAndTheIdWithNothingEscaped) {
    rt.settings().storeId = "com.example.family_day";
    rt.settings().publisherName = "Happy  Kids Games";
    // Slots count from 1 and the ids from 0, so index 2 belongs to PromoSlot3.
    rt.settings().promoStoreIds[2] = "org.other.game?x=1&y=2";
    AdManager& m = manager();
    m.RateUs();
    m.MoreGames();
    auto* promos = rt.world().create("Promos").add<Promos>();
    promos->PromoSlot3();
    promos->PromoSlot3();
    // Each space in the publisher name becomes a plus, so the double space gives two, while `?`,
    // `=` and `&` in an id pass through unchanged. Pressing the same slot twice records two links.
    std::vector<std::string> expected = {
        "market://details?id=com.example.family_day",
        "market://search?q=pub:Happy++Kids+Games",
        "market://details?id=org.other.game?x=1&y=2",
        "market://details?id=org.other.game?x=1&y=2",
    };
    EXPECT_EQ(openedStoreLinks(), expected);

    // Each slot, called by the name its button is bound to, opens its own game and no other.
    for (int slot = 1; slot <= Promos::kSlots; ++slot)
        rt.settings().promoStoreIds[static_cast<size_t>(slot - 1)] = "promo.game" + std::to_string(slot);
    // Emptied so that the number of recorded links equals the slot number on each turn of the
    // loop.
    clearOpenedStoreLinks();
    for (int slot = 1; slot <= Promos::kSlots; ++slot) {
        ASSERT_TRUE(promos->call("PromoSlot" + std::to_string(slot), CallArg{})) << slot;
        ASSERT_EQ(openedStoreLinks().size(), static_cast<size_t>(slot));
        EXPECT_EQ(openedStoreLinks().back(), "market://details?id=promo.game" + std::to_string(slot));
    }
    // The id is read from the current settings, so it shows the value that the loop above stored
    // at index 4.
    EXPECT_EQ(Promos::PROMO5_BUNDLE_ID(), "promo.game5");
}

}  // namespace
}  // namespace fd
