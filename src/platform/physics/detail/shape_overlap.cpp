#include "platform/physics/detail/shape_overlap.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace fd::detail {
namespace {

// A sphere is a capsule whose segment is a point, so two kinds cover the three shapes.
struct Rounded {
    btVector3 from, to;  // the core segment
    btScalar radius = 0;
};
struct Box {
    btVector3 center;
    btMatrix3x3 axes;  // columns: the box's own x, y and z in the world
    btVector3 half;
};
struct Piece {
    std::optional<Rounded> rounded;
    std::optional<Box> box;
};

std::optional<Piece> pieceOf(const btConvexShape& shape, const btTransform& t) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto& s = static_cast<const btSphereShape&>(shape);
            return Piece{Rounded{t.getOrigin(), t.getOrigin(), s.getRadius()}, std::nullopt};
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const btVector3 half = t.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
            return Piece{Rounded{t.getOrigin() - half, t.getOrigin() + half, c.getRadius()}, std::nullopt};
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& b = static_cast<const btBoxShape&>(shape);
            return Piece{std::nullopt, Box{t.getOrigin(), t.getBasis(), b.getHalfExtentsWithMargin()}};
        }
        default:
            return std::nullopt;
    }
}

// The closest points of two segments (the usual clamped solution of the two-parameter problem).
btScalar segmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    if (a <= kTiny && e <= kTiny) return r.length2();
    btScalar s = 0, t = 0;
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// A point in the box's own axes, relative to its centre.
btVector3 local(const Box& box, const btVector3& p) {
    return (p - box.center) * box.axes;
}

// From a point in the box's own axes to the box.
btScalar distance2(const btVector3& half, const btVector3& p) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::abs(p[i]) - half[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

// Whether a sphere swept along a segment (a capsule; a sphere when the segment is a point) reaches
// into the box. The segment is first cut to the box grown by the radius; along what is left, the
// distance to the box is convex, so a golden-section search finds its least value, stopping as soon
// as a point comes within the radius.
bool sweptSphereMeetsBox(const Box& box, const Rounded& round) {
    const btVector3 from = local(box, round.from);
    const btVector3 along = local(box, round.to) - from;
    const btScalar r = round.radius, r2 = r * r;
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar reach = box.half[i] + r;
        if (std::abs(along[i]) < 1e-9f) {
            if (std::abs(from[i]) > reach) return false;
            continue;
        }
        btScalar enter = (-reach - from[i]) / along[i], leave = (reach - from[i]) / along[i];
        if (enter > leave) std::swap(enter, leave);
        lo = std::max(lo, enter);
        hi = std::min(hi, leave);
        if (lo > hi) return false;
    }
    auto at = [&](btScalar t) { return distance2(box.half, from + along * t); };
    if (at(lo) < r2 || at(hi) < r2) return true;
    constexpr btScalar kGolden = 0.6180339887f;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < 40 && f1 >= r2 && f2 >= r2; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2);
        }
    }
    return f1 < r2 || f2 < r2;
}

// Separating axes of two boxes: the three face normals of each and the nine cross products of their
// edges. Touching boxes count as overlapping here; the margins of the general solver make the same
// call within a few millimetres.
bool boxesOverlap(const Box& a, const Box& b) {
    const btVector3 t = (b.center - a.center) * a.axes;  // b's centre in a's axes
    btMatrix3x3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = a.axes.getColumn(i).dot(b.axes.getColumn(j));
            // Nearly parallel edges make a cross product of almost nothing; the slack keeps that
            // axis from separating what touches.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::abs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const btScalar proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(proj) > ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const btScalar rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const btScalar proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(proj) > ra + rb) return false;
        }
    }
    return true;
}

bool piecesOverlap(const Piece& a, const Piece& b) {
    if (a.rounded && b.rounded) {
        const btScalar reach = a.rounded->radius + b.rounded->radius;
        return segmentSegmentDistance2(a.rounded->from, a.rounded->to, b.rounded->from, b.rounded->to) <
               reach * reach;
    }
    if (a.box && b.box) return boxesOverlap(*a.box, *b.box);
    return sweptSphereMeetsBox(a.box ? *a.box : *b.box, a.rounded ? *a.rounded : *b.rounded);
}

// The convex pieces of a shape with their world transforms (a compound holds offset pieces).
template <class Visit>
void forEachConvex(const btCollisionObject& object, Visit&& visit) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& world = object.getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            visit(*static_cast<const btConvexShape*>(compound->getChildShape(i)),
                  world * compound->getChildTransform(i));
        }
    } else if (shape->isConvex()) {
        visit(*static_cast<const btConvexShape*>(shape), world);
    }
}

}  // namespace

bool solverOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    // Bullet's GJK works on the shapes' cores; the margins are the rest of the shapes.
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r))
        return r.distance < a.getMargin() + b.getMargin();
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
}

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    bool found = false;
    forEachConvex(a, [&](const btConvexShape& sa, const btTransform& ta) {
        forEachConvex(b, [&](const btConvexShape& sb, const btTransform& tb) {
            if (found) return;
            const auto pa = pieceOf(sa, ta);
            const auto pb = pieceOf(sb, tb);
            found = pa && pb ? piecesOverlap(*pa, *pb) : solverOverlap(sa, ta, sb, tb);
        });
    });
    return found;
}

}  // namespace fd::detail
