/*
 * Sets up the vertex array and buffers for drawing one mesh many times, with per-vertex data fixed
 * at creation and per-instance data read from a separate buffer. makeMeshBuffers records the whole
 * layout, pointInstances later shifts just the instance attributes to another starting instance,
 * and destroyMeshBuffers frees it all. Each call needs the GL context current.
 */
#include "platform/render/detail/mesh_buffers.h"

namespace fd::detail {
namespace {

// The model matrix (locations 3 to 6) and colour (7) that both instance layouts start with.
template <class Instance>
void pointModelAndColour(std::size_t base) {
    // A mat4 attribute takes four locations, one per 16-byte column: i = 2 sets location 5 at byte
    // 32 of the instance.
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              byteOffset(base + offsetof(Instance, model) + 16 * i));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          byteOffset(base + offsetof(Instance, colour)));
}

}  // namespace

// The mesh's vertex array must already be bound, since the pointers are stored in whichever one is
// current. The array buffer stays bound afterwards.
void pointInstances(const MeshBuffers& mesh, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    if (mesh.glowLayout) {
        pointModelAndColour<GlowInstance>(first * sizeof(GlowInstance));
        return;
    }
    // With first = 10 the base is 1000, so the colour is read from byte 1064, emissive from 1080
    // and uvScale from 1092.
    const std::size_t base = first * sizeof(MeshInstance);
    pointModelAndColour<MeshInstance>(base);
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          byteOffset(base + offsetof(MeshInstance, emissive)));
    glVertexAttribPointer(9, 2, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          byteOffset(base + offsetof(MeshInstance, uvScale)));
}

MeshBuffers makeMeshBuffers(const detail::MeshData& data, bool glowLayout) {
    MeshBuffers mesh;
    mesh.glowLayout = glowLayout;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(detail::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(detail::MeshVertex),
                          byteOffset(offsetof(detail::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(detail::MeshVertex),
                          byteOffset(offsetof(detail::MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(detail::MeshVertex),
                          byteOffset(offsetof(detail::MeshVertex, uv)));
    glGenBuffers(1, &mesh.indices);
    // The index buffer binding is part of the vertex array's state, so the array has to be bound
    // here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // The instance buffer gets no storage here; it must be filled before drawing.
    glGenBuffers(1, &mesh.instances);
    for (int location = 3; location <= (glowLayout ? 7 : 9); ++location) {
        glEnableVertexAttribArray(location);
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    pointInstances(mesh, 0);
    glBindVertexArray(0);
    return mesh;
}

void destroyMeshBuffers(MeshBuffers& mesh) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteBuffers(1, &mesh.instances);
    glDeleteVertexArrays(1, &mesh.vao);
    // Zeroed names make a second call harmless, as GL ignores deleting name 0.
    mesh = {};
}

}  // namespace fd::detail
