#pragma once
// The way into a PhysicsWorld's Bullet objects for the platform modules that add Bullet's own parts
// to the simulation (the vehicle module's raycast vehicle). It names Bullet types, so only sources
// that link Bullet themselves include it, never a public header; everything else of the physics
// world's state stays private to this module.
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_world.h"

namespace fd::bullet {

// The dynamics world that steps the bodies; actions added to it run inside each step.
btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world);
// The rigid body behind a body handle; null for other kinds and for handles whose thing is gone.
btRigidBody* rigidBody(const PhysicsWorld& world, PhysicsId id);
// True while the body takes part in the simulation as a dynamic body (not kinematic, not disabled).
bool simulated(const PhysicsWorld& world, PhysicsId id);
float massOf(const PhysicsWorld& world, PhysicsId id);
// For a body driven from inside the step, which nothing else would wake once it slept.
void keepAwake(PhysicsWorld& world, PhysicsId id);
// Expires when the world ends, for parts that may outlive it.
std::weak_ptr<int> lifetime(const PhysicsWorld& world);
// A ray filter that sees solid things only (no trigger volumes), as a dynamic body would.
int solidRayGroup();
int solidRayMask();

glm::vec3 toGlm(const btVector3& v);
glm::quat toGlm(const btQuaternion& q);

}  // namespace fd::bullet
