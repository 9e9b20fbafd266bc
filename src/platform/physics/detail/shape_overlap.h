#pragma once
// Whether two collision objects overlap where they stand now, for trigger reports. Spheres,
// capsules and boxes (alone, or offset inside a compound) are tested directly from their sizes;
// any other convex shape goes through Bullet's general solver (GJK), which also serves the tests
// as the reference.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

namespace fd::detail {

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

// Bullet's answer for two convex shapes: the distance between their cores under the sum of their
// margins, or the cores interpenetrating.
bool solverOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb);

}  // namespace fd::detail
