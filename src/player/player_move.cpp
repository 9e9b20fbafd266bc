/*
 * Moves the CharacterMover by a velocity that moveDirection keeps between frames. It is rebuilt
 * from the stick only on the ground, so a jump keeps its take-off direction and speed.
 */
#include "player/player_move.h"

#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

void PlayerMove::describe(Schema<PlayerMove>& s) {
    s.field("speed", &PlayerMove::speed)
        .field("jumpSpeed", &PlayerMove::jumpSpeed)
        .field("gravity", &PlayerMove::gravity)
        .field("moveDirection", &PlayerMove::moveDirection)
        .field("controller", &PlayerMove::controller);
}

void PlayerMove::started() {
    controller = object().get<CharacterMover>();
    input_.find(world());
}

void PlayerMove::update() {
    const Input& in = input();
    const float dt = world().time().deltaTime;
    if (controller->isGrounded()) {
        const Vec2 axes = input_.stick(in);
        Vec3 stick(axes.x, 0, axes.y);
        moveDirection = object().transformDirection(stick) * speed;
        moveDirection.y = 0;
        if (input_.jump(in)) moveDirection.y = jumpSpeed;
    }
    // Gravity also counts in the take-off frame: at dt 0.02 it takes 0.4, so a jump of 8 leaves at
    // 7.6.
    moveDirection.y -= gravity * dt;
    controller->move(moveDirection * dt);
}

}  // namespace fd
