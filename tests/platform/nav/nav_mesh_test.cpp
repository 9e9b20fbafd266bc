#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/detail/nav_mesh_impl.h"

namespace fd {
namespace {

NavBox floorBox(float halfSize, float y = 0.0f) {
    return {.center = {0, y - 0.05f, 0}, .halfExtents = {halfSize, 0.05f, halfSize}};
}

// How far p lies inside the box's footprint (negative when outside), for axis-aligned boxes.
float depthInside(const glm::vec3& p, const NavBox& box) {
    glm::vec3 d = glm::abs(p - box.center) - box.halfExtents;
    return -std::max(d.x, d.z);
}

// The deepest any point of the path goes into the box's footprint.
float deepestInto(const NavPath& path, const NavBox& box) {
    float deepest = -1e9f;
    for (size_t i = 1; i < path.points.size(); ++i)
        for (int s = 0; s <= 50; ++s) {
            glm::vec3 p = glm::mix(path.points[i - 1], path.points[i], s / 50.0f);
            deepest = std::max(deepest, depthInside(p, box));
        }
    return deepest;
}

TEST(NavMesh, PathGoesAroundAWallAndKeepsTheAgentRadiusFromIt) {
    NavBox wall{.center = {0, 1, 0}, .halfExtents = {0.5f, 1, 5}};
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {floorBox(15)}, .obstacles = {wall}}));
    NavPath path = mesh.findPath({-6, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.points.size(), 3u);
    EXPECT_NEAR(path.points.back().x, 6.0f, 0.05f);
    // Around the 10 m wall: at least the two legs to its end.
    EXPECT_GT(path.length(), 2 * std::sqrt(36.0f + 25.0f) - 0.1f);
    EXPECT_LT(deepestInto(path, wall), -0.15f);
}

TEST(NavMesh, NothingWalkableBakesNothing) {
    log::setEcho(false);
    struct Case {
        const char* name;
        NavBakeInput input;
    };
    Case cases[] = {
        {"empty", {}},
        {"only obstacles", {.obstacles = {{.center = {0, 1, 0}}}}},
        {"a wall is too steep",
         {.triangles = {{0, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 3, 0}, {0, 3, 3}, {0, 0, 3}}}},
        {"degenerate triangle", {.triangles = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}},
        {"floor smaller than an agent", {.walkableBoxes = {floorBox(0.3f)}}},
        {"floors kilometres apart",
         {.walkableBoxes = {floorBox(5), {.center = {9000, 0, 0}, .halfExtents = {5, 0.05f, 5}}}}},
    };
    for (auto& c : cases) {
        NavMesh mesh;
        EXPECT_FALSE(mesh.bake(c.input)) << c.name;
        EXPECT_FALSE(mesh.isBaked()) << c.name;
        EXPECT_TRUE(mesh.findPath({0, 0, 0}, {1, 0, 1}).points.empty()) << c.name;
        EXPECT_FALSE(mesh.nearestPoint({0, 0, 0})) << c.name;
    }
}

// Quads of two triangles at height y over [-5, 5] squared, facing up or down.
std::vector<glm::vec3> quad(float y, bool up) {
    const glm::vec3 a{-5, y, -5}, b{5, y, -5}, c{5, y, 5}, d{-5, y, 5};
    return up ? std::vector<glm::vec3>{a, c, b, a, d, c} : std::vector<glm::vec3>{a, b, c, a, c, d};
}

TEST(NavMesh, WindingTellsFloorsFromCeilings) {
    struct Case {
        const char* name;
        float ceilingY;
        bool floorWalkable;
    };
    Case cases[] = {
        {"low ceiling", 1.0f, false},
        {"ceiling above a person", 2.5f, true},
    };
    for (auto& c : cases) {
        std::vector<glm::vec3> tris = quad(0, true);
        for (auto& p : quad(c.ceilingY, false)) tris.push_back(p);
        NavMesh mesh;
        EXPECT_EQ(mesh.bake({.triangles = tris}), c.floorWalkable) << c.name;
        EXPECT_EQ(mesh.nearestPoint({1, 0, 1}, {0.2f, 0.3f, 0.2f}).has_value(), c.floorWalkable) << c.name;
        // The ceiling is never stood on.
        EXPECT_FALSE(mesh.nearestPoint({1, c.ceilingY, 1}, {0.2f, 0.3f, 0.2f})) << c.name;
    }
    NavMesh upsideDown;
    EXPECT_FALSE(upsideDown.bake({.triangles = quad(0, false)}));
}

