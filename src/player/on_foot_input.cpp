/*
 * Answers the on-foot behaviours' input queries, each gated by stickOn(), which asks the level
 * controller that find() looked up.
 */
#include "player/on_foot_input.h"

#include "level_flow/game_manager.h"
#include "platform/input/input.h"

namespace fd {

void OnFootInput::find(const World& world) {
    gm_ = GameManager::in(world);
}

bool OnFootInput::stickOn() const {
    GameManager* gm = gm_.get();
    // The null test comes first, so playInterface() is not reached without a controller.
    return !gm || gm->playInterface().stickInHand();
}

Vec2 OnFootInput::stick(const Input& in) const {
    if (!stickOn()) return Vec2(0);
    return Vec2(in.axis("Horizontal"), in.axis("Vertical"));
}

bool OnFootInput::jump(const Input& in) const {
    return in.button("Jump") && stickOn();
}

bool OnFootInput::sprintPressed(const Input& in) const {
    return in.buttonDown("Sprint") && stickOn();
}

}  // namespace fd
