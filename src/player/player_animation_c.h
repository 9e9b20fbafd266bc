#pragma once
// The walk and sprint animation of the character on foot, chosen from the forward stick axis. It
// drives either the animation controller of `mainModel` (b_Animator) or its clip player. Nothing
// changes while the game is frozen, so a popup does not reset the pose under it.
#include <string>

#include "platform/core/reflect.h"
#include "player/on_foot_input.h"

namespace fd {

class PlayerAnimationC : public Behaviour {
public:
    static constexpr float kSprintPlaybackSpeed = 1.5f;

    bool b_Animator = true;
    float runMaxAnimationSpeed = 1;
    float backMaxAnimationSpeed = 1;
    float sprintAnimationSpeed = 1.5f;
    ObjectRef player;
    ObjectRef mainModel;
    std::string idle = "idle";
    std::string walk = "walk";
    std::string run = "run";
    std::string jump = "jump";
    std::string die = "die";
    std::string attack = "attack";
    float moveVertical = 0;

    static void describe(Schema<PlayerAnimationC>& s);

    void AnimationSpeedSet();
    void AnimPlay();

    void started() override;
    void update() override;

private:
    OnFootInput input_;
};

}  // namespace fd
