#pragma once
// Collide-and-slide for the capsule character mover: a kinematic sweep, never a simulated body.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <glm/vec3.hpp>

#include "platform/physics/physics_defs.h"
#include "platform/physics/physics_world.h"

namespace fd::detail {

// Moves `self` (whose transform is the capsule's centre) by `displacement`: first up (a jump, or the
// step offset when walking on the ground), then across with sliding, then down by what the up move
// borrowed plus the fall. `previous` is what the last move touched; stepping needs it grounded.
CharacterState sweepCharacter(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& capsule,
                              const CharacterDef& def, const CharacterState& previous,
                              const glm::vec3& displacement);

}  // namespace fd::detail
