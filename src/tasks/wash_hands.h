#pragma once
// The wash basin: the player walking in sees the screen fade, and behind the fade the view cuts to
// a close camera on a hand-washing figure of the player's own character. Four seconds later play
// resumes where the player stood, with the next step shown. Reacts once; the zone's marker is its
// first child.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class WashHands : public Behaviour {
public:
    static constexpr float kFadeCover = 1;  // the fade's black arrives this long after it starts
    static constexpr float kWashing = 4;    // seconds the washing shot lasts

    // Indexed like the controller's Player list.
    std::vector<ObjectRef> HandwashPlayer;
    Ref<GameManager> GM;
    ObjectRef CutCamera;
    ObjectRef Next;

    static void describe(Schema<WashHands>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine WashingHands();

    bool entered_ = false;
};

}  // namespace fd
