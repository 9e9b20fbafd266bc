#pragma once
// The player's input as the on-foot behaviours read it. Keys, pads and drags stand in for the
// on-screen stick, so they walk, turn, jump and sprint the character only while the player has
// that stick in hand (PlayInterface::stickInHand()): a talk, a task or a staged walk that takes
// the stick away, a finish, seat or penalty view that hides the controls around it, or an
// eye-blink closed over the screen holds the character still whatever is pressed. In a scene
// without a level controller or stick (a test scene) the stick is always in hand.
#include "platform/core/math.h"
#include "platform/core/refs.h"

namespace fd {

class GameManager;
class Input;
class World;

class OnFootInput {
public:
    // Finds the scene's level controller; called when the behaviour starts.
    void find(const World& world);

    // "Horizontal" in x, "Vertical" in y; both 0 while the stick is out of hand.
    Vec2 stick(const Input& in) const;
    // "Jump" held, while the stick is in hand.
    bool jump(const Input& in) const;
    // "Sprint" pressed this frame, while the stick is in hand. Its release always counts.
    bool sprintPressed(const Input& in) const;

private:
    bool stickOn() const;

    Ref<GameManager> gm_;
};

}  // namespace fd
