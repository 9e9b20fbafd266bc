// The shop's wallet: what it loads and stores, its limits, its sounds and the developer keys.
#include <gtest/gtest.h>

#include <climits>

#include "economy/money_management.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

class WalletTest : public ::testing::Test {
protected:
    // The balance is stored before the wallet starts, as a previous run would have left it.
    MoneyManagement& start(int stored, const std::string& key = "TotalScore") {
        // Stored under "TotalScore" whatever `key` is, because the wallet loads from there even
        // when it saves under another name.
        rt.prefs().setInt("TotalScore", stored);
        auto& o = rt.world().create("Wallet");
        label = o.add<Text>();
        o.add<AudioSource>();
        wallet = o.add<MoneyManagement>();
        wallet->totalMoneyText = label;
        wallet->totalMoneyKey = key;
        // The first frame starts the wallet and loads the balance, so the label and key have to be
        // set before it.
        rt.frame(1.0f / 60);
        return *wallet;
    }
    Runtime rt;
    Text* label = nullptr;
    MoneyManagement* wallet = nullptr;
};

TEST_F(WalletTest, SpendingShowsAndStoresTheNewBalance) {
    auto& w = start(2000);
    EXPECT_EQ(w.GetMoney(), 2000);
    // SetMoney adds its argument to the balance instead of replacing it: 2000 - 1500 = 500.
    w.SetMoney(-1500);
    EXPECT_EQ(label->text, "500");
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 500);
}

// The 100 comes from "TotalScore", but the new 125 goes to "ShopCoins" and leaves the source
// alone.
TEST_F(WalletTest, ChangeMoneyStoresUnderItsOwnKeyOnly) {
    auto& w = start(100, "ShopCoins");
    w.ChangeMoney(25);
    EXPECT_EQ(w.GetMoney(), 125);
    EXPECT_EQ(rt.prefs().getInt("ShopCoins"), 125);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 100);
}

TEST_F(WalletTest, BalanceStopsAtTheIntegerLimitsInsteadOfWrapping) {
    struct Case {
        int stored;
        int change;
        int expected;
    };
    const Case cases[] = {
        {INT_MAX - 10, 100, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 10, -100, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {-20, 50, 30},
    };
    for (const Case& c : cases) {
        // This wallet is attached to no object and gets no frame, so its balance is set in the
        // field directly. It also has no label, which SetMoney must tolerate.
        MoneyManagement w;
        w.totalMoney = c.stored;
        w.SetMoney(c.change);
        EXPECT_EQ(w.GetMoney(), c.expected) << c.stored << " + " << c.change;
        EXPECT_EQ(prefs().getInt("TotalScore"), c.expected);
    }
}

TEST_F(WalletTest, EveryIdButZeroPlaysTheRefusalSound) {
    auto& w = start(0);
    auto& sounds = AudioService::of(rt.world());
    // Empties the record of sounds, so that the three counted below come from this loop alone.
    sounds.takePlayed();
    for (int id : {0, 1, 7}) w.PlayAudio(id);
    auto played = sounds.takePlayed();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, w.buyClip);
    EXPECT_EQ(played[1].clip, w.errorClip);
    EXPECT_EQ(played[2].clip, w.errorClip);
}

// With the mode off, neither key may change anything. With it on, E adds 1000000 to the stored
// score, and H sets both the saved level and the score to 0.
TEST_F(WalletTest, DeveloperKeysWorkOnlyInDeveloperMode) {
    start(7);
    rt.prefs().setInt("SavedLevel", 4);
    rt.script().tapKey(Key::H);
    rt.frame(1.0f / 60);
    rt.script().tapKey(Key::E);
    rt.frame(1.0f / 60);
    EXPECT_EQ(rt.prefs().getInt("SavedLevel"), 4);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 7);

    rt.settings().developerMode = true;
    rt.frame(1.0f / 60);  // a frame without the key, so the next tap is a new press
    rt.script().tapKey(Key::E);
    rt.frame(1.0f / 60);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 1000007);
    // The label waits for the wallet's next start.
    EXPECT_EQ(label->text, "7");
    // Again a frame without a key between the two taps.
    rt.frame(1.0f / 60);
    rt.script().tapKey(Key::H);
    rt.frame(1.0f / 60);
    EXPECT_EQ(rt.prefs().getInt("SavedLevel"), 0);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 0);
}

// The key stays down for five frames, but only the first counts as a press, so the score holds
// exactly one gift.
TEST_F(WalletTest, HeldKeyGivesTheGiftOncePerPress) {
    start(0);
    rt.settings().developerMode = true;
    rt.script().holdKey(Key::E);
    for (int i = 0; i < 5; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), MoneyManagement::kDeveloperGift);
}

}  // namespace
}  // namespace fd
