// The loading bars: the timed overlay's 13.3 s fill, and the main menu's bar, which shows full
// from 0.9 of the load on.
#include <gtest/gtest.h>

#include <vector>

#include "menus/loading_canvas.h"
#include "menus/main_menu.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace fd {
namespace {

TEST(LoadingCanvas, HidesTheMenuWhileItFillsThenGivesItBack) {
    Runtime rt;
    World& w = rt.world();
    auto& menu = w.create("MainPanel");
    auto& overlay = w.create("Overlay");
    auto* bar = overlay.add<Image>();
    bar->fillAmount = 0.5f;
    auto* timed = overlay.add<LoadingCanvas>();
    timed->ThisCanvas = overlay;
    timed->MainCanvas = menu;
    timed->FillImage = bar;
    w.time().scale = 0;  // a frozen game is set going again
    rt.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(w.time().scale, 1);
    EXPECT_FALSE(menu.activeSelf());
    // 0.075 of the bar per second: full after 13.3 s.
    for (int i = 0; i < 13 * 60; ++i) rt.frame(1.0f / 60);
    EXPECT_NEAR(bar->fillAmount, 0.975f, 0.01f);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FALSE(menu.activeSelf());
    for (int i = 0; i < 30; ++i) rt.frame(1.0f / 60);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

TEST(MainMenu, BarFollowsTheLoadAndShowsFullFromNineTenths) {
    Runtime rt;
    World& w = rt.world();
    // One file is read per frame: enough of them take the load's progress past 0.9 before it ends.
    std::string includes;
    for (int i = 0; i < 30; ++i) {
        std::string file = "part" + std::to_string(i) + ".json";
        w.scenes().addText(file, R"({"objects": [{"name": "P"}]})");
        includes += (i ? ", \"" : "\"") + file + "\"";
    }
    w.scenes().addText("Next.json", R"({"include": [)" + includes + R"(], "objects": []})");
    auto& canvas = w.create("MainCanvas");
    auto* group = canvas.add<CanvasGroup>();
    auto& loadNext = w.create("LoadNext", nullptr, false);
    auto* fill = w.create("Fill", &loadNext).add<Image>();
    fill->fillAmount = 0;
    auto* menu = w.create("Menu").add<MainMenu>();
    menu->MainCanvas = group;
    menu->ExitCanvas = w.create("Exit", nullptr, false);
    menu->LoadNext = loadNext;
    menu->loadingFiller = fill;
    menu->sceneToLoad = "Next";
    rt.frame(1.0f / 60);
    menu->PlayLevel();
    EXPECT_TRUE(loadNext.activeSelf());
    std::vector<float> shown;
    for (int i = 0; i < 120 && w.sceneName() != "Next"; ++i) {
        shown.push_back(fill->fillAmount);
        rt.frame(1.0f / 60);
    }
    ASSERT_EQ(w.sceneName(), "Next");
    ASSERT_GE(shown.size(), 4u);
    bool partial = false;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(shown[i], shown[i - 1]);
        }
        EXPECT_FALSE(shown[i] >= 0.9f && shown[i] < 1.0f) << shown[i];
        partial = partial || (shown[i] > 0 && shown[i] < 0.9f);
    }
    EXPECT_TRUE(partial);
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
}

}  // namespace
}  // namespace fd
