#pragma once
// The figures of a frame that have a model, skinned on the GPU: each model's vertices are uploaded
// once (with their joints, weights and material), each figure's joint matrices are worked out on
// the CPU once a frame (prepare) and sent as a uniform palette with its colours for every view
// that draws it (draw), one draw call a figure.
#include <cstdint>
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

class SkinnedFigures {
public:
    SkinnedFigures() = default;
    SkinnedFigures(const SkinnedFigures&) = delete;
    SkinnedFigures& operator=(const SkinnedFigures&) = delete;
    ~SkinnedFigures();

    // Poses every figure of `frame` that has a model it can draw, uploading models seen first. The
    // program is built with the first such figure: a software driver compiles each at some cost,
    // which a frame without people (a menu at start-up) need not pay.
    void prepare(const RenderFrame& frame);
    std::size_t posedCount() const { return posed_.size(); }
    // Draws the posed figures inside the view, lit like the rest of the world.
    void draw(const glm::mat4& viewProjection, glm::vec3 toLight, glm::vec3 lightColour, glm::vec3 ambient,
              RenderStats& stats);

private:
    enum class Role : std::uint8_t { Own, Skin, Hair, Shirt, Trousers, Shoes };
    struct Uploaded {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        int skin = -1;
        float height = 1.0f;
        std::vector<Role> roles;         // per colour slot
        std::vector<glm::vec4> colours;  // per colour slot, as the file has them
        bool usable = false;
    };
    struct Posed {
        const Uploaded* mesh = nullptr;
        glm::vec4 bounds{0.0f};  // centre, radius
        std::size_t firstJoint = 0;
        std::size_t joints = 0;
        std::size_t firstColour = 0;
    };

    const Uploaded& upload(const ModelData& model);
    bool ready();

    GLuint program_ = 0;
    bool failed_ = false;
    GLint viewProjection_ = -1, joints_ = -1, colours_ = -1, toLight_ = -1, lightColour_ = -1, ambient_ = -1;
    std::unordered_map<std::uint64_t, Uploaded> models_;
    std::vector<Posed> posed_;
    std::vector<glm::mat4> palettes_;
    std::vector<glm::vec4> figureColours_;
    // Scratch for one figure's pose, kept to allocate nothing in a steady frame.
    std::vector<NodePose> pose_, other_;
    std::vector<glm::mat4> palette_;
};

}  // namespace fd::detail
