/*
 * Turns its object by horizontal mouse travel and moves its CharacterMover by a velocity that
 * gravity builds up.
 */
#include "player/move_mouse.h"

#include "platform/bodies/physics_service.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "player/player_control.h"

namespace fd {

void MoveMouse::describe(Schema<MoveMouse>& s) {
    s.field("speedH", &MoveMouse::speedH)
        .field("speedV", &MoveMouse::speedV)
        .field("yaw", &MoveMouse::yaw)
        .field("pitch", &MoveMouse::pitch)
        .field("moveVector", &MoveMouse::moveVector)
        .field("controller", &MoveMouse::controller);
}

void MoveMouse::started() {
    controller = object().get<CharacterMover>();
}

void MoveMouse::update() {
    if (!PlayerControl::stopControls) {
        yaw += speedH * input().axis("Mouse X");
        // The rotation is set outright from the summed yaw, so any tilt is reset to 0.
        object().setEuler(Vec3(0, yaw, 0));
    }
    // Outside the check above, so stopped controls hold the turning but not the fall.
    moveVector += PhysicsService::of(world()).physics().gravity();
    controller->move(moveVector * world().time().deltaTime);
}

}  // namespace fd
