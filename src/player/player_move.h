#pragma once
// Walks the character with the stick relative to its own heading, jumps while grounded, and pulls
// it down. The stick is not normalised: a full diagonal walks about 1.41 times `speed`, as the
// game has always played.
#include "platform/bodies/character_mover.h"
#include "platform/core/reflect.h"
#include "player/on_foot_input.h"

namespace fd {

class PlayerMove : public Behaviour {
public:
    float speed = 6;
    float jumpSpeed = 8;
    float gravity = 20;
    Vec3 moveDirection{0};
    Ref<CharacterMover> controller;

    static void describe(Schema<PlayerMove>& s);

    void started() override;
    void update() override;

private:
    OnFootInput input_;
};

}  // namespace fd
