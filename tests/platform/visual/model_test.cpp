/*
 * Checks how a scene's Model component gets its data from a binary glTF file, and what happens
 * when the path or the file is bad. The fixture writes a one-quad model into a temporary assets
 * folder and points the shared ModelLibrary and the world's scene library at it. load() then
 * builds a scene text around an asset path, loads it and switches to it, returning the error text.
 * The tests run this under both reading modes, files read with the scene or when first asked for,
 * and compare the library's read counter, the error positions and the component left in the world.
 */
#include "platform/visual/model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/model_library.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "support/glb_fixture.h"

namespace fd {
namespace {

class ModelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs the cases of a file side by side.
        assets = std::filesystem::path(::testing::TempDir()) / ("model_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "models");
        test_support::GlbFixture glb;
        glb.addNode("Wall", glb.addQuadMesh(glb.addMaterial("Paint", {1, 0, 0, 1})));
        glb.write((assets / "models" / "wall.glb").string());
        ModelLibrary::shared().setFolder(assets);
        world.scenes().setFolder((assets / "scenes").string());
        world.makeCurrent();
    }
    void TearDown() override {
        // The library is shared by the whole process, so a mode set by one test would otherwise
        // carry over into the next.
        ModelLibrary::shared().setReading(ModelReading::WhenAsked);
        std::filesystem::remove_all(assets);
    }

    // Loads a scene of one object whose Model names `asset`; the load's error, or "" when it loaded.
    std::string load(const std::string& asset) {
        // Expected errors point at Town.json:3:32, the opening quote of the asset value in this
        // text. Reindenting the raw string or adding a line moves that position and breaks the
        // tests below. The asset goes in unescaped, so it must not contain quotes or backslashes.
        world.scenes().addText("Town.json", R"({"objects": [
  {"name": "House", "components": [
    {"type": "Model", "asset": ")" + asset + R"(",
     "recolour": [{"material": "Paint", "color": [0, 0, 1, 1]}]}]}]})");
        // Loading only leaves the scene pending; the switch puts its objects into the world. When
        // loading fails, the switch is not tried.
        if (world.loadScene("Town") && world.switchPendingScene()) return "";
        return world.lastSceneError();
    }

    std::filesystem::path assets;
    World world;
};

TEST_F(ModelSceneTest, ASceneReadsItsModelsWithItOnlyWhereTheRunDrawsThem) {
    for (ModelReading reading : {ModelReading::WithScenes, ModelReading::WhenAsked}) {
        const bool withScenes = reading == ModelReading::WithScenes;
        SCOPED_TRACE(withScenes ? "with scenes" : "when asked");
        // Without this the second round would find the model already held from the first, and no
        // read would be counted.
        ModelLibrary::shared().clear();
        ModelLibrary::shared().setReading(reading);
        // The counter keeps running across rounds, so only the difference from here is meaningful.
        const int before = ModelLibrary::shared().filesRead();
        ASSERT_EQ(load("models/wall.glb"), "");
        EXPECT_EQ(ModelLibrary::shared().filesRead() - before, withScenes ? 1 : 0);
        const Model* model = world.findOne<Model>();
        ASSERT_NE(model, nullptr);
        // Asking for the data is what triggers the read in the when-asked mode. In the other mode
        // the file was read during the load and must not be read again, so the difference is 1
        // either way.
        const ModelData* data = model->asset.data();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(ModelLibrary::shared().filesRead() - before, 1) << "read once, when first asked for";
        EXPECT_EQ(data->source, "models/wall.glb");
        EXPECT_EQ(data->findMaterial("Paint"), 0);
        ASSERT_EQ(model->recolour.size(), 1u);
        // The file's own paint is red and the scene asks for blue, so this value can only have
        // come from the scene text.
        EXPECT_EQ(model->recolour[0].color, Vec4(0, 0, 1, 1));
    }
}

TEST_F(ModelSceneTest, AMissingOrBrokenModelStopsTheLoadNamingTheFileLineAndObject) {
    // A directory with a model's name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(assets / "models" / "folder.glb");
    {
        std::ofstream bad(assets / "models" / "text.glb");
        bad << "not a model";
    }
    // A header that promises a model, then nothing a reader can use: only reading finds it out.
    {
        std::ofstream bad(assets / "models" / "hollow.glb", std::ios::binary);
        // The 12-byte glTF header: the magic, version 2 and a total length of 12, both little
        // endian. The length covers the header alone, so no chunk follows.
        const char header[12] = {'g', 'l', 'T', 'F', 2, 0, 0, 0, 12, 0, 0, 0};
        bad.write(header, sizeof header);
    }
    for (ModelReading reading : {ModelReading::WithScenes, ModelReading::WhenAsked}) {
        const bool withScenes = reading == ModelReading::WithScenes;
        SCOPED_TRACE(withScenes ? "with scenes" : "when asked");
        ModelLibrary::shared().clear();
        ModelLibrary::shared().setReading(reading);
        EXPECT_EQ(load("models/roof.glb"),
                  "Town.json:3:32: /House: Model.asset: models/roof.glb: cannot read the file (No such file "
                  "or directory)");
        // Only the position, object and path are compared; the reason that follows them is left
        // open.
        EXPECT_NE(load("models/folder.glb").find("Town.json:3:32: /House: Model.asset: models/folder.glb: "),
                  std::string::npos);
        EXPECT_NE(load("models/text.glb")
                      .find("/House: Model.asset: models/text.glb: not a readable binary glTF file"),
                  std::string::npos);
        EXPECT_EQ(world.findOne<Model>(), nullptr) << "nothing of a broken scene is left behind";
        const std::string hollow = load("models/hollow.glb");
        if (withScenes) {
            EXPECT_NE(hollow.find("/House: Model.asset: models/hollow.glb: not a readable binary glTF file"),
                      std::string::npos)
                << hollow;
        } else {
            // Loaded; the first draw finds nothing to draw.
            EXPECT_EQ(hollow, "");
            const Model* model = world.findOne<Model>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->asset.data(), nullptr);
        }
    }
}

TEST_F(ModelSceneTest, ModelPathsOutsideTheAssetsFolderAreRefused) {
    // A file that exists outside the folder is still refused: the path itself is the mistake.
    test_support::GlbFixture glb;
    glb.addNode("Wall", glb.addQuadMesh(-1));
    // Written beside the assets folder, which TearDown does not clean, hence the removal at the
    // end of the test.
    glb.write((assets.parent_path() / "outside.glb").string());
    // The same file reached by climbing out of the folder and by an absolute path. Both errors
    // must mention the assets folder, so neither passes as a file that was merely not found.
    for (const std::string& path :
         std::vector<std::string>{"../outside.glb", (assets.parent_path() / "outside.glb").string()}) {
        const std::string error = load(path);
        EXPECT_NE(error.find("Town.json:3:32: /House: Model.asset: "), std::string::npos)
            << path << ": " << error;
        EXPECT_NE(error.find("assets folder"), std::string::npos) << path << ": " << error;
    }
    std::filesystem::remove(assets.parent_path() / "outside.glb");
}

}  // namespace
}  // namespace fd
