#pragma once
// Triangle meshes of the unit primitives (sizes in render_frame.h) and of the marker and shadow
// shapes, built once when the renderer starts. Front faces wind anticlockwise seen from outside.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_frame.h"

namespace fd::detail {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Far meshes are coarser, for shapes a few pixels across (distant trees, the minimap).
enum class MeshDetail { Near, Far };

MeshData makePrimitiveMesh(Primitive primitive, MeshDetail detail = MeshDetail::Near);

// Flat ring in XZ, outer radius 1 and inner radius `inner`; uv.x runs 0 (inner edge) to 1 (outer).
MeshData makeRingMesh(float inner);
// Open tube of radius 1 from y = 0 to y = 1; uv.y runs 0 at the base to 1 at the top.
MeshData makeTubeMesh();
// Flat disc in XZ of radius 1; uv.x runs 0 at the centre to 1 at the rim.
MeshData makeDiscMesh();

}  // namespace fd::detail
