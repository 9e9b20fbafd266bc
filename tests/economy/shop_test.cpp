// The character shop: first-run ownership, the arrows at their ends, buying with too few coins and
// after a video, selecting, and the camera's glide between the stands.
#include <gtest/gtest.h>

#include "economy/ad_manager.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/services.h"
#include "shop_fixture.h"

namespace fd {
namespace {

using testing_shop::Shop;

// The selected character and the two ad singletons are statics, so they are reset before each
// test; prefs and scenes come with the fresh Runtime.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        InAppPurchase::ID = 0;
        AdManager::instance = {};
        WatchVideo::instance = {};
    }
    Runtime rt;
};

// The value 3 is the stored mark both for an owned character and for a finished first-run setup.
TEST_F(ShopTest, FirstRunOwnsCharacterZeroAndOffersItFree) {
    Shop s(rt);
    s.frames(1);
    EXPECT_EQ(rt.prefs().getInt("Car0"), 3);
    EXPECT_EQ(rt.prefs().getInt("FirstRun"), 3);
    EXPECT_EQ(s.price->text, "Free");
    EXPECT_TRUE(s.select->activeSelf());
    EXPECT_FALSE(s.lock->activeSelf());
    EXPECT_FALSE(s.buy->activeSelf());
    EXPECT_FALSE(s.back->activeSelf());
    EXPECT_FALSE(s.notEnough->activeSelf());
}

// A stored 1 counts as neither mark: the setup still runs and grants character 0, and character 1
// stays locked at its price.
TEST_F(ShopTest, OnlyThreeMarksTheSetupDoneOrACharacterOwned) {
    rt.prefs().setInt("FirstRun", 1);
    rt.prefs().setInt("Car1", 1);
    Shop s(rt);
    s.frames(1);
    EXPECT_EQ(rt.prefs().getInt("Car0"), 3);
    s.shop->NextCar();
    EXPECT_TRUE(s.lock->activeSelf());
    EXPECT_TRUE(s.buy->activeSelf());
    EXPECT_FALSE(s.select->activeSelf());
    EXPECT_EQ(s.price->text, "1500");
}

TEST_F(ShopTest, AlwaysOpensOnCharacterZero) {
    rt.prefs().setInt("Car1", 3);
    // The static and the owned character 1 both point away from 0, so the test shows that starting
    // the shop overrides them and stores the reset.
    InAppPurchase::ID = 1;
    Shop s(rt);
    s.frames(1);
    EXPECT_EQ(InAppPurchase::ID, 0);
    EXPECT_EQ(rt.prefs().getInt("CarID"), 0);
    EXPECT_TRUE(s.car[0]->activeSelf());
    EXPECT_FALSE(s.car[1]->activeSelf());
    EXPECT_EQ(s.camera->Target.get(), s.stand[0]);
}

TEST_F(ShopTest, ArrowsStopAtTheEndsAndHideThemselves) {
    Shop s(rt);
    s.frames(1);
    // With two characters the second press is already past the end and must leave ID at 1. The
    // loop with PrevCar does the same at the other end.
    for (int i = 0; i < 2; ++i) s.shop->NextCar();
    EXPECT_EQ(InAppPurchase::ID, 1);
    EXPECT_EQ(rt.prefs().getInt("CarID"), 1);
    EXPECT_FALSE(s.next->activeSelf());
    EXPECT_TRUE(s.back->activeSelf());
    EXPECT_TRUE(s.car[1]->activeSelf());
    EXPECT_FALSE(s.car[0]->activeSelf());
    EXPECT_EQ(s.camera->Target.get(), s.stand[1]);
    // The camera takes two points per character: Target is where it moves to, Player is what it
    // looks at.
    EXPECT_EQ(s.camera->Player.get(), s.look[1]);
    for (int i = 0; i < 2; ++i) s.shop->PrevCar();
    EXPECT_EQ(InAppPurchase::ID, 0);
    EXPECT_FALSE(s.back->activeSelf());
    EXPECT_TRUE(s.next->activeSelf());
    EXPECT_EQ(s.camera->Target.get(), s.stand[0]);
}