// Whether a point just above a slab at `floorY` stays walkable when an obstacle spans [bottom, top].
TEST(NavMesh, ObstaclesCutOnlyTheFloorsTheyStandOn) {
    struct Case {
        const char* name;
        float bottom, top, floorY;
        bool walkable;
    };
    Case cases[] = {
        {"standing on the floor", 0, 2, 0, false},
        {"sunk into the floor", -0.5f, 1, 0, false},
        {"hanging lower than a person", 1.0f, 3, 0, false},
        {"hanging above a person's head", 2.5f, 3, 0, true},
        {"floor above the obstacle's top", 0, 2, 3, true},
        {"floor resting on the obstacle's top", 0, 2, 2, true},
    };
    for (auto& c : cases) {
        NavBox obstacle{.center = {0, (c.bottom + c.top) / 2, 0},
                        .halfExtents = {2, (c.top - c.bottom) / 2, 2}};
        NavMesh mesh;
        ASSERT_TRUE(mesh.bake({.walkableBoxes = {floorBox(10, c.floorY)}, .obstacles = {obstacle}}))
            << c.name;
        auto p = mesh.nearestPoint({0, c.floorY, 0}, {0.5f, 0.5f, 0.5f});
        EXPECT_EQ(p.has_value(), c.walkable) << c.name;
        // The floor away from the obstacle is always there.
        EXPECT_TRUE(mesh.nearestPoint({7, c.floorY, 7}, {0.2f, 0.5f, 0.2f})) << c.name;
    }
}

TEST(NavMesh, RotatedObstacleCutsItsOwnFootprint) {
    // A 12 m wall turned 45 degrees about the vertical: the straight line along x crosses it at the origin.
    NavBox wall{.center = {0, 1, 0},
                .halfExtents = {0.4f, 1, 6},
                .rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))};
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {floorBox(15)}, .obstacles = {wall}}));
    EXPECT_FALSE(mesh.nearestPoint({0, 0, 0}, {0.3f, 0.5f, 0.3f}));
    EXPECT_FALSE(mesh.nearestPoint({2.5f, 0, 2.5f}, {0.3f, 0.5f, 0.3f}));
    // Inside the bounds the wall would have unturned, but clear of the turned wall.
    EXPECT_TRUE(mesh.nearestPoint({0, 0, 4}, {0.1f, 0.5f, 0.1f}));
    NavPath path = mesh.findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.complete);
    EXPECT_GT(path.length(), 12.0f);
}

TEST(NavMesh, UnreachableEndGivesAPartialPath) {
    // Two floors with a gap no agent can step over.
    NavBox left{.center = {-6, -0.05f, 0}, .halfExtents = {5, 0.05f, 5}};
    NavBox right{.center = {6, -0.05f, 0}, .halfExtents = {5, 0.05f, 5}};
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {left, right}}));
    NavPath path = mesh.findPath({-8, 0, 0}, {8, 0, 0});
    EXPECT_FALSE(path.complete);
    ASSERT_FALSE(path.points.empty());
    EXPECT_LT(path.points.back().x, -0.5f);
}

TEST(NavMesh, ShapesThatAreNotNumbersAreLeftOut) {
    log::setEcho(false);
    log::clearRecord();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    NavBakeInput input{.triangles = {{nan, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                       .walkableBoxes = {floorBox(5), {.center = {inf, 0, 0}}},
                       .obstacles = {{.center = {0, 1, 0}, .halfExtents = {nan, 1, 1}},
                                     {.center = {0, 1, 0}, .rotation = {0, 0, 0, 0}}}};
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake(input));
    EXPECT_TRUE(log::contains("4 shapes"));
    // The broken obstacles cut nothing.
    EXPECT_TRUE(mesh.nearestPoint({0, 0, 0}, {0.1f, 0.5f, 0.1f}));
}

TEST(NavMesh, TownSizedFloorJoinsAcrossTiles) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {floorBox(100)}}));
    EXPECT_GT(mesh.tileCount(), 100);
    NavPath path = mesh.findPath({-95, 0, -95}, {95, 0, 95});
    ASSERT_TRUE(path.complete);
    EXPECT_NEAR(path.length(), std::sqrt(2.0f) * 190.0f, 0.5f);
}

// One polygon of a tile: its corners in order and what lies across each side (a neighbour inside the
// tile, a portal to the next tile with its direction, or nothing), started at its lowest corner so
// two polygons compare whatever corner their builders began with.
struct PolygonShape {
    std::vector<std::pair<std::array<float, 3>, unsigned short>> sides;
    bool operator==(const PolygonShape&) const = default;
};

