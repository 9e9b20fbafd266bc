// Cutscenes against the real level controller on a small scene built in code: which gameplay camera
// comes back and when, what opens after them (tutorial or instruction popup), the hand-over between
// chained cutscene objects and what a removal still lets happen in the same frame, and the camera
// movers' paths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cutscenes/cut_scene_camera.h"
#include "cutscenes/cut_scene_manager.h"
#include "cutscenes/cut_scenes.h"
#include "cutscenes/temp_cut_scene.h"
#include "cutscenes/updated_cut_scene.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "level_flow/reference.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/level_fixture.h"

namespace fd {
namespace {

constexpr float kFrame = 1.f / 60;
// A wait ends in the first frame whose game time reaches it: up to one frame late.
constexpr double kSlack = 1.5 / 60;

class CutsceneTest : public ::testing::Test {
protected:
    void SetUp() override { prefs().deleteAll(); }

    // The controller of level `index` with what the cutscenes touch; it starts on the first frame.
    GameManager& level(int index) {
        gm = &test_support::buildLevelController(world, index,
                                                 test_support::LevelControllerSetup().zonesHave({"Intro"}));
        gm->TutorialPanel = world.create("Tutorial", gm->PopupCanvas.get(), false);
        gm->CarCamera = world.create("CarCamera", nullptr, false);
        gm->object().setActive(true);
        frame();
        return *gm;
    }

    void frame(float dt = kFrame) {
        world.frame(dt);
        // A fade starts by raising the alpha from 0 to its first step in the frame it is called;
        // the way down passes the same value coming from the step above it.
        float alpha = gm && gm->f_Image ? gm->f_Image->alpha : 0.f;
        bool atFirstStep = std::abs(alpha - 0.05f) < 0.01f;
        bool comingDown = std::abs(lastAlpha_ - 0.1f) < 0.01f;
        if (atFirstStep && !comingDown && std::abs(lastAlpha_ - alpha) > 0.01f) ++fadesStarted;
        lastAlpha_ = alpha;
    }
    void run(double s) {
        double end = world.time().time + s;
        while (world.time().time < end - 1e-6) frame();
    }
    double now() const { return world.time().time; }
    // Game time from `from` to the first frame in which `holds` is true, or -1 within `limit`.
    double until(const std::function<bool()>& holds, double from, double limit = 20) {
        while (now() - from < limit) {
            if (holds()) return now() - from;
            frame();
        }
        return holds() ? now() - from : -1;
    }
    // The same for several conditions watched over the same frames.
    std::vector<double> firstTimes(const std::vector<std::function<bool()>>& conditions, double from,
                                   double limit) {
        std::vector<double> at(conditions.size(), -1);
        while (true) {
            for (size_t i = 0; i < conditions.size(); ++i)
                if (at[i] < 0 && conditions[i]()) at[i] = now() - from;
            if (now() - from >= limit) return at;
            frame();
        }
    }
    bool instructionShown() const { return gm->Instruction->activeSelf(); }
    static bool on(const ObjectRef& o) { return o && o->activeSelf(); }

