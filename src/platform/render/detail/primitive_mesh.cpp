/*
 * Computes the vertices and indices of simple shapes centred on the Y axis, without touching GL.
 * Generators add vertices with outward normals to a Builder and pass it corners in either winding,
 * and it orients the triangles by those normals. Round bodies are profiles turned about Y by
 * sweep(), with disc() closing the cylinder's ends. makePrimitiveMesh() picks the shape and its
 * fineness, while the ring, tube and disc meshes have fixed segment counts.
 */
#include "platform/render/detail/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace fd::detail {

namespace {

// Few segments on purpose: llvmpipe shades vertices on one thread, and the town draws hundreds of
// trees and figure parts; flat shading hides the facets well enough. The far level has about a
// third of the vertices.
struct Tessellation {
    // Segments go once round the Y axis, sphere rings run from pole to pole, and cap rings cover
    // one half sphere of a capsule from pole to equator.
    int segments;
    int sphereRings;
    int capRings;
};
constexpr Tessellation kNear{12, 8, 4};
constexpr Tessellation kFar{7, 5, 2};
// Marker rings are large on screen and cheap in number, so they stay round.
constexpr int kMarkerSegments = 24;

// A mesh being built. The segment count is read by sweep() and disc(), so a shape must set it
// before calling them.
struct Builder {
    MeshData mesh;
    int segments = kNear.segments;

    std::uint32_t add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        mesh.vertices.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }

    // Orders the corners so the face winds anticlockwise around the vertices' mean normal, which
    // keeps every generator below free of winding bookkeeping. Degenerate triangles (at poles)
    // are dropped.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& va = mesh.vertices[a];
        const auto& vb = mesh.vertices[b];
        const auto& vc = mesh.vertices[c];
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-7. The vertices stay in the mesh, unused by that triangle.
        if (glm::dot(face, face) < 1e-12f) return;
        // The sum does for the mean, as only the sign of the dot product matters. A normal
        // pointing inwards would turn the face inside out.
        const glm::vec3 normal = va.normal + vb.normal + vc.normal;
        if (glm::dot(face, normal) >= 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {a, b, c});
        } else {
            mesh.indices.insert(mesh.indices.end(), {a, c, b});
        }
    }

    // The corners must go round the rim in order, since the cut runs from a to c. Where two
    // corners meet at a pole, one half is dropped and the other remains as a single triangle.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

// A unit vector in the ground plane: angle 0 points along +Z and a quarter turn along +X.
glm::vec3 around(float angle) {
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

// One point of a profile swept around Y: distance from the axis, height, and the normal in the
// (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
    // Texture coordinate shared by the whole ring made from this point; u runs round the ring.
    float v;
};

void sweep(Builder& b, const std::vector<ProfilePoint>& profile) {
    // Indices count from here, so a sweep can be added to a builder that already has vertices.
    const std::uint32_t first = static_cast<std::uint32_t>(b.mesh.vertices.size());
    const int segments = b.segments;
    const int columns = segments + 1;  // the seam is duplicated so u can reach 1
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
            const glm::vec3 out = around(angle);
            b.add(out * p.radius + glm::vec3(0.0f, p.y, 0.0f),
                  glm::normalize(out * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                  {static_cast<float>(j) / segments, p.v});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // Vertices lie ring after ring, one column more than there are segments. With 12
            // segments, ring 1 and column 2 give a = 13 + 2 = 15 and d = 28, so the quad is 15,
            // 16, 29, 28.
            const std::uint32_t a = first + static_cast<std::uint32_t>(i * columns + j);
            const std::uint32_t d = a + static_cast<std::uint32_t>(columns);
            b.quad(a, a + 1, d + 1, d);
        }
    }
}

