#pragma once
// The walkable area of a scene, baked once when the scene loads.
//
// How to use:
//   NavBakeInput input;
//   input.walkableBoxes.push_back({.center = {0, -0.05f, 0}, .halfExtents = {100, 0.05f, 100}});
//   input.obstacles.push_back({.center = {5, 1, 0}, .halfExtents = {1, 1, 4}});
//   NavMesh mesh;
//   if (!mesh.bake(input)) { ... logged; the scene has no walkable area ... }
//   NavPath path = mesh.findPath(from, to);
//
// A triangle faces up when its corners run counter-clockwise seen from above (the usual outward
// winding of meshes); it is walkable when it faces up and is flat enough, and a ceiling for what lies
// under it when it faces down. Obstacles cut
// holes through every walkable surface they overlap (widened by the agent radius) but leave floors
// above their top alone. Baking again replaces the area; crowds built on the mesh notice it on
// their next update. Not thread-safe: bake and query from the frame loop.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fd {

class NavBakeCache;
struct NavCachedBake;

// An oriented box in world space.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct NavBakeInput {
    // Triangle soup of the walkable objects: every three points make one triangle.
    std::vector<glm::vec3> triangles{};
    // Walkable objects that are boxes (floors, slabs, steps); only their flat faces end up walkable.
    std::vector<NavBox> walkableBoxes{};
    // Objects that block walking (walls, furniture, trees).
    std::vector<NavBox> obstacles{};
};

// Sized for people on foot in a town of a few hundred metres.
struct NavBakeSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    int tileSize = 64;            // cells per tile side
    float minRegionArea = 4.0f;   // square metres; smaller islands are dropped
    float maxEdgeLength = 12.0f;  // metres
    float maxEdgeError = 1.3f;    // cells
    int threads = 0;              // 0: one per core the process may use, up to 8
    // Shortcuts that make what the voxels make, for less: a tile that only one flat floor covers,
    // border included, with nothing standing on it, is written out directly as its one square; a
    // flat face over a whole tile is added to its columns without clipping; a tile whose cells are
    // those of one made before takes its polygons. Off makes every tile the long way (tests).
    bool plainTiles = true;
};

struct NavPath {
    std::vector<glm::vec3> points{};  // corners from start to end, both included
    bool complete = false;            // false when the end cannot be reached and the path stops short

    float length() const;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the walkable area. False (and an empty area) when nothing walkable was found. With a
    // cache, an area baked before from the same input is read back instead of baked, and a fresh
    // bake is stored for next time.
    bool bake(const NavBakeInput& input, const NavBakeSettings& settings = {},
              const NavBakeCache* cache = nullptr);
    void clear();

    bool isBaked() const;
    // Bumped by every bake and clear, so users can tell the area changed under them.
    uint32_t revision() const;
    // Whether the last bake read its area back from the cache rather than baking it.
    bool bakedFromCache() const;
    int tileCount() const;
    int polygonCount() const;
    const NavBakeSettings& settings() const;

    // Closest point of the walkable area within the search box around the point.
    std::optional<glm::vec3> nearestPoint(const glm::vec3& point,
                                          const glm::vec3& searchHalfExtents = {2.0f, 4.0f, 2.0f}) const;
    // Empty points when either end is off the walkable area.
    NavPath findPath(const glm::vec3& from, const glm::vec3& to) const;

    struct Impl;
    // For the other navigation sources only.
    Impl& impl() const { return *impl_; }

private:
    bool install(const NavCachedBake& baked);

    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
