/*
 * Skins people on the GPU in two stages. prepare poses the frame's figures on the CPU and appends
 * their joint rows and colours to shared flat arrays, with a Posed record holding the offsets into
 * them; draw and drawDepth then walk those records for as many views as the frame has. So prepare
 * must run before both, and its arrays must stay as they are until the last view is drawn.
 * Vertices reach the GPU through upload, once per model serial, and programs are built by ready on
 * first use. A failed build sets failed_, after which prepare poses nobody. The GL calls, the
 * destructor's included, need a current context.
 */
#include "platform/render/detail/skinned_figures.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/assets/model_data.h"
#include "platform/core/log.h"
#include "platform/render/detail/frustum.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/detail/skinning_shaders.h"
#include "platform/render/detail/sun_light_glsl.h"

namespace fd::detail {

namespace {

// One interleaved vertex, copied to the GPU as it stands; the attribute pointers in upload must
// follow any change here. Joint numbers and the colour slot are stored as floats so that
// glVertexAttribPointer can feed them like the rest.
struct SkinVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 joints;
    glm::vec4 weights;
    float slot;
    glm::vec2 uv;
};

// GL takes an offset into the bound buffer through a pointer parameter, so the number is cast and
// the result must not be dereferenced.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Models that could not be used still have an entry, with names of 0, which the glDelete calls for
// buffers and vertex arrays ignore.
SkinnedFigures::~SkinnedFigures() {
    for (auto& [serial, m] : models_) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (int four = 0; four < 2; ++four)
        for (const Program* p : {&lit_[four][0], &lit_[four][1], &depth_[four]})
            if (p->id) glDeleteProgram(p->id);
}

bool SkinnedFigures::ready(Program& program, const char* vertex, const std::string& fragment,
                           bool fourJoints) {
    // failed_ is shared by all the programs: after one failure no other is tried, which also keeps
    // the error to a single log line, while those already built go on working.
    if (program.id || failed_) return program.id != 0;
    std::string error;
    program.id = buildProgram(vertex, fragment.c_str(), &error,
                              fourJoints ? "#define JOINTS 4\n" : "#define JOINTS 2\n");
    if (!program.id) {
        failed_ = true;
        log::error("render: people are not drawn: " + error);
        return false;
    }
    // A uniform the linked program does not use gets location -1, and GL ignores a glUniform call
    // on -1. That lets the lit and depth programs share this one list.
    const GLuint id = program.id;
    program.viewProjection = glGetUniformLocation(id, "uViewProjection");
    program.joints = glGetUniformLocation(id, "uJointRows");
    program.colours = glGetUniformLocation(id, "uColours");
    program.toLight = glGetUniformLocation(id, "uToLight");
    program.lightColour = glGetUniformLocation(id, "uLightColour");
    program.ambient = glGetUniformLocation(id, "uAmbient");
    program.sunViewProjection = glGetUniformLocation(id, "uSunViewProjection");
    program.sunNormalOffset = glGetUniformLocation(id, "uSunNormalOffset");
    program.fogColour = glGetUniformLocation(id, "uFogColour");
    program.fog = glGetUniformLocation(id, "uFog");
    program.shadowFade = glGetUniformLocation(id, "uShadowFade");
    program.printedSlot = glGetUniformLocation(id, "uPrintedSlot");
    // glUniform1i acts on the program in use, so it has to be bound before its samplers are set:
    // the print reads unit 0 and the sun's map unit 1. The units stay with the program, so this is
    // done once.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uPrint"), 0);
    glUniform1i(glGetUniformLocation(id, "uSunShadow"), 1);
    return true;
}

// Returns the model's entry, making it on first sight. A model that cannot be drawn keeps its
// entry with usable false, so its warning is logged once and the work is not repeated each frame.
const SkinnedFigures::Uploaded& SkinnedFigures::upload(const ModelData& model) {
    auto found = models_.find(model.serial);
    if (found != models_.end()) return found->second;
    Uploaded& m = models_[model.serial];
    // Measured from the model's origin up, taking the feet to be at y = 0. The floor keeps prepare
    // from dividing by zero.
    m.height = std::max(model.boundsMax.y, 0.01f);
    // The first placement with a skin decides which one the figure uses; meshes bound to another
    // skin are left out below.
    for (const MeshPlacement& placement : model.placements) {
        if (placement.node < 0 || placement.mesh < 0) continue;
        const int skin = model.nodes[static_cast<std::size_t>(placement.node)].skin;
        if (skin >= 0) {
            m.skin = skin;
            break;
        }
    }
    if (m.skin < 0) {
        log::warning(model.source + ": a figure's model has no skin; the figure is drawn as a stand-in");
        return m;
    }
    if (model.skins[static_cast<std::size_t>(m.skin)].joints.size() >
        static_cast<std::size_t>(kMaxSkinJoints)) {
        log::warning(model.source + ": more than " + std::to_string(kMaxSkinJoints) +
                     " joints; the figure is drawn as a stand-in");
        return m;
    }

    // Materials beyond the last slot share it: a model of people needs far fewer.
    const std::size_t slots = std::min<std::size_t>(std::max<std::size_t>(model.materials.size(), 1),
                                                    static_cast<std::size_t>(kMaxSkinColours));
    // There is at least one slot, so a model without materials gets a single white one of its own
    // colour.
    m.roles.assign(slots, Role::Own);
    m.colours.assign(slots, glm::vec4(1.0f));
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const ModelMaterial& material = model.materials[i];
        // With 15 materials and 12 slots, materials 11 to 14 all land in slot 11, and the last of
        // them sets its colour and role.
        const std::size_t slot = std::min(i, slots - 1);
        m.colours[slot] = material.baseColour;
        // Roles come from exact, case-sensitive material names. A material with another name keeps
        // the file's colour whatever the outfit.
        const std::string& n = material.name;
        m.roles[slot] = n == "Skin"       ? Role::Skin
                        : n == "Hair"     ? Role::Hair
                        : n == "Shirt"    ? Role::Shirt
                        : n == "Trousers" ? Role::Trousers
                        : n == "Shoes"    ? Role::Shoes
                                          : Role::Own;
        // The first shirt slot takes the print; further shirt slots get the shirt's colour alone.
        if (m.roles[slot] == Role::Shirt && m.shirtSlot < 0) m.shirtSlot = static_cast<int>(slot);
    }

