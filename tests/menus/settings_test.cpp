// The control-scheme settings against a controller built in code: what a choice switches, and
// what it leaves alone.
#include <gtest/gtest.h>

#include "menus/character_controls.h"
#include "platform/runtime/runtime.h"

namespace fd {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World& w = rt.world();
        // The controller's own start is not what is tested: it stays on an inactive object.
        gm = w.create("GameManager", nullptr, false).add<GameManager>();
        popups = &w.create("Popups");
        setting = &w.create("Setting", popups, false);
        pictures = &w.create("ControlsTutorial", popups, false);
        for (int i = 0; i < 4; ++i) w.create("Picture" + std::to_string(i), pictures, i == 0);
        ok = &w.create("Ok", pictures);
        gm->PopupCanvas = popups;
        gm->Setting = setting;
        gm->ControlsTutorial = pictures;
        controls = w.create("ControlSettings").add<CharacterControls>();
        for (int i = 0; i < 4; ++i) {
            schemes[i] = &w.create("Scheme" + std::to_string(i), nullptr, i == 0);
            extras[i] = &w.create("Extra" + std::to_string(i), nullptr, false);
            controls->Controls.push_back({{schemes[i], extras[i]}});
        }
        rt.frame(1.0f / 60);
    }
    Runtime rt;
    GameManager* gm = nullptr;
    CharacterControls* controls = nullptr;
    GameObject *popups = nullptr, *setting = nullptr, *pictures = nullptr, *ok = nullptr;
    GameObject* schemes[4] = {};
    GameObject* extras[4] = {};
};

TEST_F(SettingsTest, ChoosingASchemeStoresItAndShowsOnlyItsPicture) {
    controls->SettingPopUp();
    EXPECT_TRUE(setting->activeSelf());
    controls->ControlsChange(2);
    EXPECT_EQ(rt.prefs().getInt("C_Num"), 2);
    EXPECT_EQ(gm->ControlNumber, 2);
    EXPECT_FALSE(setting->activeSelf());
    EXPECT_TRUE(pictures->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pictures->child(i)->activeSelf(), i == 2) << i;
    EXPECT_TRUE(ok->activeSelf());
    // Only the scheme's first object is switched on, and the other schemes' first objects go off;
    // a scheme's other objects are left alone.
    EXPECT_TRUE(schemes[2]->activeSelf());
    EXPECT_FALSE(extras[2]->activeSelf());
    EXPECT_FALSE(schemes[0]->activeSelf());
    EXPECT_FALSE(schemes[1]->activeSelf());
    extras[0]->setActive(true);
    controls->ControlsChange(0);
    EXPECT_TRUE(schemes[0]->activeSelf());
    EXPECT_FALSE(schemes[2]->activeSelf());
    EXPECT_TRUE(extras[0]->activeSelf());
    EXPECT_FLOAT_EQ(rt.world().time().scale, 1);
    controls->ControlsOk();
    EXPECT_FALSE(popups->activeSelf());
    EXPECT_FALSE(pictures->activeSelf());
}

TEST_F(SettingsTest, SchemeWithoutObjectsOrPictureIsStoredAndShowsNone) {
    controls->Controls.resize(2);
    controls->ControlsChange(3);
    EXPECT_EQ(rt.prefs().getInt("C_Num"), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pictures->child(i)->activeSelf()) << i;
    EXPECT_TRUE(pictures->child(3)->activeSelf());
    controls->ControlsChange(7);
    EXPECT_EQ(gm->ControlNumber, 7);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(pictures->child(i)->activeSelf()) << i;
    EXPECT_TRUE(ok->activeSelf());
}

}  // namespace
}  // namespace fd
