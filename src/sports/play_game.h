#pragma once
// The play zone of the penalty game. Walking in stages the game once: the follow camera and the
// play interface give way to the level's play view; walking out gives them back. While the player
// and the ball are both inside and the ball is ready for a kick, the kick buttons show with the
// instruction of which child to pass to. The play view has a pause button of its own
// (`PauseButton`), since the play interface's is hidden with the rest.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "sports/foot_ball.h"

namespace fd {

class PlayGame : public Behaviour {
public:
    ObjectRef Controls;
    Ref<GameManager> GM;
    Ref<FootBall> ft;
    bool playerIn = false;
    bool ballIn = false;
    ObjectRef PauseButton;

    static void describe(Schema<PlayGame>& s);

    // Whether the zone has put the play view up.
    bool staged() const { return staged_; }

    void started() override;
    void update() override;
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;

private:
    void stage();
    void unstage();

    bool staged_ = false;
    ObjectRef view_;
};

}  // namespace fd