    std::vector<SkinVertex> vertices;
    // Full and far meshes share one vertex buffer and are told apart by their indices alone, so a
    // single vertex array serves both.
    std::vector<std::uint32_t> indices, farIndices;
    for (const MeshPlacement& placement : model.placements) {
        if (placement.node < 0 || placement.mesh < 0) continue;
        if (model.nodes[static_cast<std::size_t>(placement.node)].skin != m.skin) continue;
        const ModelMesh& placed = model.meshes[static_cast<std::size_t>(placement.mesh)];
        std::vector<std::uint32_t>& into = placed.farDetail() ? farIndices : indices;
        for (const ModelPrimitive& p : placed.primitives) {
            if (!p.skinned()) continue;
            // A primitive's indices count from its own first vertex. After 100 vertices from
            // earlier primitives, its index 5 becomes 105.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // Clamped the same way as the materials above, so a vertex finds its material's slot;
            // a primitive with a negative material falls in slot 0.
            const float slot =
                static_cast<float>(std::clamp<int>(p.material, 0, static_cast<int>(slots) - 1));
            for (std::size_t v = 0; v < p.positions.size(); ++v) {
                // The weights largest first, so a shader that reads two reads the ones that count.
                glm::vec4 joints(p.joints[v]), weights = p.weights[v];
                // Insertion sort, moving the joints along with their weights: (0.1, 0.6, 0, 0.3)
                // becomes (0.6, 0.1, 0, 0.3), then (0.6, 0.3, 0.1, 0).
                for (int a = 1; a < 4; ++a)
                    for (int b = a; b > 0 && weights[b] > weights[b - 1]; --b) {
                        std::swap(weights[b], weights[b - 1]);
                        std::swap(joints[b], joints[b - 1]);
                    }
                // The weights are sorted by now, so the last two tell whether more than two joints
                // count. One such vertex puts the whole model in the four-joint variant.
                if (weights[2] != 0.0f || weights[3] != 0.0f) m.fourJoints = true;
                vertices.push_back({p.positions[v], p.normals[v], joints, weights, slot, p.uvs[v]});
            }
            for (const std::uint32_t index : p.indices) into.push_back(base + index);
        }
    }
    // Counted before the far indices are appended. With 3000 full and 600 far indices, farFirst is
    // 3000 and farCount 600; without far ones they are 0 and 3000, so drawPosed needs no special
    // case.
    m.indexCount = static_cast<GLsizei>(indices.size());
    m.farFirst = farIndices.empty() ? 0 : m.indexCount;
    m.farCount = farIndices.empty() ? m.indexCount : static_cast<GLsizei>(farIndices.size());
    indices.insert(indices.end(), farIndices.begin(), farIndices.end());
    glGenVertexArrays(1, &m.vao);
    // Bound before the buffers, because the vertex array records the attribute pointers and the
    // index buffer set up while it is bound.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          byteOffset(offsetof(SkinVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          byteOffset(offsetof(SkinVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          byteOffset(offsetof(SkinVertex, joints)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          byteOffset(offsetof(SkinVertex, weights)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          byteOffset(offsetof(SkinVertex, slot)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), byteOffset(offsetof(SkinVertex, uv)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding elsewhere does not replace this model's.
    glBindVertexArray(0);
    // A model with far triangles alone does not count as usable.
    m.usable = m.indexCount > 0;
    return m;
}

