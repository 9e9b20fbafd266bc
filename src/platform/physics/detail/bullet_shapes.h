#pragma once
// Bullet shapes built from ShapeDef; an offset centre needs a compound around the plain shape.
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/physics_defs.h"

namespace fd::detail {

struct ShapeHolder {
    std::unique_ptr<btCollisionShape> plain;
    std::unique_ptr<btCompoundShape> compound;

    btCollisionShape* get() const { return compound ? compound.get() : plain.get(); }
};

// Degenerate sizes are raised to a millimetre so Bullet never sees an empty or inside-out shape.
ShapeHolder makeShape(const ShapeDef& def);

}  // namespace fd::detail
