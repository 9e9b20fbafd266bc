// Models drawn through a real renderer: uploaded on first sight, lit like the shapes, recoloured
// by material name, textured from their own pictures. Skipped when the machine offers no OpenGL
// 3.3 context at all (Mesa's llvmpipe is enough).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/assets/model_library.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scene_render/scene_frame.h"
#include "platform/visual/model.h"
#include "support/glb_fixture.h"
#include "support/small_offscreen.h"

namespace fd {
namespace {

class ModelDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        offscreen = testing_support::smallOffscreen(error);
        if (!offscreen) GTEST_SKIP() << "no OpenGL context: " << error;
        assets = std::filesystem::path(::testing::TempDir()) / ("model_draw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "models");
        ModelLibrary::shared().setFolder(assets);
        world.makeCurrent();
        // The camera in front of the model, looking back at it along -Z.
        GameObject& eye = world.create("Camera");
        eye.add<Camera>()->clearColor = {0, 0, 0, 1};
        eye.setLocalPosition({0, 1, 5});
        eye.setLocalRotation(eulerDegrees({0, 180, 0}));
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    // A 4 m square wall facing +Z, its middle in the middle of the picture.
    Model& wall(const std::string& file) {
        GameObject& o = world.create("Wall");
        o.setLocalPosition({2, -1, 0});
        o.setLocalScale({4, 4, 4});
        Model* model = o.add<Model>();
        model->asset.path = file;
        EXPECT_TRUE(model->asset.resolve());
        return *model;
    }
    glm::u8vec4 centre() {
        buildRenderFrame(world, Vec2(offscreen->size()), frame);
        const Bitmap picture = offscreen->render(frame);
        return picture.pixel(picture.width / 2, picture.height / 2);
    }

    std::unique_ptr<OffscreenRenderer> offscreen;
    std::filesystem::path assets;
    World world;
    RenderFrame frame;
};

TEST_F(ModelDrawTest, AModelShowsItsMaterialsColourUntilRecolouredByName) {
    test_support::GlbFixture glb;
    glb.addNode("Wall", glb.addQuadMesh(glb.addMaterial("Paint", {1, 0, 0, 1})));
    glb.write((assets / "models" / "wall.glb").string());
    Model& model = wall("models/wall.glb");

    const glm::u8vec4 red = centre();
    EXPECT_GT(red.r, 40);
    EXPECT_LT(red.g, 10);
    EXPECT_LT(red.b, 10);
    EXPECT_GE(offscreen->renderer().stats().drawnInstances, 1);

    model.recolour.push_back({"Paint", {0, 1, 0, 1}});
    const glm::u8vec4 green = centre();
    EXPECT_LT(green.r, 10);
    EXPECT_GT(green.g, 40);

    // Seen from behind, a single-sided wall is not drawn.
    world.find("/Camera")->setLocalPosition({0, 1, -5});
    world.find("/Camera")->setLocalRotation(Quat(1, 0, 0, 0));
    EXPECT_EQ(centre(), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(ModelDrawTest, AModelFacingTheCameraShowsItsLeftSideOnTheRight) {
    // The square covers the model's left side only (glTF's +X), as a raised left arm would.
    test_support::GlbFixture glb;
    glb.addNode("Arm", glb.addQuadMesh(glb.addMaterial("Paint", {1, 1, 1, 1})));
    glb.write((assets / "models" / "arm.glb").string());
    GameObject& o = world.create("Person");
    o.setLocalPosition({0, 0, 0});
    o.setLocalScale({2, 2, 2});
    Model* model = o.add<Model>();
    model->asset.path = "models/arm.glb";
    ASSERT_TRUE(model->asset.resolve());
    buildRenderFrame(world, Vec2(offscreen->size()), frame);
    const Bitmap picture = offscreen->render(frame);
    const int y = picture.height / 2 - 2;
    EXPECT_GT(picture.pixel(picture.width * 9 / 16, y).r, 40) << "the left side is on the viewer's right";
    EXPECT_EQ(picture.pixel(picture.width * 7 / 16, y), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(ModelDrawTest, ATexturedModelShowsItsPicture) {
    const std::string png = (assets / "blue.png").string();
    ASSERT_EQ(savePng(makeSolidBitmap(8, 8, {0, 0, 1, 1}), png), "");
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    test_support::GlbFixture glb;
    glb.addNode("Wall", glb.addQuadMesh(glb.addMaterial("Poster", {1, 1, 1, 1}, glb.addTexture(bytes))));
    glb.write((assets / "models" / "poster.glb").string());
    wall("models/poster.glb");

    const glm::u8vec4 blue = centre();
    EXPECT_LT(blue.r, 10);
    EXPECT_LT(blue.g, 10);
    EXPECT_GT(blue.b, 40);
}

// A model mixing plain and textured parts: the plain ones are drawn merged into one part, the
// textured one on its own, and each keeps its colour, in both copies of the model.
TEST_F(ModelDrawTest, PlainAndTexturedPartsOfAModelKeepTheirColoursInEveryCopy) {
    const std::string png = (assets / "blue.png").string();
    ASSERT_EQ(savePng(makeSolidBitmap(8, 8, {0, 0, 1, 1}), png), "");
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    test_support::GlbFixture glb;
    const int red = glb.addQuadMesh(glb.addMaterial("Paint", {1, 0, 0, 1}), "Left");
    const int green = glb.addQuadMesh(glb.addMaterial("Leaf", {0, 1, 0, 1}), "Middle");
    const int blue = glb.addQuadMesh(glb.addMaterial("Poster", {1, 1, 1, 1}, glb.addTexture(bytes)), "Right");
    // glTF's +X is the model's left: from the front, the red square is on the viewer's right.
    glb.addNode("Left", red, -1, {0.5f, 0, 0});
    glb.addNode("Middle", green, -1, {-0.5f, 0, 0});
    glb.addNode("Right", blue, -1, {-1.5f, 0, 0});
    glb.write((assets / "models" / "three.glb").string());
    for (float x : {-1.6f, 1.6f}) {
        GameObject& o = world.create("Sign");
        o.setLocalPosition({x, 0.5f, 0});
        Model* model = o.add<Model>();
        model->asset.path = "models/three.glb";
        ASSERT_TRUE(model->asset.resolve());
    }
    buildRenderFrame(world, Vec2(offscreen->size()), frame);
    const Bitmap picture = offscreen->render(frame);
    const int y = picture.height / 2;
    // Each copy is three squares of 0.9 m or so on the screen, the copies 3.2 m apart.
    std::vector<glm::u8vec4> seen;
    for (int x = 0; x < picture.width; ++x) {
        const glm::u8vec4 p = picture.pixel(x, y);
        const int channel = p.r > 40 ? 0 : p.g > 40 ? 1 : p.b > 40 ? 2 : -1;
        if (channel < 0) continue;
        const glm::u8vec4 pure(channel == 0 ? 255 : 0, channel == 1 ? 255 : 0, channel == 2 ? 255 : 0, 255);
        if (seen.empty() || seen.back() != pure) seen.push_back(pure);
    }
    const glm::u8vec4 r(255, 0, 0, 255), g(0, 255, 0, 255), b(0, 0, 255, 255);
    EXPECT_EQ(seen, (std::vector<glm::u8vec4>{b, g, r, b, g, r}));
}

}  // namespace
}  // namespace fd