// Rebuilds the frame's lists from nothing; clear keeps their capacity. Figures without a usable
// model get no Posed record, so posedCount can be less than the number of figures in the frame.
void SkinnedFigures::prepare(const RenderFrame& frame, const std::function<GLuint(TextureId)>& glTexture) {
    posed_.clear();
    paletteRows_.clear();
    figureColours_.clear();
    for (const FigureDraw& figure : frame.figures) {
        if (!figure.model || failed_) continue;
        const ModelData& model = *figure.model;
        const Uploaded& mesh = upload(model);
        if (!mesh.usable) continue;

        pose_.resize(model.nodes.size());
        // pose_ still holds the previous figure's nodes, so it goes back to rest before the clips
        // are laid on it.
        restPose(model, pose_);
        const FigureClips& clips = figure.clips;
        sampleClip(model, clips.current, pose_);
        // fade runs towards the current clip: at 0.25 the blend is given 0.75 for the previous
        // one, and from 1 on the second pose is not worked out at all.
        if (clips.fade < 1.0f && clips.previous.clip >= 0) {
            other_.resize(model.nodes.size());
            restPose(model, other_);
            sampleClip(model, clips.previous, other_);
            blendPoses(pose_, other_, 1.0f - clips.fade);
        }
        // Sampled after the blend, so the cross-fade between the other two clips does not weaken
        // it.
        sampleClip(model, clips.overlay, pose_);

        // A figure 1.8 high with a model 2.0 tall is scaled by 0.9. The lower limit keeps a zero
        // height from collapsing the matrices.
        const float scale = std::max(figure.height, 0.05f) / mesh.height;
        const glm::mat4 placement = figure.transform * glm::scale(glm::mat4(1.0f), glm::vec3(scale));
        // The placement goes into the palette itself, which is why drawPosed sends no model
        // matrix.
        skinPalette(model, mesh.skin, placement, pose_, palette_);

        Posed posed;
        // The pointer stays good while later figures upload more models: unordered_map does not
        // move its elements when it grows, and entries are not erased.
        posed.mesh = &mesh;
        // Lying down or diving, a person reaches about their height from the feet in any direction.
        posed.bounds =
            glm::vec4(glm::vec3(figure.transform * glm::vec4(0.0f, figure.height * 0.5f, 0.0f, 1.0f)),
                      figure.height * 0.9f);
        posed.height = figure.height;
        // An offset in rows, not joints: after a first figure of 20 joints the next starts at 60.
        // joints counts matrices.
        posed.firstJoint = paletteRows_.size();
        posed.joints = palette_.size();
        for (const glm::mat4& joint : palette_) {
            // glm stores columns, so the transpose turns rows into columns that can be copied out.
            // The fourth row of an affine matrix is 0, 0, 0, 1 and is not sent, which makes 48
            // joints 144 vectors instead of 192.
            const glm::mat4 rows = glm::transpose(joint);
            paletteRows_.insert(paletteRows_.end(), {rows[0], rows[1], rows[2]});
        }
        posed.firstColour = figureColours_.size();
        const FigureOutfit& outfit = figure.outfit;
        if (outfit.shirtTexture != kNoTexture && mesh.shirtSlot >= 0)
            posed.print = glTexture(outfit.shirtTexture);
        // One colour is pushed per slot, in slot order, so a vertex's slot number indexes the
        // block directly and its length equals roles.size(), the count drawPosed sends.
        for (std::size_t slot = 0; slot < mesh.roles.size(); ++slot) {
            switch (mesh.roles[slot]) {
                case Role::Skin:
                    figureColours_.push_back(outfit.skin);
                    break;
                case Role::Hair:
                    figureColours_.push_back(outfit.hair);
                    break;
                case Role::Shirt:
                    figureColours_.push_back(outfit.shirt);
                    break;
                case Role::Trousers:
                    figureColours_.push_back(outfit.trousers);
                    break;
                case Role::Shoes:
                    figureColours_.push_back(outfit.shoes);
                    break;
                case Role::Own:
                    figureColours_.push_back(mesh.colours[slot]);
                    break;
            }
        }
        posed_.push_back(posed);
    }
}

