/*
 * Checks the geometry of the built-in meshes on the CPU, without drawing. Most tests loop over one
 * table that pairs each generated mesh with its expected bounds and whether it is solid. They
 * compare extents, winding against normals, outward direction and closed edges, skipping open
 * shapes where only a solid makes sense. The last test covers the texture coordinates of the
 * marker shapes.
 */
#include "platform/render/detail/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace fd::detail {
namespace {

// min and max are the expected corners of the bounding box. closed marks solids, the only shapes
// put through the outward and shared-edge tests.
struct Shape {
    const char* name;
    MeshData mesh;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;
};

std::vector<Shape> shapes() {
    return {
        {"box", makePrimitiveMesh(Primitive::Box), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"plane", makePrimitiveMesh(Primitive::Plane), {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
        {"cylinder", makePrimitiveMesh(Primitive::Cylinder), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"sphere", makePrimitiveMesh(Primitive::Sphere), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"capsule", makePrimitiveMesh(Primitive::Capsule), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"ring", makeRingMesh(0.8f), {-1, 0, -1}, {1, 0, 1}, false},
        {"tube", makeTubeMesh(), {-1, 0, -1}, {1, 1, 1}, false},
        {"disc", makeDiscMesh(), {-1, 0, -1}, {1, 0, 1}, false},
    };
}

TEST(PrimitiveMesh, FillsItsDocumentedUnitSize) {
    for (const Shape& s : shapes()) {
        // Starting inside out lets the first vertex replace both corners; a mesh without vertices
        // keeps these values and fails.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : s.mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], s.min[axis], 1e-4f) << s.name << " axis " << axis;
            EXPECT_NEAR(hi[axis], s.max[axis], 1e-4f) << s.name << " axis " << axis;
        }
    }
}

// Back faces are culled, so a triangle wound against its normals vanishes from the picture.
TEST(PrimitiveMesh, EveryTriangleFacesTheWayItsNormalsPoint) {
    for (const Shape& s : shapes()) {
        ASSERT_EQ(s.mesh.indices.size() % 3, 0u) << s.name;
        ASSERT_FALSE(s.mesh.indices.empty()) << s.name;
        for (std::size_t i = 0; i < s.mesh.indices.size(); i += 3) {
            const std::uint32_t ia = s.mesh.indices[i], ib = s.mesh.indices[i + 1],
                                ic = s.mesh.indices[i + 2];
            // Guards the lookups on the next line, since operator[] does no range check of its
            // own.
            ASSERT_LT(std::max({ia, ib, ic}), s.mesh.vertices.size()) << s.name;
            const MeshVertex &a = s.mesh.vertices[ia], &b = s.mesh.vertices[ib], &c = s.mesh.vertices[ic];
            // The cross product points to the side from which a, b, c run counter-clockwise. A
            // triangle without area gives a zero vector and fails the strict comparison too.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
                << s.name << " triangle " << i / 3;
        }
        for (const MeshVertex& v : s.mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << s.name;
    }
}

TEST(PrimitiveMesh, NormalsOfSolidShapesPointOutwards) {
    for (const Shape& s : shapes()) {
        if (!s.closed) continue;
        // Position serves as the outward direction because the solid shapes are centred on the
        // origin. The small slack absorbs rounding where the two are nearly perpendicular.
        for (const MeshVertex& v : s.mesh.vertices)
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-5f) << s.name;
    }
}

// A hole shows the sky through a building, so every edge of a solid shape must be shared by two
// triangles (matched by position, since faces and seams have their own vertices).
TEST(PrimitiveMesh, SolidShapesAreClosed) {
    // Rounds to steps of 0.0001, so 0.5 becomes 5000 and seam vertices differing only by float
    // error get the same key.
    auto key = [](glm::vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    for (const Shape& s : shapes()) {
        if (!s.closed) continue;
        std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
        for (std::size_t i = 0; i < s.mesh.indices.size(); i += 3) {
            for (int e = 0; e < 3; ++e) {
                auto from = key(s.mesh.vertices[s.mesh.indices[i + e]].position);
                auto to = key(s.mesh.vertices[s.mesh.indices[i + (e + 1) % 3]].position);
                // A directed edge and its reverse cancel out in a closed, consistently wound mesh.
                if (from < to) {
                    ++edges[{from, to}];
                } else {
                    // An edge whose ends share a key also lands here, and with nothing to cancel
                    // it counts as open.
                    --edges[{to, from}];
                }
            }
        }
        int open = 0;
        // An edge used by one triangle ends at 1 or -1, and one walked twice the same way at 2 or
        // -2.
        for (const auto& [edge, balance] : edges) open += balance != 0;
        EXPECT_EQ(open, 0) << s.name;
    }
}

TEST(PrimitiveMesh, MarkerShapesCarryTheirGlowCoordinate) {
    // The glow shader reads uv.x across the ring and the disc and uv.y up the tube.
    const MeshData ring = makeRingMesh(0.8f);
    for (const MeshVertex& v : ring.vertices) {
        const float r = glm::length(glm::vec2(v.position.x, v.position.z));
        // 0.9 lies halfway between the 0.8 passed in and the outer radius of 1, so it tells the
        // two rims apart.
        EXPECT_NEAR(v.uv.x, r > 0.9f ? 1.0f : 0.0f, 1e-6f);
    }
    for (const MeshVertex& v : makeTubeMesh().vertices) EXPECT_NEAR(v.uv.y, v.position.y, 1e-6f);
    // The disc lies flat at y = 0, so the length of a position is its distance from the centre.
    for (const MeshVertex& v : makeDiscMesh().vertices) EXPECT_NEAR(v.uv.x, glm::length(v.position), 1e-5f);
}

}  // namespace
}  // namespace fd::detail
