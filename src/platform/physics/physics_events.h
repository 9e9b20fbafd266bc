#pragma once
// Reports a PhysicsWorld collects during one fixed step.
//
// How to use: after PhysicsWorld::step(), read triggerEvents() and collisionEvents() and dispatch
// each event to the behaviours of both owners. The arrays are rebuilt by every step and untouched in
// between, so nothing is reported while the game does not step (time scale 0). An id in an event can
// already be invalid (a Leave for a removed thing); its owner id is kept for that case.
#include <glm/vec3.hpp>

#include "platform/physics/physics_id.h"

namespace fd {

// Enter on the first step of an overlap or touch, Stay on every later step it lasts, Leave on the
// first step it is over (or after one side is removed or disabled).
enum class ContactPhase { Enter, Stay, Leave };

struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    PhysicsId trigger;
    OwnerId triggerOwner = 0;
    // A body, a character, a moving volume or, when both are triggers, the other trigger.
    PhysicsId other;
    OwnerId otherOwner = 0;
    bool otherIsTrigger = false;
};

// Touches between solid things where at least one is a dynamic body; reported once per pair.
struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    PhysicsId a;
    OwnerId aOwner = 0;
    PhysicsId b;
    OwnerId bOwner = 0;
    // Deepest contact of the step, normal pointing from b towards a; zero on Leave.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace fd
