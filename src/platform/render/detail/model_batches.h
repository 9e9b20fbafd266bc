#pragma once
// The renderer's part that draws a frame's ModelDraws: each model's meshes are uploaded the first
// time it is seen (vertex and index buffers, and its pictures as mipmapped textures) and kept for
// the renderer's life; every frame, the parts a view can see go into one instance buffer, grouped
// by mesh part and texture, and are drawn instanced through the mesh shaders with the same
// lighting as the primitives.
//
// A model's solid untextured parts are also uploaded merged into one, placed in the model and
// coloured per vertex by their materials, so a model drawn without recolours takes one draw call
// for them (one for every copy of it in view), not one a part: on a software driver the calls,
// not the triangles, are what a town of models costs.
//
// Skinned parts are drawn as they were bound (the model at rest); characters are posed through
// their figures instead.
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/mesh_buffers.h"
#include "platform/render/detail/sun_shadow.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace fd::detail {

// The vertex attribute a merged part's per-vertex colours come in; other meshes leave it at white.
inline constexpr GLuint kVertexColourLocation = 10;

class ModelBatches {
public:
    struct Textures {
        std::function<TextureId(const Bitmap&, const TextureOptions&, std::span<const Bitmap>)> create;
        std::function<GLuint(TextureId)> glName;
    };
    struct Programs {
        GLuint textured = 0;
        GLuint plain = 0;  // for parts without a texture: no texture read per pixel
        GLuint white = 0;  // the GL name of plain white
    };

    explicit ModelBatches(Textures textures) : textures_(std::move(textures)) {}
    ~ModelBatches();
    ModelBatches(const ModelBatches&) = delete;
    ModelBatches& operator=(const ModelBatches&) = delete;

    // Uploads the frame's models not seen before and places the frame's draws; once per frame.
    void gather(const RenderFrame& frame);
    // Fills the instance buffer with what `viewProjection` can see, nearest first among solid
    // parts and farthest first among blended ones, leaving out models for which `bigEnough`
    // (given their bounding sphere: centre, radius) is false, grouped by their band of
    // `shadowEnd` (ShadowBand; 0 puts all near). Returns the parts drawn.
    int prepareView(const glm::mat4& viewProjection, const std::function<bool(glm::vec4)>& bigEnough,
                    float shadowEnd = 0.0f);
    // Draws the solid or the blended parts of the last prepared view, those past the shadow's end
    // with `beyondShadow`; the programs' view and light uniforms must be set. Adds to `stats`.
    void draw(bool transparent, const Programs& programs, const Programs& beyondShadow,
              RenderStats& stats) const;

    // Parts placed by the last gather, in or out of view.
    int instanceCount() const { return placedParts_; }

private:
    struct Part {
        MeshBuffers buffers;      // `instances` is the shared instance buffer
        GLuint colourBuffer = 0;  // per-vertex colours, of a merged part only
        bool merged = false;      // also drawn as part of its model's merged part
        bool doubleSided = false;
        bool blended = false;
        int material = -1;
    };
    struct Uploaded {
        std::vector<std::vector<int>> parts;  // mesh -> primitive -> index into parts_
        int merged = -1;                      // the model's plain parts as one, or -1
        std::vector<TextureId> textures;      // one per model texture
    };
    struct Placed {
        const ModelDraw* draw;
        const ModelData* model;
        const Uploaded* uploaded;
        glm::vec4 bounds;  // centre, radius
    };
    struct Item {
        std::uint64_t key;
        float depth;
        MeshInstance instance;
    };
    struct Group {
        std::uint64_t key = 0;
        ShadowBand band = ShadowBand::Near;
        int part = 0;
        GLuint texture = 0;
        std::size_t first = 0;
        GLsizei count = 0;
        bool transparent = false;
        bool doubleSided = false;
    };

    const Uploaded& upload(const ModelData& model);

    Textures textures_;
    GLuint instanceBuffer_ = 0;
    std::vector<Part> parts_;
    std::unordered_map<std::uint64_t, Uploaded> uploaded_;  // by ModelData::serial
    std::vector<Placed> placed_;
    int placedParts_ = 0;
    std::vector<Item> items_;
    std::vector<MeshInstance> instances_;
    std::vector<Group> groups_;
};

}  // namespace fd::detail
