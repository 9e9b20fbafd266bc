#pragma once
// GL buffers of one triangle mesh drawn instanced: its vertices (locations 0 to 2: position,
// normal, uv) and a per-instance buffer (3 to 6 the model matrix, 7 the colour, then 8 emissive
// and 9 uv scale in the mesh layout, or nothing more in the glow layout). The mesh shaders of
// shaders.h read these locations; the primitives and the models share them.
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/render/detail/gl.h"
#include "platform/render/detail/primitive_mesh.h"

namespace fd::detail {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec3 emissive;
    glm::vec2 uvScale;
};
static_assert(sizeof(MeshInstance) == 100, "instance attributes assume a packed layout");

struct GlowInstance {
    glm::mat4 model;
    glm::vec4 colour;
};
static_assert(sizeof(GlowInstance) == 80, "instance attributes assume a packed layout");

struct MeshBuffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint instances = 0;
    GLsizei indexCount = 0;
    bool glowLayout = false;
};

inline const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Points the per-instance attributes at `first` in the instance buffer; there is no base-instance
// draw in GL 3.3, so a batch that starts mid-buffer moves the pointers instead.
void pointInstances(const MeshBuffers& mesh, std::size_t first);
MeshBuffers makeMeshBuffers(const MeshData& data, bool glowLayout);
void destroyMeshBuffers(MeshBuffers& mesh);

}  // namespace fd::detail
