#pragma once
// Random play's watch for a player who cannot move: the character on foot with the stick on
// screen, or the car with its driving controls, pushed by the stick for 30 s of play without
// getting 3 m away from where it stood. That is a player inside something, or a car with no way
// out: the countdown still runs, but only to the fail popup.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class World;

class MoveWatch {
public:
    static constexpr float kStuckSeconds = 30;
    static constexpr float kAway = 3;       // metres: farther than this is getting on
    static constexpr float kPushed = 0.3f;  // a stick held at least this far pushes

    // What the stick steers now, or null: a level being played, its countdown running, and the
    // character with the on-foot stick on screen, or the car with its driving controls.
    static GameObject* steered(World& world);

    // One stretch of `seconds` of play, with the stick held as given at its end. Empty while what
    // the stick steers gets on, else what is stuck and where. Stretches in which nothing is steered
    // (paused, a popup, a talk) neither count nor start the count again.
    std::string sample(GameObject* moving, Vec2 stick, bool driving, float seconds);

private:
    ObjectRef watched_;
    Vec3 from_{0};
    float pushed_ = 0;
};

}  // namespace fd
