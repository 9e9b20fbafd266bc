#pragma once
// Camera cutscenes from a per-level table: while enabled, the entry's camera travels the segment
// from its start point to its end point once, at `SceneTime` of it a second from SceneOn(); its end
// fades back to the gameplay camera that was on
// before it (on foot or driving) and opens the instruction popup, or in level 0's first cutscene
// the first-time tutorial. Sits on the level controller's object, which enables it and calls
// SceneOn(); StartingCutScene() is bound in the scene.
#include <vector>

#include "level_flow/game_manager.h"
#include "level_flow/hand_overs.h"
#include "platform/core/reflect.h"

namespace fd {

class CutSceneManager : public Behaviour, public LevelCutScenes {
public:
    static constexpr float kFadeCover = 1;  // the fade's black arrives this long after it starts

    struct CameraNumber {
        struct CameraClass {
            ObjectRef Camera;
            ObjectRef InitialPoint;
            ObjectRef FinalPoint;
            float SceneTime = 0;  // the share of the path travelled each second

            static void describe(Schema<CameraClass>& s) {
                s.field("Camera", &CameraClass::Camera)
                    .field("InitialPoint", &CameraClass::InitialPoint)
                    .field("FinalPoint", &CameraClass::FinalPoint)
                    .field("SceneTime", &CameraClass::SceneTime);
            }
        };
        std::vector<CameraClass> Cam;

        static void describe(Schema<CameraNumber>& s) { s.field("Cam", &CameraNumber::Cam); }
    };

    std::vector<CameraNumber> CamNo;  // indexed by level
    Ref<GameManager> GM;
    int SceneNumber = 0;
    ObjectRef TempCam;  // the gameplay camera to switch back on at the end

    // Idle until the controller's CutSceneManagement() enables it.
    CutSceneManager() { setEnabled(false); }

    static void describe(Schema<CutSceneManager>& s);

    void SceneOn();
    // Enables the manager, then SceneOn(): the controller's CutSceneManagement().
    void playLevelCutScenes() override;
    void StartingCutScene();
    void StartingSceneFader();

    void created() override;
    void update() override;

private:
    // The current level's camera list, or null when it has no entry.
    std::vector<CameraNumber::CameraClass>* levelCameras();
    // The level's current entry, or null when the table has none for it.
    CameraNumber::CameraClass* entry();
    void findController();

    float elapsed_ = 0;  // game time since SceneOn()
};

}  // namespace fd
