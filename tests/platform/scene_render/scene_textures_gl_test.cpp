// Scene textures through a real renderer: sprites read from the assets folder, replaced at run
// time, and missing ones drawn in their plain colour. Skipped when the machine offers no OpenGL
// 3.3 context at all (Mesa's llvmpipe is enough).
#include "platform/scene_render/scene_textures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scene_render/scene_frame.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/small_offscreen.h"

namespace fd {
namespace {

class SceneTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        offscreen = testing_support::smallOffscreen(error);
        if (!offscreen) GTEST_SKIP() << "no OpenGL context: " << error;
        // One folder per process: ctest runs each case of this file in a process of its own, at once.
        assets = std::filesystem::path(::testing::TempDir()) /
                 ("scene_textures_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "sprites");
        ASSERT_EQ(savePng(makeSolidBitmap(4, 4, {0, 1, 0, 1}), (assets / "sprites" / "green.png").string()),
                  "");
        world.makeCurrent();
        GameObject& canvas = world.create("Canvas");
        canvas.add<Canvas>();
        GameObject& full = world.create("Full", &canvas);
        auto* rect = full.add<UiRect>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->size = {0, 0};
        image = full.add<Image>();
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    glm::u8vec4 centre(SceneTextures& textures) {
        SceneFrameOptions options;
        options.textures = &textures;
        buildRenderFrame(world, Vec2(offscreen->size()), frame, options);
        const Bitmap picture = offscreen->render(frame);
        return picture.pixel(picture.width / 2, picture.height / 2);
    }

    std::unique_ptr<OffscreenRenderer> offscreen;
    std::filesystem::path assets;
    World world;
    Image* image = nullptr;
    RenderFrame frame;
};

TEST_F(SceneTexturesTest, SpritesComeFromTheAssetsFolderAndCanBeReplaced) {
    RendererSceneTextures textures(offscreen->renderer(), assets);
    image->sprite = "green";
    EXPECT_EQ(centre(textures), glm::u8vec4(0, 255, 0, 255));

    textures.replaceSprite("green", makeSolidBitmap(4, 4, {1, 0, 0, 1}));
    EXPECT_EQ(centre(textures), glm::u8vec4(255, 0, 0, 255));

    // A name nothing was loaded for yet can be given its picture before first use.
    textures.replaceSprite("poster", makeSolidBitmap(4, 4, {0, 0, 1, 1}));
    image->sprite = "poster";
    EXPECT_EQ(centre(textures), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(SceneTexturesTest, AMissingSpriteShowsItsColourAndIsReportedOnce) {
    RendererSceneTextures textures(offscreen->renderer(), assets);
    image->sprite = "nowhere";
    image->color = {1, 1, 0, 1};
    log::clearRecord();
    EXPECT_EQ(centre(textures), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(centre(textures), glm::u8vec4(255, 255, 0, 255));
    int reports = 0;
    for (const LogLine& line : log::record()) reports += line.text.find("nowhere") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace fd
