#pragma once
// The sprint state of the character on foot. A sprint starts only from a "Sprint" press with the
// stick pushed nearly all the way forward on the ground, and ends when the button is let go, the
// stick falls back, "Fire1" is pressed or left Shift is released. While sprinting it keeps writing
// the sprint speed into PlayerMove; the walk speed is written once, when the sprint ends.
#include <string>

#include "platform/bodies/character_mover.h"
#include "platform/core/reflect.h"
#include "player/on_foot_input.h"

namespace fd {

class PlayerMove;

class PlayerInputControllerC : public Behaviour {
public:
    static constexpr float kSprintStart = 0.9f;
    static constexpr float kSprintStop = 0.02f;

    bool unableToMove = false;
    ObjectRef mainModel;
    float walkSpeed = 6;
    float sprintSpeed = 12;
    bool sprint = false;
    Ref<CharacterMover> controller;
    float moveVertical = 0;
    std::string WalkSound;

    static void describe(Schema<PlayerInputControllerC>& s);

    void started() override;
    void update() override;

private:
    void stopSprint();

    OnFootInput input_;
};

}  // namespace fd
