/*
 * Builds a Bullet shape from a ShapeDef in two stages: a plain shape centred on its origin, with
 * its sizes sanitised, then a compound around it when the centre is offset.
 */
#include "platform/physics/detail/bullet_shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/detail/bullet_math.h"

namespace fd::detail {
namespace {

constexpr float kMinSize = 0.001f;
// Bullet's usual margin; thin boxes get a smaller one so the rounded edges stay inside them.
constexpr float kBoxMargin = 0.04f;

// Sizes that are not numbers fall back to the smallest shape rather than reaching Bullet.
float size(float value) {
    return std::isfinite(value) ? std::max(value, kMinSize) : kMinSize;
}

std::unique_ptr<btCollisionShape> makePlain(const ShapeDef& def) {
    switch (def.kind) {
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(size(def.radius));
        case ShapeKind::Capsule: {
            float radius = size(def.radius);
            // Bullet's capsule height covers only the straight part, so both caps come off: height
            // 2 with radius 0.5 leaves 1, and height 0.8 clamps to 0, a sphere.
            float cylinder = std::max(size(def.height) - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ShapeKind::Box:
            break;
    }
    glm::vec3 half(size(def.halfExtents.x), size(def.halfExtents.y), size(def.halfExtents.z));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 up it stays 0.04.
    box->setMargin(std::min(kBoxMargin, smallest * 0.25f));
    return box;
}

}  // namespace

ShapeHolder makeShape(const ShapeDef& def) {
    ShapeHolder holder;
    holder.plain = makePlain(def);
    // NaN compares unequal to zero, so without this test a broken centre would reach the
    // compound's transform.
    bool finiteCenter =
        std::isfinite(def.center.x) && std::isfinite(def.center.y) && std::isfinite(def.center.z);
    if (finiteCenter && def.center != glm::vec3(0.0f)) {
        holder.compound = std::make_unique<btCompoundShape>(false, 1);
        btTransform local;
        local.setIdentity();
        local.setOrigin(toBt(def.center));
        // The compound keeps a raw pointer to its child, so the holder's plain shape must live as
        // long as the compound.
        holder.compound->addChildShape(local, holder.plain.get());
    }
    return holder;
}

}  // namespace fd::detail