// A cap has rim vertices of its own instead of sharing the side's, because their normals differ
// and the edge must stay sharp. The same fan serves top and bottom, as triangle() turns it to suit
// the normal.
void disc(Builder& b, float y, float radius, glm::vec3 normal) {
    const int segments = b.segments;
    const std::uint32_t centre = b.add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.mesh.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
        const glm::vec3 out = around(angle);
        b.add(out * radius + glm::vec3(0.0f, y, 0.0f), normal, {0.5f + out.x * 0.5f, 0.5f - out.z * 0.5f});
    }
    for (int j = 0; j < segments; ++j) b.triangle(centre, first + j, first + j + 1);
}

// Four vertices a face, 24 in all, since a corner needs a different normal on each of its three
// faces. For the +X face the centre is (0.5, 0, 0) and the first corner (0.5, -0.5, 0.5).
MeshData box() {
    Builder b;
    // Each face: its normal and two in-face axes (right, up) as seen from outside.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const glm::vec3 n = face[0], right = face[1], up = face[2];
        const glm::vec3 centre = n * 0.5f;
        // v = 0 at the top of the face so textures stand upright.
        const std::uint32_t a = b.add(centre - right * 0.5f - up * 0.5f, n, {0, 1});
        const std::uint32_t c1 = b.add(centre + right * 0.5f - up * 0.5f, n, {1, 1});
        const std::uint32_t c2 = b.add(centre + right * 0.5f + up * 0.5f, n, {1, 0});
        const std::uint32_t d = b.add(centre - right * 0.5f + up * 0.5f, n, {0, 0});
        b.quad(a, c1, c2, d);
    }
    return b.mesh;
}

// A unit square at height 0 that faces up only; with culling on it cannot be seen from below.
MeshData plane() {
    Builder b;
    const glm::vec3 up{0, 1, 0};
    const std::uint32_t a = b.add({-0.5f, 0, 0.5f}, up, {0, 1});
    const std::uint32_t c1 = b.add({0.5f, 0, 0.5f}, up, {1, 1});
    const std::uint32_t c2 = b.add({0.5f, 0, -0.5f}, up, {1, 0});
    const std::uint32_t d = b.add({-0.5f, 0, -0.5f}, up, {0, 0});
    b.quad(a, c1, c2, d);
    return b.mesh;
}

MeshData cylinder(const Tessellation& t) {
    Builder b;
    b.segments = t.segments;
    // Two profile points make the side, its normals level and v running from 1 at the bottom to 0
    // at the top.
    sweep(b, {{0.5f, -0.5f, {1, 0}, 1.0f}, {0.5f, 0.5f, {1, 0}, 0.0f}});
    disc(b, 0.5f, 0.5f, {0, 1, 0});
    disc(b, -0.5f, 0.5f, {0, -1, 0});
    return b.mesh;
}

// Half a sphere of radius 0.5 as profile points, from its pole to its equator, centred at centreY.
void hemisphere(std::vector<ProfilePoint>& profile, float centreY, bool bottom, float vFrom, float vTo,
                int rings) {
    // Both ends are included, giving rings + 1 points. With 4 rings, point 2 is at 45 degrees:
    // radius and height are both about 0.354, so a bottom half centred at -0.5 has it at y =
    // -0.854.
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / rings;  // 0 at the pole
        const float polar = t * std::numbers::pi_v<float> * 0.5f;
        const float r = 0.5f * std::sin(polar);
        const float h = 0.5f * std::cos(polar);
        const float y = bottom ? centreY - h : centreY + h;
        const glm::vec2 normal{std::sin(polar), bottom ? -std::cos(polar) : std::cos(polar)};
        profile.push_back({r, y, normal, vFrom + (vTo - vFrom) * t});
    }
}

MeshData sphere(const Tessellation& t) {
    Builder b;
    b.segments = t.segments;
    const int rings = t.sphereRings;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(i) / rings;  // 0 at the bottom
        const glm::vec2 normal{std::sin(polar), -std::cos(polar)};
        // On a sphere the normal is also the direction from the centre, so half of it is the
        // position. With 8 rings, point 4 is the equator: radius 0.5, y 0, v 0.5.
        profile.push_back({0.5f * normal.x, 0.5f * normal.y, normal, 1.0f - static_cast<float>(i) / rings});
    }
    sweep(b, profile);
    return b.mesh;
}

