#pragma once
// The figures of a frame that have a model, skinned on the GPU: each model's vertices are uploaded
// once (with their joints, weights and material), each figure's joint matrices are worked out on
// the CPU once a frame (prepare) and sent as a uniform palette with its colours for every view
// that draws it (draw), one draw call a figure.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/detail/gl.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"
#include "platform/render/skeleton_pose.h"

namespace fd::detail {

// Joints a skinned model may have, and materials it may colour apart.
inline constexpr int kMaxSkinJoints = 48;
inline constexpr int kMaxSkinColours = 12;
// A figure less tall than this many pixels in a view is drawn with its model's far mesh
// (kFarDetailSuffix) there: its fingers, nose and mouth would be a pixel or less.
inline constexpr float kFarFigurePixels = 90.0f;

// How the world is lit for the figures of a view.
struct SkinnedLight {
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};
    glm::vec3 colour{1.0f};
    glm::vec3 ambient{0.3f};
    // The sun's map was drawn this frame and is bound to texture unit 1.
    bool shadowed = false;
    glm::mat4 sunTexture{1.0f};  // world to the map's texture space
    float sunNormalOffset = 0.0f;
    glm::vec2 shadowFade{1e30f, 2e30f};  // eye depths where the shadow fades out (sun_light_glsl.h)
    glm::vec3 fogColour{0.0f};
    glm::vec2 fog{1e30f, 2e30f};  // eye distances where the haze starts and where it is whole
};

class SkinnedFigures {
public:
    SkinnedFigures() = default;
    SkinnedFigures(const SkinnedFigures&) = delete;
    SkinnedFigures& operator=(const SkinnedFigures&) = delete;
    ~SkinnedFigures();

    // Poses every figure of `frame` that has a model it can draw, uploading models seen first. The
    // programs are built when first drawn with: a software driver compiles each at some cost,
    // which a frame without people (a menu at start-up) need not pay. `glTexture` finds the GL
    // texture of a shirt's print.
    void prepare(const RenderFrame& frame, const std::function<GLuint(TextureId)>& glTexture);
    std::size_t posedCount() const { return posed_.size(); }
    // Draws the posed figures inside the view, lit like the rest of the world; `pixelsHigh` is
    // the height of the view's target, which picks each figure's detail.
    void draw(const glm::mat4& viewProjection, float pixelsHigh, const SkinnedLight& light,
              RenderStats& stats);
    // Draws the posed figures that `viewProjection` sees into the depth buffer only (the sun's
    // shadow map, which must be the target, `pixelsHigh` tall), so people cast shadows like the
    // rest of the world.
    void drawDepth(const glm::mat4& viewProjection, float pixelsHigh);

private:
    enum class Role : std::uint8_t { Own, Skin, Hair, Shirt, Trousers, Shoes };
    struct Uploaded {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        // The far mesh's triangles, after the full ones in the index buffer (the full ones again
        // when the model has none).
        GLsizei farFirst = 0, farCount = 0;
        int skin = -1;
        float height = 1.0f;
        std::vector<Role> roles;         // per colour slot
        std::vector<glm::vec4> colours;  // per colour slot, as the file has them
        int shirtSlot = -1;              // the slot a shirt's print goes on
        bool fourJoints = false;         // some vertex has a third or fourth weight
        bool usable = false;
    };
    struct Posed {
        const Uploaded* mesh = nullptr;
        glm::vec4 bounds{0.0f};  // centre, radius
        float height = 0.0f;
        std::size_t firstJoint = 0;
        std::size_t joints = 0;  // firstJoint indexes paletteRows_ by threes
        std::size_t firstColour = 0;
        GLuint print = 0;  // the shirt's printed texture, 0 for a plain shirt
    };

    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, joints = -1, colours = -1, toLight = -1, lightColour = -1, ambient = -1;
        GLint sunViewProjection = -1, sunNormalOffset = -1, fogColour = -1, fog = -1, shadowFade = -1;
        GLint printedSlot = -1;
    };

    const Uploaded& upload(const ModelData& model);
    // Builds `program` the first time it is asked for; false (logged once) when it cannot be.
    bool ready(Program& program, const char* vertex, const std::string& fragment, bool fourJoints);
    // Draws every posed figure `viewProjection` sees with `program`, which must be in use.
    bool usesVariant(bool fourJoints) const;
    // Only the figures whose models use `fourJoints` (the program's variant).
    void drawPosed(const glm::mat4& viewProjection, float pixelsHigh, const Program& program, bool fourJoints,
                   RenderStats* stats);

    // Without and with the sun's shadow map (llvmpipe pays for a lookup in every pixel that
    // runs it, so there is a program without), then depth only; each built when first needed.
    // Each in two variants, [fourJoints]: models whose vertices use two joints at most skip the
    // other two lookups.
    Program lit_[2][2], depth_[2];
    bool failed_ = false;
    std::unordered_map<std::uint64_t, Uploaded> models_;
    std::vector<Posed> posed_;
    std::vector<glm::vec4> paletteRows_;  // three rows a joint (skinning_shaders.h)
    std::vector<glm::vec4> figureColours_;
    // Scratch for one figure's pose, kept to allocate nothing in a steady frame.
    std::vector<NodePose> pose_, other_;
    std::vector<glm::mat4> palette_;
};

}  // namespace fd::detail
