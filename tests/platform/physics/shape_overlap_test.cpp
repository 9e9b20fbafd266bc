// Trigger overlaps of spheres, capsules and boxes, judged from their sizes without the general
// solver: the cases where a cheap test would go wrong, and agreement with the solver everywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/bullet_shapes.h"
#include "platform/physics/detail/shape_overlap.h"
#include "platform/physics/physics_world.h"

namespace fd {
namespace {

constexpr OwnerId kZone = 1;
constexpr OwnerId kVisitor = 2;

// Near misses and near touches: a sphere off a box's corner is inside the box's bounds but not the
// box; a capsule lying past a turned box's edge; boxes turned about different axes.
TEST(ShapeOverlap, ZonesReportOnlyShapesThatReallyOverlap) {
    const glm::quat level{1, 0, 0, 0};
    const glm::quat turnedY = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const glm::quat turnedX = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    const glm::quat turnedZ = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    const ShapeDef cube{.halfExtents = {1, 1, 1}};
    const ShapeDef ball{.kind = ShapeKind::Sphere, .radius = 0.5f};
    const ShapeDef lying{.kind = ShapeKind::Capsule, .radius = 0.3f, .height = 3.0f};
    struct Case {
        const char* what;
        ShapeDef zone;
        glm::quat zoneTurn;
        ShapeDef visitor;
        glm::vec3 at;
        glm::quat turn;
        bool overlaps;
    };
    const Case cases[] = {
        {"ball off the corner", cube, level, ball, {1.3f, 1.3f, 1.3f}, level, false},
        {"ball in the corner", cube, level, ball, {1.25f, 1.25f, 1.25f}, level, true},
        {"ball off a turned box's corner", cube, turnedY, ball, {1.2f, 0, 1.2f}, level, false},
        {"ball on a turned box's face", cube, turnedY, ball, {1.0f, 0, 1.0f}, level, true},
        {"capsule lying past a turned box's edge", cube, turnedY, lying, {1.45f, 0, 0.55f}, turnedY, false},
        {"capsule lying along a turned box's face", cube, turnedY, lying, {0.9f, 0, 0.9f}, turnedY, true},
        {"capsule standing over the box", cube, level, lying, {0, 2.55f, 0}, level, false},
        {"capsule standing on the box", cube, level, lying, {0, 2.45f, 0}, level, true},
        {"capsules crossed apart", lying, turnedZ, lying, {0, 0, 0.65f}, glm::inverse(turnedZ), false},
        {"capsules crossed touching", lying, turnedZ, lying, {0, 0, 0.55f}, glm::inverse(turnedZ), true},
        {"boxes turned two ways, apart", cube, turnedX, cube, {0, 1.95f, 1.95f}, turnedZ, false},
        {"boxes turned two ways, overlapping", cube, turnedX, cube, {0, 1.85f, 1.85f}, turnedZ, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld world;
        world.addVolume({.shape = c.zone, .trigger = true, .rotation = c.zoneTurn, .owner = kZone});
        world.addVolume({.shape = c.visitor,
                         .trigger = true,
                         .moving = true,
                         .position = c.at,
                         .rotation = c.turn,
                         .owner = kVisitor});
        world.step(kFixedStep);
        EXPECT_EQ(!world.triggerEvents().empty(), c.overlaps);
    }
}

// A shape for the general solver to judge, with a box's rounded margin taken off so both judge the
// same sharp box; `grow` widens every size by that much.
struct Posed {
    detail::ShapeHolder holder;
    btCollisionObject object;
    const btConvexShape* convex = nullptr;
    btTransform transform;

    Posed(ShapeDef def, const btTransform& at, float grow) {
        def.halfExtents += glm::vec3(grow);
        def.radius += grow;
        def.height += 2 * grow;
        holder = detail::makeShape(def);
        if (auto* box = dynamic_cast<btBoxShape*>(holder.plain.get())) box->setMargin(0);
        object.setCollisionShape(holder.get());
        object.setWorldTransform(at);
        convex = static_cast<const btConvexShape*>(holder.plain.get());
        transform = holder.compound ? at * holder.compound->getChildTransform(0) : at;
    }
    bool solverSays(const Posed& other) const {
        return detail::solverOverlap(*convex, transform, *other.convex, other.transform);
    }
};

TEST(ShapeOverlap, AgreesWithTheGeneralSolverOnEveryPairOfShapes) {
    std::mt19937 rng(20);
    std::uniform_real_distribution<float> size(0.1f, 1.5f), spread(-2.0f, 2.0f), offset(-0.5f, 0.5f);
    std::normal_distribution<float> gauss;
    auto randomShape = [&] {
        ShapeDef def;
        def.kind = static_cast<ShapeKind>(rng() % 3);
        def.halfExtents = {size(rng), size(rng), size(rng)};
        def.radius = size(rng) * 0.6f;
        def.height = 2 * def.radius + size(rng) * 2;
        if (rng() % 2) def.center = {offset(rng), offset(rng), offset(rng)};
        return def;
    };
    auto randomPose = [&](bool atOrigin) {
        btQuaternion q(gauss(rng), gauss(rng), gauss(rng), gauss(rng));
        q.normalize();
        return btTransform(q,
                           atOrigin ? btVector3(0, 0, 0) : btVector3(spread(rng), spread(rng), spread(rng)));
    };
    int compared = 0, overlapping = 0, disagreeing = 0;
    for (int i = 0; i < 4000; ++i) {
        const ShapeDef a = randomShape(), b = randomShape();
        const btTransform ta = randomPose(true), tb = randomPose(false);
        const Posed pa(a, ta, 0), pb(b, tb, 0);
        // Poses within a hair of touching are left out: there the two may fairly differ. So are the
        // few where the solver changes its mind when asked the other way round (sharp boxes are hard
        // on it).
        const bool grown = Posed(a, ta, 2e-3f).solverSays(Posed(b, tb, 2e-3f));
        const bool shrunk = Posed(a, ta, -2e-3f).solverSays(Posed(b, tb, -2e-3f));
        const bool expected = pa.solverSays(pb);
        if (grown != shrunk || pb.solverSays(pa) != expected) continue;
        ++compared;
        overlapping += expected ? 1 : 0;
        if (detail::shapesOverlap(pa.object, pb.object) != expected) {
            ++disagreeing;
            ADD_FAILURE() << "kinds " << static_cast<int>(a.kind) << " and " << static_cast<int>(b.kind)
                          << ": the solver says " << (expected ? "overlapping" : "apart");
        }
        if (disagreeing > 5) break;
    }
    EXPECT_GT(compared, 3800);
    EXPECT_GT(overlapping, compared / 5);
    EXPECT_LT(overlapping, compared * 4 / 5);
}

}  // namespace
}  // namespace fd
