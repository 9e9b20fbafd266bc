#pragma once
// A self-running cutscene object: from its activation its camera glides towards an end point,
// facing what it looks at, with the gameplay cameras off. SceneTime + 4 seconds later it hands
// over, each behind a fade: to the next cutscene object, to the gameplay camera with the
// instruction popup, or to the gameplay camera alone in the middle of a level. The object removes
// itself when it hands over.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class UpdatedCutScene : public Behaviour {
public:
    static constexpr float kAfterGlide = 4;  // seconds shown after SceneTime before the ending
    static constexpr float kFadeCover = 1;   // the fade's black arrives this long after it starts

    Ref<GameManager> GM;
    ObjectRef Camera;
    ObjectRef FinalPoint;
    ObjectRef CameraLookAt;
    float SceneTime = 3;  // seconds: time constant of the glide
    bool MergeScene = false;
    ObjectRef MergedScene;
    bool StartSceneInstruction = false;
    bool MiddleScene = false;
    bool CarCam = false;
    bool PersonCam = false;

    static void describe(Schema<UpdatedCutScene>& s);

    void started() override;
    void update() override;

private:
    Routine ending();
};

}  // namespace fd