// The coins run 1499, then 1599 after the video, then 99 after paying 1500. The refused attempt
// must leave the balance, the stored score and the ownership mark as they were.
TEST_F(ShopTest, ShortOfCoinsChangesNothingButThePanelThenAVideoPaysForIt) {
    rt.prefs().setInt("TotalScore", 1499);
    Shop s(rt, 1500);
    s.frames(1);
    s.shop->NextCar();
    s.shop->BuyCar();
    EXPECT_TRUE(s.notEnough->activeSelf());
    EXPECT_NE(rt.prefs().getInt("Car1"), 3);
    EXPECT_EQ(s.wallet->GetMoney(), 1499);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 1499);
    EXPECT_TRUE(s.lock->activeSelf());

    // Called directly, as this world has no ad manager to deliver a reward.
    s.shop->WatchVideoDone();
    EXPECT_FALSE(s.notEnough->activeSelf());
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 1599);
    // The wallet groups its digits, while the price line shows a plain "1500".
    EXPECT_EQ(s.money->text, "1,599");

    s.shop->BuyCar();
    EXPECT_EQ(rt.prefs().getInt("Car1"), 3);
    EXPECT_EQ(rt.prefs().getInt("TotalScore"), 99);
    EXPECT_EQ(s.money->text, "99");
    EXPECT_FALSE(s.lock->activeSelf());
    EXPECT_FALSE(s.buy->activeSelf());
    EXPECT_TRUE(s.select->activeSelf());
    EXPECT_EQ(s.price->text, "Free");
}

// The displayed price and the amount taken must agree, and a balance equal to the price is enough:
// 2000 coins buy at 2000 and leave 0.
TEST_F(ShopTest, PriceLineShowsWhatThePurchaseCharges) {
    struct Case {
        int price;
        int coins;
        const char* shown;
        int left;  // the balance after the buy button
    };
    const Case cases[] = {
        {700, 800, "700", 100},
        {2000, 1999, "2000", 1999},  // one coin short: refused, nothing taken
        {2000, 2000, "2000", 0},
    };
    for (const Case& c : cases) {
        Runtime run;
        InAppPurchase::ID = 0;
        run.prefs().setInt("TotalScore", c.coins);
        Shop s(run, c.price);
        s.frames(1);
        s.shop->NextCar();
        EXPECT_EQ(s.price->text, c.shown) << c.price;
        s.shop->BuyCar();
        EXPECT_EQ(run.prefs().getInt("TotalScore"), c.left) << c.price;
    }
}

TEST_F(ShopTest, SelectingLoadsTheNextSceneOnlyForAnOwnedCharacter) {
    rt.world().scenes().addText("NextScene.json", R"({"objects": [{"name": "Here"}]})");
    Shop s(rt);
    s.shop->levelName = "NextScene";
    s.frames(1);
    s.shop->NextCar();
    // Character 1 is not owned, so ten frames later the scene must still be the old one.
    s.shop->SelectCar();
    s.frames(10);
    EXPECT_NE(rt.world().sceneName(), "NextScene");

    s.shop->PrevCar();
    // Character 0 was granted by the first-run setup, so the same call now loads the scene.
    s.shop->SelectCar();
    s.frames(10);
    EXPECT_EQ(rt.world().sceneName(), "NextScene");
    EXPECT_EQ(rt.prefs().getInt("CarID"), 0);
}

TEST_F(ShopTest, CameraLooksAtThePointAndGlidesAFractionOfTheWayPerFrame) {
    Shop s(rt);
    s.frames(1);
    GameObject& cam = s.camera->object();
    // Placed after the first frame, because the camera moves in every frame and would already have
    // left this spot.
    cam.setPosition(Vec3(0, 2, -15));  // 10 m behind stand 0
    rt.frame(0.05f);                   // 4 x 0.05 = a fifth of the way
    EXPECT_NEAR(cam.position().z, -13.0f, 1e-3f);
    // Two unit vectors have a dot product of 1 only when they point the same way, so this checks
    // the aim without comparing angles.
    Vec3 toLook = glm::normalize(s.look[0]->position() - cam.position());
    EXPECT_NEAR(glm::dot(cam.forward(), toLook), 1.0f, 1e-3f);
    for (int i = 0; i < 3; ++i) rt.frame(0.1f);  // 8 m left, 0.6 of it kept each frame
    // The stand is at z = -5. Each 0.1 s frame covers 0.4 of the remaining way, so three frames
    // keep 0.6 cubed, or 0.216, of the 8 m: z ends near -6.73.
    EXPECT_NEAR(cam.position().z, -5.0f - 8.0f * 0.216f, 1e-3f);
}

}  // namespace
}  // namespace fd
