// The food menus and the tray zones against the real level controller: what each price serves on
// which menu, refusals that leave the balance and the menu alone, and the carrying pose that the
// tray zones and a purchase share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canteen/buy_food.h"
#include "canteen/carrying.h"
#include "canteen/pick_tray.h"
#include "economy/in_app_purchase.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

constexpr float kFrame = 1.f / 60;

// Runs BuyFood and PickTray against a started GameManager with two possible players. The
// controller, its score text, the popup canvas and the player's pose last through a whole test, so
// tests that loop over cases set them afresh for each one.
class CanteenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences and the chosen character's ID live outside the world, so values left by an
        // earlier test must be cleared before the controller starts.
        prefs().deleteAll();
        InAppPurchase::ID = 0;
        prefs().setInt(keys::kLevel, 4);
        // Created inactive so that the score text, canvas and players are all in place before
        // setActive and the first frame start the controller.
        GameObject& root = world.create("GameManager", nullptr, false);
        gm = root.add<GameManager>();
        gm->ScoreText = world.create("Score").add<Text>();
        gm->PopupCanvas = world.create("Popups");
        for (const char* name : {"Player0", "Player1"}) {
            GameObject& p = world.create(name, nullptr, false);
            p.setTag("Player");
            // The pose is an animator parameter, so each player needs it declared, initially
            // false, for carryingTray to have something to read.
            p.add<Animator>()->parameters.push_back({kCarryingTray, false});
            gm->Player.push_back(p);
        }
        root.setActive(true);
        world.frame(kFrame);
    }

    // A menu under its panel, with every item, the tray and the note hidden, started.
    BuyFood& menu(bool level4, bool level9) {
        GameObject& panel = world.create("Menu");
        GameObject& offer = world.create("Offer", &panel);
        BuyFood* m = offer.add<BuyFood>();
        m->Level4 = level4;
        m->Level9 = level9;
        // Goes through pointers to the menu's own fields, giving each a separate hidden object.
        // Whatever is active later was therefore shown by the purchase.
        for (ObjectRef* item : {&m->ChezBurger, &m->ZingerBurger, &m->Pizza, &m->DoubleChezBurger,
                                &m->DoubleZingerBurger, &m->DoublePizza, &m->Tray, &m->NotEnoughCoins})
            *item = world.create("Item", nullptr, false);
        // This frame lets the menu start before anyone presses it; the test of an early press
        // builds its menu by hand to avoid it.
        world.frame(kFrame);
        return *m;
    }
    // The order here must match the columns of Case::served, singles first and then doubles.
    static std::vector<bool> served(const BuyFood& m) {
        std::vector<bool> on;
        for (const ObjectRef* item : {&m.ChezBurger, &m.ZingerBurger, &m.Pizza, &m.DoubleChezBurger,
                                      &m.DoubleZingerBurger, &m.DoublePizza})
            on.push_back((*item)->activeSelf());
        return on;
    }
    GameObject& player() { return *gm->selectedPlayer(); }

    World world;
    GameManager* gm = nullptr;
};

TEST_F(CanteenTest, EachPriceServesItsItemOnTheTrayAndTakesExactlyItsCoins) {
    struct Case {
        bool level4, level9;
        int price;
        std::vector<bool> served;  // cheese, zinger, pizza, double cheese, double zinger, double pizza
    };
    // Price 100 appears on both menus: a zinger on the first, a double cheese on the second. With
    // both flags set it must give the zinger.
    const Case cases[] = {
        {true, false, 50, {1, 0, 0, 0, 0, 0}},  {true, false, 100, {0, 1, 0, 0, 0, 0}},
        {true, false, 150, {0, 0, 1, 0, 0, 0}}, {false, true, 100, {0, 0, 0, 1, 0, 0}},
        {false, true, 200, {0, 0, 0, 0, 1, 0}}, {false, true, 300, {0, 0, 0, 0, 0, 1}},
        {true, true, 100, {0, 1, 0, 0, 0, 0}},  // the first menu's prices win when both are set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + (c.level4 ? " first" : " second"));
        gm->TotalScore = c.price;  // exactly enough
        // The player is shared by all cases, so the tray from the previous purchase has to be put
        // down or the pose check would pass by itself.
        setCarryingTray(&player(), false);
        BuyFood& m = menu(c.level4, c.level9);
        m.BuyTheFood(c.price);
        EXPECT_EQ(served(m), c.served);
        // The pizzas come on the tray too.
        EXPECT_TRUE(m.Tray->activeSelf());
        EXPECT_EQ(gm->TotalScore, 0);
        EXPECT_EQ(prefs().getInt(keys::kTotalScore), 0);
        EXPECT_EQ(gm->ScoreText->text, "0");
        EXPECT_FALSE(m.object().activeSelf());
        EXPECT_FALSE(m.object().parent()->activeSelf());
        EXPECT_FALSE(gm->PopupCanvas->activeSelf());
        EXPECT_FALSE(m.NotEnoughCoins->activeSelf());
        EXPECT_TRUE(carryingTray(&player()));
        // The purchase hid the shared canvas; it is shown again so that the next case can see it
        // being hidden.
        gm->PopupCanvas->setActive(true);
    }
}

