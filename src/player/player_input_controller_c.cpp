/*
 * Turns each frame's input into the sprint flag and hands the matching speed to the PlayerMove on
 * the same object. An update deals with ending a sprint before it looks at starting one, so both
 * can happen in one frame. PlayerMove is looked up at each write, and without one the flag still
 * changes.
 */
#include "player/player_input_controller_c.h"

#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "player/player_move.h"

namespace fd {

void PlayerInputControllerC::describe(Schema<PlayerInputControllerC>& s) {
    s.field("unableToMove", &PlayerInputControllerC::unableToMove)
        .field("mainModel", &PlayerInputControllerC::mainModel)
        .field("walkSpeed", &PlayerInputControllerC::walkSpeed)
        .field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
        .field("sprint", &PlayerInputControllerC::sprint)
        .field("controller", &PlayerInputControllerC::controller)
        .field("moveVertical", &PlayerInputControllerC::moveVertical)
        .field("WalkSound", &PlayerInputControllerC::WalkSound);
}

void PlayerInputControllerC::started() {
    controller = object().get<CharacterMover>();
    input_.find(world());
}

void PlayerInputControllerC::stopSprint() {
    sprint = false;
    if (auto* move = object().get<PlayerMove>()) move->speed = walkSpeed;
}

void PlayerInputControllerC::update() {
    const Input& in = input();
    if (sprint) {
        if (in.buttonUp("Sprint")) stopSprint();
        // The flag is tested again because the line above may just have ended the sprint.
        if (sprint &&
            (input_.stick(in).y < kSprintStop || in.buttonDown("Fire1") || in.keyUp(Key::LeftShift)))
            stopSprint();
    }
    moveVertical = input_.stick(in).y;
    // Starting needs more stick than staying: 0.95 can start a sprint, 0.5 cannot, yet a sprint
    // already running goes on at 0.5.
    if (!sprint) {
        // The new speed is written from the next frame on, by the branch below.
        if (input_.sprintPressed(in) && moveVertical > kSprintStart && controller->contactBelow())
            sprint = true;
    } else if (auto* move = object().get<PlayerMove>()) {
        move->speed = sprintSpeed;
    }
}

}  // namespace fd
