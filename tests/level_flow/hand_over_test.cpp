// The controller's hand-overs to behaviours it knows only by their type names: stand-ins with those
// names, registered over the real ones, record what reaches them.
#include <gtest/gtest.h>

#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/side_players.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {
namespace {

class PlayerTexture : public Behaviour {
public:
    std::string applied;
    void Texture1() { applied = "Texture1"; }
    void Texture2() { applied = "Texture2"; }
    static void describe(Schema<PlayerTexture>& s) {
        s.op("Texture1", &PlayerTexture::Texture1).op("Texture2", &PlayerTexture::Texture2);
    }
};

class EyeCutScene : public Behaviour {
public:
    std::string Statement;
    float TextTime = 0;
    static void describe(Schema<EyeCutScene>& s) {
        s.field("Statement", &EyeCutScene::Statement).field("TextTime", &EyeCutScene::TextTime);
    }
};

class CutSceneManager : public Behaviour {
public:
    int scenesOn = 0;
    bool enabledWhenCalled = false;
    void SceneOn() {
        ++scenesOn;
        enabledWhenCalled = isEnabled();
    }
    static void describe(Schema<CutSceneManager>& s) { s.op("SceneOn", &CutSceneManager::SceneOn); }
};

class HandOverTest : public ::testing::Test {
protected:
    // The stand-ins take the real behaviours' names for the length of the test.
    HandOverTest() {
        registerType<PlayerTexture>("PlayerTexture");
        registerType<EyeCutScene>("EyeCutScene");
        registerType<CutSceneManager>("CutSceneManager");
    }
    void start(int level) {
        prefs().deleteAll();
        prefs().setInt(keys::kLevel, level);
        GameObject& root = world.create("GameManager", nullptr, false);
        gm = root.add<GameManager>();
        manager = root.add<CutSceneManager>();
        manager->setEnabled(false);
        GameObject& refs = world.create("References");
        texture = refs.add<PlayerTexture>();
        side = refs.add<SidePlayers>();
        side->BedFather = world.create("BedFather");
        gm->References = refs;
        gm->Father = world.create("Father", nullptr, false);
        gm->EyeCutScene = world.create("EyeCut", nullptr, false);
        eye = gm->EyeCutScene->add<EyeCutScene>();
        GameObject& pose = world.create("Start0");
        pose.setPosition({-6, 0, 4});
        gm->levelPosition = {pose};
        root.setActive(true);
        world.frame(1.f / 60);
    }
    void clear() {
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots) world.destroyImmediately(*o);
    }

    ScopedTypes standIns;  // outlives the world, whose objects use the stand-ins' types
    World world;
    GameManager* gm = nullptr;
    CutSceneManager* manager = nullptr;
    PlayerTexture* texture = nullptr;
    SidePlayers* side = nullptr;
    EyeCutScene* eye = nullptr;
};

TEST_F(HandOverTest, TheFirstUniformInLevelsZeroOneAndTwelve) {
    for (int level = 0; level < GameManager::kLevelCount; ++level) {
        clear();
        start(level);
        gm->PlayerUniform();
        bool first = level == 0 || level == 1 || level == 12;
        EXPECT_EQ(texture->applied, first ? "Texture1" : "Texture2") << level;
    }
}

TEST_F(HandOverTest, StartLevelMovesTheFatherOutOfBedOnlyInLevelZero) {
    start(3);
    gm->StartLevel();
    EXPECT_FALSE(gm->Father->activeSelf());
    EXPECT_TRUE(side->BedFather->activeSelf());

    clear();
    start(0);
    gm->StartLevel();
    EXPECT_TRUE(gm->Father->activeSelf());
    EXPECT_FALSE(side->BedFather->activeSelf());
    EXPECT_EQ(gm->Father->position(), Vec3(-6, 0, 4));
}

TEST_F(HandOverTest, TheEyeBlinkGetsItsTextAndTimeAndTheCutsceneManagerIsEnabledFirst) {
    start(12);
    gm->EyeBlinkCutScene("Bath Time...", 3.5f);
    EXPECT_TRUE(gm->EyeCutScene->activeSelf());
    EXPECT_EQ(eye->Statement, "Bath Time...");
    EXPECT_EQ(eye->TextTime, 3.5f);

    gm->CutSceneManagement();
    EXPECT_EQ(manager->scenesOn, 1);
    EXPECT_TRUE(manager->enabledWhenCalled);
}

}  // namespace
}  // namespace fd
