#pragma once
// Definition structs for what a PhysicsWorld holds: shapes, volumes, bodies and character movers.
//
// How to use: fill a definition (every member has a safe default, so `BodyDef{}` is a 1 kg unit box
// at the origin) and hand it to PhysicsWorld::addVolume / addBody / addCharacter. Positions are the
// owning object's origin; ShapeDef::center offsets the shape from it, as a collider's centre does.
// Capsules stand along the local Y axis and `height` is their full height, caps included.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_id.h"

namespace fd {

enum class ShapeKind { Box, Sphere, Capsule };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    float radius = 0.5f;                      // Sphere, Capsule
    float height = 2.0f;                      // Capsule, end to end
    glm::vec3 center{0.0f};                   // offset from the owner's origin, in local axes
};

// A collider without a body of its own: level geometry (solid) or a zone (trigger).
struct VolumeDef {
    ShapeDef shape;
    bool trigger = false;
    bool enabled = true;
    // Set for volumes the runtime moves every step (a trigger carried by a walking character). Moving
    // volumes meet static ones and count as a body for trigger reports; static volumes never meet
    // each other, which keeps a town full of zones cheap.
    bool moving = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float friction = 0.6f;
    float restitution = 0.0f;
    OwnerId owner = 0;
};

// A rigid body with one shape. Drag and angular drag are per-second damping (see PhysicsWorld::step).
struct BodyDef {
    ShapeDef shape;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    bool enabled = true;
    // Per world axis: a frozen axis neither turns nor is turned by contacts.
    glm::bvec3 freezeRotation{false, false, false};
    glm::bvec3 freezePosition{false, false, false};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float friction = 0.6f;
    float restitution = 0.0f;
    OwnerId owner = 0;
};

// An upright capsule moved by displacements (PhysicsWorld::move), never by forces or gravity.
struct CharacterDef {
    float height = 2.0f;
    float radius = 0.5f;
    glm::vec3 center{0.0f};
    // Ledges up to this height are climbed while walking on the ground.
    float stepOffset = 0.3f;
    // Steepest walkable slope in degrees; steeper ground blocks like a wall and lets the mover slide.
    float slopeLimit = 45.0f;
    // Gap kept between the capsule and what it touches; contacts within it still count.
    float skinWidth = 0.02f;
    bool enabled = true;
    glm::vec3 position{0.0f};
    OwnerId owner = 0;
};

}  // namespace fd