std::map<std::pair<int, int>, std::vector<PolygonShape>> shapesOf(const NavMesh& mesh) {
    std::map<std::pair<int, int>, std::vector<PolygonShape>> out;
    const dtNavMesh& nav = *mesh.impl().mesh;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        auto& polygons = out[{tile->header->x, tile->header->y}];
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            PolygonShape shape;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* at = &tile->verts[poly.verts[v] * 3];
                shape.sides.push_back({{at[0], at[1], at[2]}, poly.neis[v]});
            }
            std::rotate(shape.sides.begin(), std::min_element(shape.sides.begin(), shape.sides.end()),
                        shape.sides.end());
            polygons.push_back(shape);
        }
    }
    return out;
}

// The bake's shortcuts (tiles covered all over by one flat floor written without voxels, flat faces
// over a whole tile added without clipping, tiles alike cell for cell taking the first one's
// polygons) must make what the voxels make, joined to their neighbours the same way.
TEST(NavMesh, PlainTilesAreTheSquaresTheVoxelsMake) {
    // The ground with a square paved over part of it, a slab raised in one corner, a second storey
    // over another part, a wall, a solid block under all of it and a roof well above it.
    const NavBakeInput input{
        .walkableBoxes = {floorBox(30),
                          {.center = {0, 0.005f, -12}, .halfExtents = {30, 0.005f, 12}},
                          {.center = {20, 0.6f, 20}, .halfExtents = {3, 0.1f, 3}},
                          {.center = {-12, 2.95f, 15}, .halfExtents = {9, 0.05f, 9}}},
        .obstacles = {{.center = {-15, 1, 5}, .halfExtents = {1, 1, 4}},
                      {.center = {0, -1.2f, 0}, .halfExtents = {40, 1, 40}},
                      {.center = {10, 4.5f, -10}, .halfExtents = {12, 0.2f, 12}}},
    };
    NavBakeSettings voxels;
    voxels.plainTiles = false;
    // On one thread: with several, tiles alike may all be under way before the first is kept, so how
    // many take another's polygons depends on timing (what they make does not).
    NavBakeSettings oneThread;
    oneThread.threads = 1;
    NavMesh plain, voxelised;
    ASSERT_TRUE(plain.bake(input, oneThread));
    ASSERT_TRUE(voxelised.bake(input, voxels));
    // Of the 5 x 5 tiles, the edge ring holds the ground's sides and the middle rows the square's
    // edge, the wall, the slab and the storey: the three tiles under the square's middle are plain,
    // each with the ground, the square's underside and its top in one column, and the roof above.
    EXPECT_EQ(plain.impl().plainTiles, 3);
    EXPECT_LT(plain.impl().plainTiles, plain.tileCount());
    EXPECT_EQ(voxelised.impl().plainTiles, 0);
    // The edge ring's tiles along a side are alike cell for cell; all but the first take its polygons.
    EXPECT_GT(plain.impl().repeatedTiles, 0);
    EXPECT_EQ(voxelised.impl().repeatedTiles, 0);
    EXPECT_EQ(shapesOf(plain), shapesOf(voxelised));
    // Paths across plain and voxelised tiles alike, round the obstacle and up onto the slab's side.
    for (auto [from, to] : {std::pair{glm::vec3(-28, 0, -28), glm::vec3(28, 0, 10)},
                            std::pair{glm::vec3(-15, 0, -2), glm::vec3(-15, 0, 12)},
                            std::pair{glm::vec3(0, 0, 0), glm::vec3(25, 0, 25)}}) {
        NavPath a = plain.findPath(from, to), b = voxelised.findPath(from, to);
        EXPECT_EQ(a.complete, b.complete);
        EXPECT_NEAR(a.length(), b.length(), 1e-3f);
    }
}

TEST(NavMesh, BakingAgainReplacesTheAreaAndBumpsTheRevision) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {floorBox(5)}}));
    uint32_t first = mesh.revision();
    EXPECT_FALSE(mesh.nearestPoint({20, 0, 0}, {0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(mesh.bake({.walkableBoxes = {{.center = {20, -0.05f, 0}, .halfExtents = {5, 0.05f, 5}}}}));
    EXPECT_NE(mesh.revision(), first);
    EXPECT_TRUE(mesh.nearestPoint({20, 0, 0}, {0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(mesh.nearestPoint({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace fd