void SkinnedFigures::draw(const glm::mat4& viewProjection, float pixelsHigh, const SkinnedLight& light,
                          RenderStats& stats) {
    // Figures are drawn grouped by joint variant, so the program changes at most once in a view,
    // and a variant no posed figure needs is not built.
    for (const bool four : {false, true}) {
        if (!usesVariant(four)) continue;
        Program& program = lit_[four][light.shadowed];
        if (!ready(program, kSkinnedVertexShader, withSunLight(kSkinnedFragmentShader, light.shadowed), four))
            return;
        glUseProgram(program.id);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program.toLight, 1, glm::value_ptr(light.toLight));
        glUniform3fv(program.lightColour, 1, glm::value_ptr(light.colour));
        glUniform3fv(program.ambient, 1, glm::value_ptr(light.ambient));
        glUniformMatrix4fv(program.sunViewProjection, 1, GL_FALSE, glm::value_ptr(light.sunTexture));
        glUniform1f(program.sunNormalOffset, light.sunNormalOffset);
        glUniform3fv(program.fogColour, 1, glm::value_ptr(light.fogColour));
        glUniform2fv(program.fog, 1, glm::value_ptr(light.fog));
        glUniform2fv(program.shadowFade, 1, glm::value_ptr(light.shadowFade));
        // drawPosed binds prints on the active unit; left at unit 1, they would take the place of
        // the sun's map.
        glActiveTexture(GL_TEXTURE0);
        drawPosed(viewProjection, pixelsHigh, program, four, &stats);
    }
}

// Takes the same path as draw without light or statistics. Detail is picked by the shadow map's
// height, so a figure's shadow may come from the far mesh while the view shows the full one.
void SkinnedFigures::drawDepth(const glm::mat4& viewProjection, float pixelsHigh) {
    for (const bool four : {false, true}) {
        if (!usesVariant(four)) continue;
        Program& program = depth_[four];
        if (!ready(program, kSkinnedVertexShader, kSkinnedDepthFragmentShader, four)) return;
        glUseProgram(program.id);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        drawPosed(viewProjection, pixelsHigh, program, four, nullptr);
    }
}

// Looks at all posed figures, seen by the view or not; with none posed it is false for both
// variants.
bool SkinnedFigures::usesVariant(bool fourJoints) const {
    return std::any_of(posed_.begin(), posed_.end(),
                       [&](const Posed& p) { return p.mesh->fourJoints == fourJoints; });
}

void SkinnedFigures::drawPosed(const glm::mat4& viewProjection, float pixelsHigh, const Program& program,
                               bool fourJoints, RenderStats* stats) {
    const Frustum view(viewProjection);
    // How far clip y moves for a metre in any direction (the matrix's scale, perspective or not).
    const float clipPerMetre =
        glm::length(glm::vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1]));
    // A usable model's vertex array is not 0, so the first figure drawn binds its own; neighbours
    // in the list with the same model then share the binding.
    GLuint bound = 0;
    for (const Posed& p : posed_) {
        if (p.mesh->fourJoints != fourJoints || !view.seesSphere(glm::vec3(p.bounds), p.bounds.w)) continue;
        if (p.mesh->vao != bound) {
            glBindVertexArray(p.mesh->vao);
            bound = p.mesh->vao;
        }
        glUniform4fv(program.joints, static_cast<GLsizei>(p.joints * 3),
                     glm::value_ptr(paletteRows_[p.firstJoint]));
        // Skipped for a program without the uniform, such as one that writes depth and uses no
        // colours.
        if (program.colours >= 0)
            glUniform4fv(program.colours, static_cast<GLsizei>(p.mesh->roles.size()),
                         glm::value_ptr(figureColours_[p.firstColour]));
        if (program.printedSlot >= 0) {
            // Set for each figure, since the uniform would otherwise keep the last one's value.
            // Vertex slots start at 0, so -1 matches none and the shirt stays plain.
            glUniform1i(program.printedSlot, p.print ? p.mesh->shirtSlot : -1);
            if (p.print) glBindTexture(GL_TEXTURE_2D, p.print);
        }
        // Clip y spans two for the target's height; w is the eye depth (1 without perspective).
        const float w = (viewProjection * glm::vec4(glm::vec3(p.bounds), 1.0f)).w;
        // Both sides are multiplied by w, which avoids a division when the centre is at or behind
        // the eye. With a scale of 1.73, a 1.8 m person in a view 1080 pixels high gives about
        // 1680 on the left, so the far mesh takes over at a depth of nearly 19 m.
        const bool far = p.height * clipPerMetre * 0.5f * pixelsHigh < kFarFigurePixels * std::max(w, 1e-3f);
        const GLsizei first = far ? p.mesh->farFirst : 0;
        const GLsizei count = far ? p.mesh->farCount : p.mesh->indexCount;
        // The offset is in bytes, four an index: farFirst 3000 starts at byte 12000.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       byteOffset(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
        // The depth pass hands in no statistics, so its draws are not counted.
        if (!stats) continue;
        ++stats->drawCalls;
        ++stats->drawnInstances;
        stats->triangles += count / 3;
    }
    glBindVertexArray(0);
}

}  // namespace fd::detail
