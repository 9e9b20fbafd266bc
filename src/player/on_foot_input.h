#pragma once
// The player's input as the on-foot behaviours read it. Keys, pads and drags stand in for the
// on-screen stick, so they walk, turn, jump and sprint the character only while the level's
// controller has the stick switched on: a talk, a task or a staged walk that takes the stick away
// holds the character still whatever is pressed. A hidden play interface around a switched-on
// stick (a shop window, a finish) does not count here. In a scene without a level controller (a
// test scene) the stick is always on.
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

    // "Horizontal" in x, "Vertical" in y; both 0 while the stick is off.
    Vec2 stick(const Input& in) const;
    // "Jump" held, while the stick is on.
    bool jump(const Input& in) const;
    // "Sprint" pressed this frame, while the stick is on. Its release always counts.
    bool sprintPressed(const Input& in) const;

private:
    bool stickOn() const;

    Ref<GameManager> gm_;
};

}  // namespace fd