    World world;
    GameManager* gm = nullptr;
    int fadesStarted = 0;

private:
    float lastAlpha_ = 0;
};

// ---- UpdatedCutScene --------------------------------------------------------------------------

class UpdatedCutSceneTest : public CutsceneTest {
protected:
    struct Shot {
        GameObject* object;
        UpdatedCutScene* scene;
        GameObject* camera;
        GameObject* end;
    };
    // An inactive cutscene object with its camera and end point inside it.
    Shot shot(const std::string& name, float sceneTime) {
        GameObject& o = world.create(name, nullptr, false);
        auto* scene = o.add<UpdatedCutScene>();
        GameObject& camera = world.create("Camera", &o);
        camera.add<Camera>()->depth = 1;
        GameObject& end = world.create("FinalPoint", &o);
        end.setPosition({10, 4, 0});
        scene->Camera = camera;
        scene->FinalPoint = end;
        scene->SceneTime = sceneTime;
        return {&o, scene, &camera, &end};
    }
    // Activates the object; the cutscene starts in the next frame, which is returned as its start.
    double begin(GameObject& o) {
        o.setActive(true);
        frame();
        return now();
    }
};

TEST_F(UpdatedCutSceneTest, TheGameplayCamerasGoOffAndTheFlagsChooseTheEnding) {
    struct Case {
        const char* name;
        bool instruction, middle, personCam, carCam;
        double fadeAt;         // -1: no fade
        double mainCamAt;      // -1: stays off
        double carCamAt;       // -1: stays off
        double instructionAt;  // -1: the popup does not open
        bool removed;
        int fades;
    };
    const Case cases[] = {
        // LevelInstructions() at 8 s: its popup shows 2 s later.
        {"instruction, on foot", true, false, true, false, 7, 8, -1, 10, true, 1},
        {"instruction, driving", true, false, false, true, 7, -1, 8, 10, true, 1},
        // The removal does not stop the step: the middle-scene fade starts too, and only that.
        {"instruction and middle", true, true, true, false, 7, 8, -1, 10, true, 2},
        {"middle of a level", false, true, true, false, 7, 8, -1, -1, true, 1},
        // No ending: the object stays, its camera still on.
        {"no flags", false, false, false, false, -1, -1, -1, -1, false, 0},
        // A hand-over to neither camera: the camera goes off, no popup, and the object stays.
        {"instruction to no camera", true, false, false, false, 7, -1, -1, -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots) world.destroyImmediately(*o);
        gm = nullptr;
        fadesStarted = 0;
        SetUp();
        level(1);
        gm->CarCamera->setActive(true);
        Shot s = shot("Intro", 3);
        s.scene->StartSceneInstruction = c.instruction;
        s.scene->MiddleScene = c.middle;
        s.scene->PersonCam = c.personCam;
        s.scene->CarCam = c.carCam;
        ObjectRef intro = *s.object;
        double t0 = begin(*s.object);
        EXPECT_FALSE(on(gm->MainCamera));
        EXPECT_FALSE(on(gm->CarCamera));

        std::vector<double> at = firstTimes(
            {[&] { return on(ObjectRef(gm->f_Image.object())); }, [&] { return on(gm->MainCamera); },
             [&] { return on(gm->CarCamera); }, [&] { return instructionShown(); }},
            t0, 14);
        const double expected[] = {c.fadeAt, c.mainCamAt, c.carCamAt, c.instructionAt};
        const char* what[] = {"fade", "main camera", "car camera", "instruction popup"};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(at[i], expected[i], expected[i] < 0 ? 0 : kSlack) << what[i];
        EXPECT_EQ(!intro, c.removed);
        EXPECT_EQ(fadesStarted, c.fades);
        if (!c.removed) {
            EXPECT_EQ(s.camera->activeSelf(), !c.instruction);
        }
    }
}

TEST_F(UpdatedCutSceneTest, AMergedSceneStartsASecondAfterTheFirstWaitAndRunsOnItsOwnTime) {
    level(3);
    Shot first = shot("Intro", 3);
    Shot second = shot("Intro2", 2);
    first.scene->MergeScene = true;
    first.scene->MergedScene = *second.object;
    // Removed at the hand-over, the first object still starts the fade of its instruction step in
    // that frame, and goes no further: the popup comes from the second.
    first.scene->StartSceneInstruction = true;
    first.scene->PersonCam = true;
    second.scene->StartSceneInstruction = true;
    second.scene->PersonCam = true;
    ObjectRef firstRef = *first.object;

    double t0 = begin(*first.object);
    double handOver = until([&] { return second.object->activeSelf(); }, t0);
    EXPECT_NEAR(handOver, 3 + 4 + 1, kSlack);
    EXPECT_EQ(fadesStarted, 2);
    frame();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(on(gm->MainCamera));

    // The second starts in the frame after its activation: its own 2 + 4 s, a fade, 1 s, then the
    // main camera and the popup's sequence.
    double t1 = now();
    EXPECT_NEAR(until([&] { return on(gm->MainCamera); }, t1), 2 + 4 + 1, kSlack);
    EXPECT_EQ(fadesStarted, 3);
    EXPECT_NEAR(until([&] { return instructionShown(); }, t1), 2 + 4 + 1 + 2, kSlack);
}

TEST_F(UpdatedCutSceneTest, TheCameraGlidesInAndALongFrameLandsOnTheEndPoint) {
    level(1);
    struct Case {
        float sceneTime;
        float dt;
        int frames;
        float coveredShare;  // of the way from the start to the end point
        float tolerance;
    };
    const Case cases[] = {
        // After SceneTime seconds of small frames: 1 - (1 - 1/60)^60 of the way.
        {1, kFrame, 60, 0.6352f, 0.001f},
        {2, kFrame, 60, 1 - std::pow(1 - 1.f / 120, 60.f), 0.001f},
        // One frame longer than SceneTime: exactly there, not past it.
        {0.05f, 0.1f, 1, 1, 0},
        {0, kFrame, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneTime);
        Shot s = shot("Intro" + std::to_string(c.sceneTime), c.sceneTime);
        s.object->setActive(true);
        world.frame(0);  // started; a SceneTime of 0 cuts straight to the end point
        if (c.sceneTime > 0) {
            ASSERT_EQ(s.camera->position(), Vec3(0));
        }
        for (int i = 0; i < c.frames; ++i) world.frame(c.dt);
        Vec3 expected = s.end->position() * c.coveredShare;
        if (c.tolerance == 0) {
            EXPECT_EQ(s.camera->position(), expected);
        } else {
            EXPECT_NEAR(s.camera->position().x, expected.x, c.tolerance * 10);
            EXPECT_NEAR(s.camera->position().y, expected.y, c.tolerance * 4);
        }
        world.destroyImmediately(*s.object);
    }
}

TEST_F(UpdatedCutSceneTest, TheCameraFacesWhatItLooksAtAndKeepsItsTurnWithoutOne) {
    level(1);
    Shot s = shot("Intro", 3);
    GameObject& house = world.create("House");
    house.setPosition({0, 0, -20});
    s.camera->setEuler({0, 90, 0});
    Quat turned = s.camera->rotation();
    begin(*s.object);
    frame();
    EXPECT_EQ(s.camera->rotation(), turned);

    s.scene->CameraLookAt = house;
    frame();
    frame();
    Vec3 toHouse = glm::normalize(house.position() - s.camera->position());
    EXPECT_GT(glm::dot(s.camera->forward(), toHouse), 0.999f);
}

// ---- CutSceneManager --------------------------------------------------------------------------

class CutSceneManagerTest : public CutsceneTest {
protected:
    // The manager on the controller's object, disabled as the scene loads it, with `entries`
    // cameras for `level` and none for the others.
    CutSceneManager& withManager(int index, int entries = 1) {
        level(index);
        manager = gm->object().add<CutSceneManager>();
        manager->CamNo.resize(GameManager::kLevelCount);
        for (int i = 0; i < entries; ++i) {
            CutSceneManager::CameraNumber::CameraClass cam;
            GameObject& camera = world.create("CutCam" + std::to_string(i));
            camera.add<Camera>()->depth = 1;
            cam.Camera = camera;
            cam.InitialPoint = world.create("From" + std::to_string(i));
            cam.InitialPoint->setPosition({0, 2, 0});
            cam.FinalPoint = world.create("To" + std::to_string(i));
            cam.FinalPoint->setPosition({0, 2, 60});
            cam.SceneTime = 6;
            manager->CamNo[static_cast<size_t>(index)].Cam.push_back(cam);
        }
        frame();
        return *manager;
    }
    // The camera cutscene as the scene plays it: started by the controller, ended by a bound call.
    void playCutscene(bool sceneOn = true) {
        if (sceneOn) gm->CutSceneManagement();
        run(2);
        manager->StartingCutScene();
        run(1 + 2 * kFrame);
    }

