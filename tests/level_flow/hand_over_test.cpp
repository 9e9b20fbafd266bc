// The controller's hand-overs to the behaviours above it, through the interfaces it finds on the
// objects where the scene puts them: stand-ins carrying the interfaces record what reaches them.
#include <gtest/gtest.h>

#include "level_flow/game_manager.h"
#include "level_flow/hand_overs.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/side_players.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {
namespace {

// Stand-ins for the behaviours above the controller: they carry the interfaces the controller
// asks for, and are never registered, so no scene could name them.
class UniformStandIn : public Behaviour, public LevelUniform {
public:
    // Stays empty until the first call, so a test can tell "never asked" from either choice, which
    // a bool could not.
    std::string applied;
    void wearUniform(bool first) override { applied = first ? "first" : "second"; }
};

class EyeBlinkStandIn : public Behaviour, public EyeBlink {
public:
    std::string caption;
    float seconds = 0;
    // Read inside the call itself: the state seen afterwards could not show whether the object was
    // switched on before or after it was asked to blink.
    bool activeWhenAsked = false;
    void blink(const std::string& c, float s) override {
        caption = c;
        seconds = s;
        activeWhenAsked = object().activeSelf();
    }
};

class CutScenesStandIn : public Behaviour, public LevelCutScenes {
public:
    int played = 0;
    void playLevelCutScenes() override { ++played; }
};

class HandOverTest : public ::testing::Test {
protected:
    // Builds the scene with the controller's object inactive and switches it on last, so that the
    // first frame finds the stored level and the references already in place.
    void start(int level) {
        prefs().deleteAll();
        prefs().setInt(keys::kLevel, level);
        GameObject& root = world.create("GameManager", nullptr, false);
        gm = root.add<GameManager>();
        manager = root.add<CutScenesStandIn>();
        GameObject& refs = world.create("References");
        texture = refs.add<UniformStandIn>();
        side = refs.add<SidePlayers>();
        side->BedFather = world.create("BedFather");
        gm->References = refs;
        gm->Father = world.create("Father", nullptr, false);
        gm->EyeCutScene = world.create("EyeCut", nullptr, false);
        eye = gm->EyeCutScene->add<EyeBlinkStandIn>();
        GameObject& pose = world.create("Start0");
        pose.setPosition({-6, 0, 4});
        gm->levelPosition = {pose};
        root.setActive(true);
        world.frame(1.f / 60);
    }
    // Works on its own copy of the root list, since destroying roots may change the world's. The
    // fixture's pointers dangle from here until start() fills them again.
    void clear() {
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots) world.destroyImmediately(*o);
    }

    World world;
    GameManager* gm = nullptr;
    CutScenesStandIn* manager = nullptr;
    UniformStandIn* texture = nullptr;
    SidePlayers* side = nullptr;
    EyeBlinkStandIn* eye = nullptr;
};

TEST_F(HandOverTest, TheLevelStartPutsOnTheFirstUniformInLevelsZeroOneAndTwelve) {
    for (int level = 0; level < GameManager::kLevelCount; ++level) {
        clear();
        start(level);
        bool first = level == 0 || level == 1 || level == 12;
        EXPECT_EQ(texture->applied, first ? "first" : "second") << level;
    }
}

TEST_F(HandOverTest, StartLevelMovesTheFatherOutOfBedOnlyInLevelZero) {
    // Father starts hidden and BedFather visible, so level 3 has to leave both as they were, while
    // level 0 below has to swap them and put Father on the level's start position.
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

TEST_F(HandOverTest, TheEyeBlinkGetsItsTextAndTimeOnceActivatedAndTheCutScenesArePlayed) {
    start(12);
    gm->EyeBlinkCutScene("Bath Time...", 3.5f);
    EXPECT_TRUE(gm->EyeCutScene->activeSelf());
    EXPECT_TRUE(eye->activeWhenAsked);
    EXPECT_EQ(eye->caption, "Bath Time...");
    EXPECT_EQ(eye->seconds, 3.5f);

    gm->CutSceneManagement();
    EXPECT_EQ(manager->played, 1);
}

TEST_F(HandOverTest, ObjectsWithoutTheInterfacesHandOverNothing) {
    start(0);
    gm->EyeCutScene = world.create("PlainObject");
    gm->References = world.create("PlainReferences");
    // Hidden again so that the last expectation can only be met by StartLevel below, which shows
    // him in level 0 even without side players to take out of bed.
    gm->Father->setActive(false);
    texture->applied.clear();  // the level start's own
    gm->EyeBlinkCutScene("Nap", 1);
    gm->PlayerUniform();
    gm->StartLevel();
    EXPECT_EQ(eye->caption, "");
    EXPECT_EQ(texture->applied, "");
    EXPECT_TRUE(side->BedFather->activeSelf()) << "no SidePlayers on the new References";
    EXPECT_TRUE(gm->Father->activeSelf());
}

}  // namespace
}  // namespace fd
