#include "cutscenes/updated_cut_scene.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void UpdatedCutScene::describe(Schema<UpdatedCutScene>& s) {
    s.field("GM", &UpdatedCutScene::GM)
        .field("Camera", &UpdatedCutScene::Camera)
        .field("FinalPoint", &UpdatedCutScene::FinalPoint)
        .field("CameraLookAt", &UpdatedCutScene::CameraLookAt)
        .field("SceneTime", &UpdatedCutScene::SceneTime)
        .field("MergeScene", &UpdatedCutScene::MergeScene)
        .field("MergedScene", &UpdatedCutScene::MergedScene)
        .field("StartSceneInstruction", &UpdatedCutScene::StartSceneInstruction)
        .field("MiddleScene", &UpdatedCutScene::MiddleScene)
        .field("CarCam", &UpdatedCutScene::CarCam)
        .field("PersonCam", &UpdatedCutScene::PersonCam);
}

void UpdatedCutScene::started() {
    if (!GM) GM = GameManager::in(world());
    GM->cameras().showFollow(false);
    GM->cameras().showDriving(false);
    startRoutine(ending());
}

void UpdatedCutScene::update() {
    GameObject* camera = Camera.get();
    if (!camera) return;
    if (GameObject* target = CameraLookAt.get()) camera->lookAt(target->position());
    GameObject* end = FinalPoint.get();
    if (!end) return;
    // A share of what is left each frame: the glide slows down as it comes in.
    float dt = world().time().deltaTime;
    float f = SceneTime > 0 ? std::min(dt / SceneTime, 1.f) : 1.f;
    Vec3 from = camera->position();
    camera->setPosition(from + (end->position() - from) * f);
}

// A removal takes effect at the end of the frame: the steps after it in the same frame still run
// (a further fade starts), and the sequence stops at its next wait.
Routine UpdatedCutScene::ending() {
    co_await seconds(SceneTime + kAfterGlide);

    if (MergeScene) {
        GM->ImageFade();
        co_await seconds(kFadeCover);
        show(MergedScene.get(), true);
        world().remove(object());
    }

    if (StartSceneInstruction) {
        GM->ImageFade();
        co_await seconds(kFadeCover);
        show(Camera.get(), false);
        if (PersonCam) {
            GM->cameras().showFollow(true);
            GM->LevelInstructions();
            world().remove(object());
        }
        if (CarCam) {
            GM->cameras().showDriving(true);
            GM->LevelInstructions();
            world().remove(object());
        }
    }

    if (MiddleScene) {
        GM->ImageFade();
        co_await seconds(kFadeCover);
        if (PersonCam) GM->cameras().showFollow(true);
        if (CarCam) GM->cameras().showDriving(true);
        world().remove(object());
    }
}

}  // namespace fd