    CutSceneManager* manager = nullptr;
};

TEST_F(CutSceneManagerTest, TheGameplayCameraThatWasOnComesBack) {
    struct Case {
        const char* name;
        bool mainOn, carOn;
        bool mainBack, carBack;
    };
    const Case cases[] = {
        {"on foot", true, false, true, false},
        {"driving", false, true, false, true},
        // Neither on: the camera remembered from the last cutscene is the one switched back on.
        {"neither", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots) world.destroyImmediately(*o);
        gm = nullptr;
        SetUp();
        withManager(2);
        EXPECT_FALSE(manager->isEnabled());
        manager->TempCam = gm->CarCamera;
        gm->MainCamera->setActive(c.mainOn);
        gm->CarCamera->setActive(c.carOn);

        gm->CutSceneManagement();
        EXPECT_TRUE(manager->isEnabled());
        EXPECT_FALSE(on(gm->MainCamera));
        EXPECT_FALSE(on(gm->CarCamera));
        run(2);
        manager->StartingCutScene();
        run(1 - 2 * kFrame);
        EXPECT_FALSE(on(gm->MainCamera) || on(gm->CarCamera)) << "back before the screen is black";
        run(3 * kFrame);
        EXPECT_EQ(on(gm->MainCamera), c.mainBack);
        EXPECT_EQ(on(gm->CarCamera), c.carBack);
        EXPECT_FALSE(on(manager->CamNo[2].Cam[0].Camera));
        EXPECT_FALSE(manager->isEnabled());
    }
}

TEST_F(CutSceneManagerTest, LevelZerosFirstCutsceneOpensTheTutorialEveryOtherTheInstructions) {
    struct Case {
        int level;
        int entries;
        int played;  // cutscenes played before, each ended with StartingCutScene()
        bool sceneOn;
        bool tutorial;
    };
    const Case cases[] = {
        {0, 2, 0, true, true},
        // SceneOn() goes back to entry 0, so level 0 shows the tutorial again...
        {0, 2, 1, true, true},
        // ...but ended again without it, the second entry opens the instructions.
        {0, 2, 1, false, false},
        {1, 1, 0, true, false},
        {3, 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", played " + std::to_string(c.played));
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots) world.destroyImmediately(*o);
        gm = nullptr;
        SetUp();
        withManager(c.level, c.entries);
        for (int i = 0; i < c.played; ++i) {
            playCutscene();
            gm->TutorialPanel->setActive(false);
            gm->PopupCanvas->setActive(false);
            run(14);  // the instruction sequence, if any, through to its freeze
            gm->StartOk();
        }
        playCutscene(c.sceneOn);
        EXPECT_EQ(on(gm->TutorialPanel), c.tutorial);
        EXPECT_EQ(on(gm->PopupCanvas), c.tutorial);
        run(2);
        EXPECT_EQ(instructionShown(), !c.tutorial);
    }
}

// The camera travels its path once from the cutscene's start, at SceneTime of it a second of game
// time, whatever the frames' lengths, and stays at the end; a new cutscene starts it over.
TEST_F(CutSceneManagerTest, TheCameraTravelsItsPathOnceFromTheStartOfTheCutscene) {
    withManager(1);
    GameObject* camera = manager->CamNo[1].Cam[0].Camera.get();
    manager->CamNo[1].Cam[0].SceneTime = 0.5f;  // the 60-long path in 2 s
    // Disabled: the camera is left where it is.
    frame();
    EXPECT_EQ(camera->position(), Vec3(0));
    gm->CutSceneManagement();
    frame();
    EXPECT_NEAR(camera->position().z, 0.5f, 1e-3);
    frame();
    EXPECT_NEAR(camera->position().z, 1, 1e-3) << "it moves on, not held at one frame's share";
    run(1 - 2 * kFrame);
    EXPECT_NEAR(camera->position().z, 30, 0.05);
    world.time().scale = 0;  // a frozen game holds it
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(camera->position().z, 30, 0.05);
    world.time().scale = 1;
    frame(0.1f);
    EXPECT_NEAR(camera->position().z, 33, 0.05);
    run(2);
    EXPECT_EQ(camera->position(), Vec3(0, 2, 60)) << "it stops at the end point";
    gm->CutSceneManagement();
    frame();
    EXPECT_NEAR(camera->position().z, 0.5f, 1e-3) << "the next cutscene starts at the beginning";
}

TEST_F(CutSceneManagerTest, ALevelWithoutCamerasKeepsItsGameplayCamera) {
    withManager(2, 0);
    gm->CutSceneManagement();
    EXPECT_TRUE(on(gm->MainCamera));
    manager->StartingCutScene();
    run(3.5);
    EXPECT_FALSE(instructionShown());
    EXPECT_EQ(fadesStarted, 0);
}

// ---- CutScenes ----------------------------------------------------------------------------------

TEST_F(CutsceneTest, TheLevelIntroHidesThePlayerUntilTheFadeAndThenOpensTheTutorial) {
    level(0);
    GameObject& refs = world.create("References");
    refs.add<Reference>()->GM = gm;
    auto* intro = refs.add<CutScenes>();
    frame();
    GameObject* zone = gm->LevelZones[0].get();
    ObjectRef introShot = zone->firstChild();
    introShot->setActive(false);
    ASSERT_TRUE(on(gm->Player[0]));

    intro->StartCutScene();
    double t0 = now();
    EXPECT_FALSE(on(gm->MainCamera));
    EXPECT_FALSE(on(gm->Player[0]));
    EXPECT_TRUE(on(introShot));

    EXPECT_NEAR(until([&] { return on(ObjectRef(gm->f_Image.object())); }, t0), 6, kSlack);
    EXPECT_FALSE(on(gm->Player[0]));
    EXPECT_NEAR(until([&] { return on(gm->Player[0]); }, t0), 7, kSlack);
    EXPECT_TRUE(on(gm->MainCamera));
    frame();
    EXPECT_FALSE(introShot) << "the intro set-up is taken down";
    EXPECT_EQ(zone->firstChild()->name(), "Start");
    EXPECT_NEAR(until([&] { return on(gm->TutorialPanel); }, t0), 8, kSlack);
    EXPECT_TRUE(on(gm->PopupCanvas));
    run(3);
    EXPECT_FALSE(instructionShown()) << "the tutorial's last OK opens the instructions";
}

// ---- camera movers ------------------------------------------------------------------------------

TEST_F(CutsceneTest, ACutSceneCameraDriftsForwardAndSwitchesItselfOff) {
    GameObject& o = world.create("ShotCam", nullptr, false);
    auto* cam = o.add<CutSceneCamera>();
    cam->scenetime = 2;
    cam->forward = true;
    cam->valueup = 3;
    o.setEuler({0, 90, 0});
    Vec3 ahead = o.forward();
    o.setActive(true);
    frame();
    double t0 = now();
    EXPECT_NEAR(until([&] { return !o.activeSelf(); }, t0), 2, kSlack);
    EXPECT_NEAR(glm::length(o.position() - ahead * 6.f), 0, 0.1f);

    // Without `forward` it stays where it is.
    GameObject& still = world.create("StillCam");
    still.add<CutSceneCamera>()->scenetime = 5;
    run(1);
    EXPECT_EQ(still.position(), Vec3(0));
}

TEST_F(CutsceneTest, ATempCutSceneEasesTowardsItsPoint) {
    GameObject& end = world.create("End");
    end.setPosition({0, 0, 10});
    GameObject& o = world.create("Mover");
    o.add<TempCutScene>()->FinalPoint = end;
    world.frame(0);
    world.frame(0.1f);
    EXPECT_NEAR(o.position().z, 1, 1e-4);
    world.frame(0.1f);
    EXPECT_NEAR(o.position().z, 1.9f, 1e-4);
}

}  // namespace
}  // namespace fd