TEST_F(CanteenTest, ARefusedPurchaseShowsTheNoteAndChangesNothingElse) {
    struct Case {
        const char* why;
        bool level4, level9;
        int balance, price;
        bool note;
    };
    // The first two lack coins and show the note; the last two are refused silently. If the price
    // of -40 were accepted, subtracting it would raise the balance from 10 to 50.
    const Case cases[] = {
        {"one coin short", true, false, 49, 50, true},
        {"an empty purse", false, true, 0, 300, true},
        {"a menu of neither level", false, false, 1000, 100, false},
        {"a price below zero", true, false, 10, -40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gm->TotalScore = c.balance;
        // The balance is kept in three places, the controller, the preferences and the text. All
        // start equal, so a change to any one shows up below.
        prefs().setInt(keys::kTotalScore, c.balance);
        gm->ScoreText->text = std::to_string(c.balance);
        setCarryingTray(&player(), false);
        BuyFood& m = menu(c.level4, c.level9);
        m.BuyTheFood(c.price);
        EXPECT_EQ(gm->TotalScore, c.balance);
        EXPECT_EQ(prefs().getInt(keys::kTotalScore), c.balance);
        EXPECT_EQ(gm->ScoreText->text, std::to_string(c.balance));
        EXPECT_EQ(served(m), std::vector<bool>(6, false));
        EXPECT_FALSE(m.Tray->activeSelf());
        EXPECT_EQ(m.NotEnoughCoins->activeSelf(), c.note);
        // True only if the offer and its parent panel are both still active, so one check covers
        // both.
        EXPECT_TRUE(m.object().activeInHierarchy());  // the menu stays open
        EXPECT_TRUE(gm->PopupCanvas->activeSelf());
        EXPECT_FALSE(carryingTray(&player()));
    }
}

TEST_F(CanteenTest, AMenuPressedBeforeItHasStartedStillFindsTheController) {
    gm->TotalScore = 120;
    GameObject& panel = world.create("Menu", nullptr, false);
    BuyFood* m = world.create("Offer", &panel).add<BuyFood>();
    m->Level4 = true;
    m->ChezBurger = world.create("Cheese", nullptr, false);
    panel.setActive(true);  // shown this frame: the press comes before its components start
    // No frame has run since the panel was shown, so the purchase cannot rely on anything the menu
    // sets up at its start. 120 coins less 50 leaves 70.
    m->BuyTheFood(50);
    EXPECT_TRUE(m->ChezBurger->activeSelf());
    EXPECT_EQ(gm->TotalScore, 70);
}

TEST_F(CanteenTest, ATrayZoneCarriesAtOnceAndDoesItsWorkOnceAfterItsDelay) {
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "a zone that puts the tray down" : "a zone that hands a tray out");
        setCarryingTray(&player(), drop);  // a zone that puts the tray down finds one carried
        GameObject& zone = world.create("TrayZone");
        PickTray* tray = zone.add<PickTray>();
        tray->DelayTime = 2;
        tray->DropTray = drop;
        // Next and On start hidden and Off starts shown, the opposite of what the zone's work must
        // leave behind.
        tray->Next = world.create("Next", nullptr, false);
        tray->EnableObjects = {world.create("On", nullptr, false)};
        tray->DisableObjects = {world.create("Off")};
        GameObject& walker = world.create("Walker");
        walker.setTag("OtherPlayers");
        world.frame(kFrame);

        tray->triggerEnter(walker);
        // The pose began equal to drop, so this means the walker with the other tag changed
        // nothing.
        EXPECT_EQ(carryingTray(&player()), drop);
        EXPECT_FALSE(tray->Character);

        const double t0 = world.time().time;
        tray->triggerEnter(player());
        // Entering sets the carrying pose in both cases. A zone that hands out a tray leaves it
        // set, while one that puts it down clears it only when the delay ends.
        EXPECT_TRUE(carryingTray(&player()));
        EXPECT_EQ(tray->Character.get(), &player());
        // The zone is gone once its work is done, and its PickTray with it, so the references are
        // copied out first. The tray pointer must not be used after that; self tests false then.
        ObjectRef next = tray->Next, on = tray->EnableObjects[0], off = tray->DisableObjects[0];
        ObjectRef self = zone;
        while (world.time().time - t0 < 1.0) world.frame(kFrame);
        // This entry comes about 1 s in, so work scheduled by it would fall due at about 3 s.
        tray->triggerEnter(player());  // again while the delay runs
        // The small margin absorbs rounding in the summed frame times, so the loop does not run
        // one frame too far and find the work already done.
        while (world.time().time - t0 < 2.0 - 1e-6) {
            EXPECT_FALSE(next->activeSelf());
            world.frame(kFrame);
        }
        world.frame(kFrame);
        EXPECT_TRUE(next->activeSelf());
        EXPECT_TRUE(on->activeSelf());
        EXPECT_FALSE(off->activeSelf());
        EXPECT_FALSE(self);
        EXPECT_EQ(carryingTray(&player()), !drop);
        // What a second entry would have scheduled went with the zone.
        next->setActive(false);
        // 120 frames are 2 s, which carries the clock to about 4 s, past the 3 s at which a second
        // run would have shown Next again.
        for (int i = 0; i < 120; ++i) world.frame(kFrame);
        EXPECT_FALSE(next->activeSelf());
    }
}

}  // namespace
}  // namespace fd
