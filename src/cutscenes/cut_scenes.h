#pragma once
// The level-intro sequence: the first child of the current level's zone is a camera set-up of its
// own, shown with the gameplay camera and the player character switched off. A fade hides the way
// back, then the first-time tutorial panel opens. Sits on the scene's references object and takes
// the controller from the Reference marker there. Started by a bound call.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class CutScenes : public Behaviour {
public:
    static constexpr float kShown = 6;        // seconds the intro camera set-up is on screen
    static constexpr float kFadeCover = 1;    // the fade's black arrives this long after it starts
    static constexpr float kBeforePanel = 1;  // seconds from the switch back to the tutorial panel

    Ref<GameManager> GM;

    static void describe(Schema<CutScenes>& s);

    void StartCutScene();

    void started() override;

private:
    Routine introSequence();
    void findController();
};

}  // namespace fd
