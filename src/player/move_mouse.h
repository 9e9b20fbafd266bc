#pragma once
// A drag-look walker: "Mouse X" turns it, and it falls under the world's gravity. The fall speed
// is gathered once per frame whatever the frame's length; it never tilts.
#include "platform/bodies/character_mover.h"
#include "platform/core/reflect.h"

namespace fd {

class MoveMouse : public Behaviour {
public:
    float speedH = 2;
    float speedV = 2;
    float yaw = 0;
    float pitch = 0;
    Vec3 moveVector{0};
    Ref<CharacterMover> controller;

    static void describe(Schema<MoveMouse>& s);

    void started() override;
    void update() override;
};

}  // namespace fd
