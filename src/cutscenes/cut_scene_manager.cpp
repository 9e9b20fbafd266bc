#include "cutscenes/cut_scene_manager.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void CutSceneManager::describe(Schema<CutSceneManager>& s) {
    s.field("CamNo", &CutSceneManager::CamNo)
        .field("GM", &CutSceneManager::GM)
        .field("SceneNumber", &CutSceneManager::SceneNumber)
        .field("TempCam", &CutSceneManager::TempCam)
        .op("SceneOn", &CutSceneManager::SceneOn)
        .op("StartingCutScene", &CutSceneManager::StartingCutScene)
        .op("StartingSceneFader", &CutSceneManager::StartingSceneFader);
}

// Found while still disabled: the controller enables the manager and calls SceneOn() at once,
// before its first update would start it.
void CutSceneManager::created() {
    findController();
}

void CutSceneManager::findController() {
    if (GM) return;
    if (auto* own = object().get<GameManager>())
        GM = own;
    else
        GM = GameManager::in(world());
}

std::vector<CutSceneManager::CameraNumber::CameraClass>* CutSceneManager::levelCameras() {
    GameManager* gm = GM.get();
    if (!gm || gm->Level < 0 || static_cast<size_t>(gm->Level) >= CamNo.size()) return nullptr;
    auto& cams = CamNo[static_cast<size_t>(gm->Level)].Cam;
    return cams.empty() ? nullptr : &cams;
}

CutSceneManager::CameraNumber::CameraClass* CutSceneManager::entry() {
    auto* cams = levelCameras();
    if (!cams || SceneNumber < 0 || static_cast<size_t>(SceneNumber) >= cams->size()) return nullptr;
    return &(*cams)[static_cast<size_t>(SceneNumber)];
}

void CutSceneManager::playLevelCutScenes() {
    setEnabled(true);
    SceneOn();
}

void CutSceneManager::SceneOn() {
    findController();
    // A level without cutscene cameras keeps its gameplay camera.
    if (!levelCameras()) return;
    SceneNumber = 0;
    elapsed_ = 0;
    GameObject* main = GM->cameras().follow();
    GameObject* car = GM->cameras().drivingCamera();
    if (main && main->activeSelf()) {
        TempCam = main;
    } else if (car && car->activeSelf()) {
        TempCam = car;
    }
    // With neither on, the camera remembered last time is switched off and stays remembered.
    if (GameObject* held = TempCam.get()) held->setActive(false);
}

void CutSceneManager::update() {
    auto* cam = entry();
    if (!cam) return;
    GameObject* camera = cam->Camera.get();
    GameObject* from = cam->InitialPoint.get();
    GameObject* to = cam->FinalPoint.get();
    if (!camera || !from || !to) return;
    // The time since the cutscene began, not this frame's: the camera glides along the path once
    // and stays at its end.
    elapsed_ += world().time().deltaTime;
    float f = std::clamp(elapsed_ * cam->SceneTime, 0.f, 1.f);
    Vec3 a = from->position();
    camera->setPosition(a + (to->position() - a) * f);
}

void CutSceneManager::StartingCutScene() {
    if (!levelCameras()) return;
    GM->ImageFade();
    invoke<&CutSceneManager::StartingSceneFader>(kFadeCover);
}

void CutSceneManager::StartingSceneFader() {
    auto* cams = levelCameras();
    if (!cams) return;
    GameManager* gm = GM.get();
    if (auto* cam = entry())
        if (GameObject* camera = cam->Camera.get()) camera->setActive(false);
    if (GameObject* held = TempCam.get()) held->setActive(true);
    if (gm->Level == 0 && SceneNumber == 0) {
        gm->playInterface().openTutorial();
    } else {
        gm->LevelInstructions();
    }
    setEnabled(false);
    if (SceneNumber < static_cast<int>(cams->size()) - 1) ++SceneNumber;
}

}  // namespace fd