MeshData capsule(const Tessellation& t) {
    Builder b;
    b.segments = t.segments;
    const int capRings = t.capRings;
    std::vector<ProfilePoint> profile;
    hemisphere(profile, -0.5f, true, 1.0f, 0.75f, capRings);
    std::vector<ProfilePoint> top;
    hemisphere(top, 0.5f, false, 0.0f, 0.25f, capRings);
    // The top half was made from its pole down, so it is added in reverse to keep the profile
    // running upwards. The straight side needs no points of its own: it is the band between the
    // two equators, at y -0.5 and 0.5, with v from 0.75 to 0.25. The whole capsule is 2 high.
    profile.insert(profile.end(), top.rbegin(), top.rend());
    sweep(b, profile);
    return b.mesh;
}

}  // namespace

MeshData makePrimitiveMesh(Primitive primitive, MeshDetail detail) {
    // The detail level makes no difference to the box and the plane.
    const Tessellation& t = detail == MeshDetail::Far ? kFar : kNear;
    switch (primitive) {
        case Primitive::Box:
            return box();
        case Primitive::Plane:
            return plane();
        case Primitive::Cylinder:
            return cylinder(t);
        case Primitive::Sphere:
            return sphere(t);
        case Primitive::Capsule:
            return capsule(t);
    }
    // Reached only by a value that matches no case above.
    return box();
}

// A flat ring facing up, with outer radius 1 and the given inner radius; u is 0 on the inner edge
// and 1 on the outer.
MeshData makeRingMesh(float inner) {
    Builder b;
    // Half the count, because the angle below is pi * j / segments: 24 steps of 15 degrees make
    // the full turn.
    const int segments = kMarkerSegments / 2;
    const glm::vec3 up{0, 1, 0};
    for (int j = 0; j <= segments * 2; ++j) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(j) / segments;
        const glm::vec3 out = around(angle);
        b.add(out * inner, up, {0.0f, 0.0f});
        b.add(out, up, {1.0f, 0.0f});
    }
    for (int j = 0; j < segments * 2; ++j) {
        // Each step added an inner and then an outer vertex, so step 3 starts at 6 and its quad is
        // 6, 7, 9, 8.
        const std::uint32_t a = static_cast<std::uint32_t>(j * 2);
        b.quad(a, a + 1, a + 3, a + 2);
    }
    return b.mesh;
}

// An open tube of radius 1 standing on y = 0, without caps. Here v rises from 0 at the bottom to 1
// at the top, the reverse of the cylinder's.
MeshData makeTubeMesh() {
    Builder b;
    b.segments = kMarkerSegments;
    sweep(b, {{1.0f, 0.0f, {1, 0}, 0.0f}, {1.0f, 1.0f, {1, 0}, 1.0f}});
    return b.mesh;
}

// A disc of radius 1 whose u is the distance from the centre, 0 there and 1 at the rim, unlike the
// flat picture mapping of disc().
MeshData makeDiscMesh() {
    Builder b;
    const int segments = kNear.segments;
    const glm::vec3 up{0, 1, 0};
    const std::uint32_t centre = b.add({0, 0, 0}, up, {0, 0});
    for (int j = 0; j <= segments; ++j) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
        b.add(around(angle), up, {1.0f, 0.0f});
    }
    // Vertex 0 is the centre and the rim starts at 1; its last vertex repeats the first, so the
    // fan closes without wrapping the index.
    for (int j = 0; j < segments; ++j)
        b.triangle(centre, static_cast<std::uint32_t>(1 + j), static_cast<std::uint32_t>(2 + j));
    return b.mesh;
}

}  // namespace fd::detail
