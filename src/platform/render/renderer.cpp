#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/detail/frustum.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/detail/mesh_buffers.h"
#include "platform/render/detail/minimap_picture.h"
#include "platform/render/detail/model_batches.h"
#include "platform/render/detail/primitive_mesh.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/detail/skinned_figures.h"
#include "platform/render/detail/sky.h"
#include "platform/render/detail/sun_light_glsl.h"
#include "platform/render/detail/sun_shadow.h"
#include "platform/render/detail/text_cache.h"
#include "platform/render/figure.h"
#include "platform/render/ui_layout.h"

namespace fd {

namespace {

using detail::byteOffset;
using detail::destroyMeshBuffers;
using detail::GlowInstance;
using detail::makeMeshBuffers;
using detail::MeshBuffers;
using detail::MeshInstance;
using detail::minimapViewProjection;
using detail::ModelBatches;
using detail::pointInstances;

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    // Rounded rectangles: the pixel's place from the rectangle's centre, and the rectangle's half
    // width, half height, corner radius and edge softness (the UI shader's `sdRoundBox`).
    glm::vec2 local;
    glm::vec4 box;
};

// A rectangle whose edge never shows: glyphs, sprites, the minimap's dots.
const glm::vec4 kSquareBox{1e5f, 1e5f, 0.0f, 1.0f};

// Which of the UI programs draws a quad (detail/shaders.h): the whole one, or one leaving out
// the picture or the rounded corners where the quad has none.
enum class UiShading : std::uint8_t { Full, Plain, Square };

enum GlowProfile : int { kRingProfile = 0, kPillarProfile = 1, kDiscProfile = 2 };

struct Program {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint toLight = -1;
    GLint lightColour = -1;
    GLint ambient = -1;
    GLint texture = -1;
    GLint profile = -1;
    GLint viewport = -1;
    // The sun's shadow and the haze (detail/sun_light_glsl.h).
    GLint sunViewProjection = -1;
    GLint sunNormalOffset = -1;
    GLint sunShadow = -1;
    GLint fogColour = -1;
    GLint fog = -1;
    // Where the sun's shadow ends (shaders.h, sun_light_glsl.h).
    GLint shadowSplit = -1;
    GLint shadowFade = -1;
    float shadowSide = 1.0f;  // which side of the shadow's end the program keeps when clipping
};

bool linkProgram(Program& program, const char* vertex, const char* fragment, std::string* error,
                 const char* defines = "") {
    program.id = detail::buildProgram(vertex, fragment, error, defines);
    if (!program.id) return false;
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.toLight = glGetUniformLocation(program.id, "uToLight");
    program.lightColour = glGetUniformLocation(program.id, "uLightColour");
    program.ambient = glGetUniformLocation(program.id, "uAmbient");
    program.texture = glGetUniformLocation(program.id, "uTexture");
    program.profile = glGetUniformLocation(program.id, "uProfile");
    program.viewport = glGetUniformLocation(program.id, "uViewport");
    program.sunViewProjection = glGetUniformLocation(program.id, "uSunViewProjection");
    program.sunNormalOffset = glGetUniformLocation(program.id, "uSunNormalOffset");
    program.sunShadow = glGetUniformLocation(program.id, "uSunShadow");
    program.fogColour = glGetUniformLocation(program.id, "uFogColour");
    program.fog = glGetUniformLocation(program.id, "uFog");
    program.shadowSplit = glGetUniformLocation(program.id, "uShadowSplit");
    program.shadowFade = glGetUniformLocation(program.id, "uShadowFade");
    // Pictures on unit 0; the sun's shadow map stays on unit 1.
    glUseProgram(program.id);
    glUniform1i(program.texture, 0);
    glUniform1i(program.sunShadow, 1);
    return true;
}

// Sort key of a mesh draw: primitive first (one buffer per primitive), then solid before
// blended, then the figures' parts (so the minimap can leave them out), then the texture.
std::uint64_t batchKey(Primitive primitive, bool transparent, bool figure, GLuint texture) {
    return (static_cast<std::uint64_t>(primitive) << 40) | (static_cast<std::uint64_t>(transparent) << 33) |
           (static_cast<std::uint64_t>(figure) << 32) | texture;
}

// A left-handed world looks right in GL only through a mirror; the mirror reverses the winding of
// front faces on screen, so culling has to follow.
const glm::mat4 kMirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

}  // namespace

// Below this many pixels of radius on screen a round shape is drawn with its coarse mesh.
constexpr float kFarDetailPixels = 14.0f;
// Shapes whose radius covers less than this on screen are left out: a speck of a pixel or two.
constexpr float kSmallestPixels = 1.0f;

struct Renderer::Impl {
    explicit Impl(const RendererOptions& options) : text(options.regularFont, options.boldFont) {}

    struct Batch {
        int slot = 0;  // index into `meshes`: primitive * 2 + detail
        std::uint64_t key = 0;
        GLuint texture = 0;
        std::size_t first = 0;  // in the slot's instance buffer
        GLsizei count = 0;
        bool transparent = false;
        bool figure = false;
        detail::ShadowBand band = detail::ShadowBand::Near;
    };
    struct Item {
        std::uint64_t key;
        const MeshDraw* draw;
    };
    // One mesh draw ready for any view: its instance data, sort key and bounding sphere.
    struct Prepared {
        std::uint64_t key;
        Primitive primitive;
        bool castsShadow;
        glm::vec4 bounds;  // centre, radius
        MeshInstance instance;
    };
    struct UiCommand {
        GLuint texture = 0;  // 0 marks a minimap
        UiShading shading = UiShading::Full;
        GLint first = 0;
        GLsizei count = 0;
        const UiMinimap* minimap = nullptr;  // draws the minimap's picture again
        detail::MinimapPicture* picture = nullptr;
        PixelRect rect;
    };

    Program mesh, plainMesh, glow, ui;
    // The UI programs without the picture or the corners: linked with the first frame that draws
    // a world, so the menus come up with `ui` alone; until then (or if they fail) `ui` draws all.
    Program uiPlain, uiSquare;
    bool uiVariantsTried = false;
    void linkUiVariants() {
        if (uiVariantsTried) return;
        uiVariantsTried = true;
        std::string error;
        if (!linkProgram(uiPlain, detail::kUiVertexShader, detail::kUiFragmentShader, &error,
                         "#define PLAIN\n") ||
            !linkProgram(uiSquare, detail::kUiVertexShader, detail::kUiFragmentShader, &error,
                         "#define SQUARE\n")) {
            log::error("render: " + error + " (the interface is drawn by one program)");
            glDeleteProgram(uiPlain.id);
            uiPlain = uiSquare = Program{};
        }
    }
    const Program& uiProgram(UiShading shading) const {
        const Program& variant = shading == UiShading::Plain ? uiPlain : uiSquare;
        return shading == UiShading::Full || !variant.id ? ui : variant;
    }
    // The lit programs for what lies past the sun's shadow (detail::ShadowBand): the set without
    // the lookups, or the same as above when the frame has no shadow map.
    Program farMesh, farPlainMesh, farModelMesh, farPlainModelMesh;
    // The mesh programs with their light blended across each triangle, for models, whose smooth
    // normals would show as patches if each triangle took one corner's light. Linked when the first
    // model is drawn: a menu without models does not pay for them at start.
    Program modelMesh, plainModelMesh;
    bool modelProgramsLinked = false;
    // Every lit program is built twice, with and without the sun's shadow lookups ([shadowed]):
    // llvmpipe runs both sides of a branch, so a frame without the map would pay for them anyway.
    // The four programs above are copies of the set the frame draws with. The shadowed set is
    // linked with the first frame that has the sun's shadows.
    struct LitSet {
        Program mesh, plainMesh, modelMesh, plainModelMesh;
        bool linked = false, modelsLinked = false;
    };
    LitSet litSets[2];
    bool linkLitSet(bool shadowed, std::string* error) {
        LitSet& set = litSets[shadowed];
        if (set.linked) return true;
        const std::string textured = detail::withSunLight(detail::kMeshFragmentShader, shadowed);
        const std::string plain = detail::withSunLight(detail::kPlainMeshFragmentShader, shadowed);
        if (!linkProgram(set.mesh, detail::kMeshVertexShader, textured.c_str(), error) ||
            !linkProgram(set.plainMesh, detail::kMeshVertexShader, plain.c_str(), error))
            return false;
        keepShadowSide(set.mesh, shadowed);
        keepShadowSide(set.plainMesh, shadowed);
        set.modelMesh = set.mesh;
        set.plainModelMesh = set.plainMesh;
        set.linked = true;
        return true;
    }
    void linkModelPrograms(LitSet& set, bool shadowed) {
        if (set.modelsLinked) return;
        set.modelsLinked = true;
        std::string error;
        const char* smooth = "#define COLOUR_INTERPOLATION smooth\n";
        const std::string textured = detail::withSunLight(detail::kMeshFragmentShader, shadowed);
        const std::string plain = detail::withSunLight(detail::kPlainMeshFragmentShader, shadowed);
        Program modelTextured, modelPlain;
        if (!linkProgram(modelTextured, detail::kMeshVertexShader, textured.c_str(), &error, smooth) ||
            !linkProgram(modelPlain, detail::kMeshVertexShader, plain.c_str(), &error, smooth)) {
            log::error("render: " + error + " (models are drawn faceted)");
            glDeleteProgram(modelTextured.id);
            glDeleteProgram(modelPlain.id);
            return;
        }
        keepShadowSide(modelTextured, shadowed);
        keepShadowSide(modelPlain, shadowed);
        set.modelMesh = modelTextured;
        set.plainModelMesh = modelPlain;
    }
    // A shadowed program draws the near side of the shadow's end, the other set the far side.
    static void keepShadowSide(Program& program, bool shadowed) {
        program.shadowSide = shadowed ? 1.0f : -1.0f;
    }
    // Makes one set the programs in use; false when the shadowed set cannot be built (the
    // unshadowed one is then in use). The unshadowed set is linked by the first frame that draws
    // the world: the menus draw none, and a start-up would wait for it.
    bool useLitPrograms(bool shadowed, bool withModels) {
        std::string error;
        if (!litSets[0].linked && !litFailed && !linkLitSet(false, &error)) {
            log::error("render: " + error + " (the world is not drawn)");
            litFailed = true;
        }
        bool ok = true;
        if (shadowed && !linkLitSet(true, &error)) {
            log::error("render: " + error + " (no sun shadows)");
            shadowed = false;
            ok = false;
        }
        LitSet& set = litSets[shadowed];
        LitSet& far = litSets[0];
        if (withModels) {
            linkModelPrograms(set, shadowed);
            linkModelPrograms(far, false);
        }
        mesh = set.mesh;
        plainMesh = set.plainMesh;
        modelMesh = set.modelMesh;
        plainModelMesh = set.plainModelMesh;
        farMesh = far.mesh;
        farPlainMesh = far.plainMesh;
        farModelMesh = far.modelMesh;
        farPlainModelMesh = far.plainModelMesh;
        modelProgramsLinked = set.modelsLinked && far.modelsLinked;
        return ok;
    }
    // What the lit programs in use read of the sun's shadow and the haze; a haze starting past
    // any depth is none. The shadow fades out over the last fifth before `shadowEnd`.
    void setSunAndFog(const glm::mat4& sunViewProjection, float metresPerTexel, const SkyLook& sky,
                      float shadowEnd = 1e30f) {
        const glm::mat4 toTexture = detail::shadowTextureMatrix(sunViewProjection);
        const glm::vec2 fog = sky.enabled
                                  ? glm::vec2(sky.fogStart, std::max(sky.fogEnd, sky.fogStart + 0.01f))
                                  : glm::vec2(1e30f, 2e30f);
        peopleLight.sunTexture = toTexture;
        peopleLight.sunNormalOffset = 1.5f * metresPerTexel;
        peopleLight.fogColour = sky.horizon;
        peopleLight.fog = fog;
        const glm::vec2 fade(0.8f * shadowEnd, 0.97f * shadowEnd);
        const bool split = farMesh.id != mesh.id;
        peopleLight.shadowFade = fade;
        forLitPrograms([&](const Program& program) {
            glUseProgram(program.id);
            glUniformMatrix4fv(program.sunViewProjection, 1, GL_FALSE, glm::value_ptr(toTexture));
            glUniform1f(program.sunNormalOffset, 1.5f * metresPerTexel);
            glUniform3fv(program.fogColour, 1, glm::value_ptr(sky.horizon));
            glUniform2fv(program.fog, 1, glm::value_ptr(fog));
            glUniform2fv(program.shadowFade, 1, glm::value_ptr(fade));
            // Sides only when the frame has both sets: the distance then keeps every shape on its
            // own side whether or not clipping is on, and a frame with one set clips nothing.
            glUniform2f(program.shadowSplit, split ? program.shadowSide : 0.0f, shadowEnd);
        });
    }
    // Runs `f` on every program that draws lit meshes, both sides of the shadow's end (on none
    // before the first frame with a world, or when they could not be built).
    template <class F>
    void forLitPrograms(F f) const {
        if (mesh.id == 0) return;
        auto side = [&](const Program& textured, const Program& plain, const Program& model,
                        const Program& plainModel) {
            f(textured);
            f(plain);
            if (modelProgramsLinked && model.id != textured.id) {
                f(model);
                f(plainModel);
            }
        };
        side(mesh, plainMesh, modelMesh, plainModelMesh);
        if (farMesh.id != mesh.id) side(farMesh, farPlainMesh, farModelMesh, farPlainModelMesh);
    }

    void setLighting(glm::vec3 toLight, glm::vec3 colour, glm::vec3 ambient) {
        peopleLight.toLight = toLight;
        peopleLight.colour = colour;
        peopleLight.ambient = ambient;
        forLitPrograms([&](const Program& program) {
            glUseProgram(program.id);
            glUniform3fv(program.toLight, 1, glm::value_ptr(toLight));
            glUniform3fv(program.lightColour, 1, glm::value_ptr(colour));
            glUniform3fv(program.ambient, 1, glm::value_ptr(ambient));
        });
    }
    static constexpr int kSlots = kPrimitiveCount * 2;
    MeshBuffers meshes[kSlots];
    MeshBuffers ring, tube, disc;
    GLuint uiVao = 0, uiBuffer = 0;
    GLuint whiteTexture = 0, discTexture = 0;
    std::unordered_map<TextureId, GLuint> textures;
    TextureId nextTexture = 1;
    detail::TextCache text;
    std::unique_ptr<detail::ModelBatches> models;
    detail::SkinnedFigures skinned;
    // The skinned people's light, kept with the lit programs' by setLighting() and setSunAndFog().
    detail::SkinnedLight peopleLight;
    detail::SunShadowMap sunShadow;
    detail::SkyDome sky;
    // The sun's map, the sky and the glows are made by the first frame that draws them (none of
    // them is in a menu). False when the driver refused the map: blob shadows are drawn instead.
    bool sunShadowReady = false;
    bool sunShadowTried = false, skyTried = false, skyReady = false, glowTried = false;
    bool litFailed = false;
    bool makeSunShadow() {
        if (std::exchange(sunShadowTried, true)) return sunShadowReady;
        std::string error;
        sunShadowReady = sunShadow.create(&error);
        if (!sunShadowReady) {
            log::warning("render: " + error + "; figures get blob shadows");
            return false;
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sunShadow.texture());
        glActiveTexture(GL_TEXTURE0);
        return true;
    }
    bool makeSky() {
        if (std::exchange(skyTried, true)) return skyReady;
        std::string error;
        skyReady = sky.create(&error);
        if (!skyReady) log::error("render: " + error + " (no sky)");
        return skyReady;
    }
    bool makeGlow() {
        if (std::exchange(glowTried, true)) return glow.id != 0;
        std::string error;
        if (linkProgram(glow, detail::kGlowVertexShader, detail::kGlowFragmentShader, &error)) return true;
        log::error("render: " + error + " (no markers or blob shadows)");
        return false;
    }
    bool frameHasModels = false;
    RenderStats stats;

    // Scratch reused every frame so a steady scene allocates nothing.
    std::vector<MeshDraw> figureParts;
    std::vector<Item> items;
    std::vector<Prepared> prepared;  // this frame's meshes, kept for minimaps drawn after it
    std::vector<MeshInstance> slotInstances[kSlots];
    std::vector<Batch> batches;
    struct Seen {
        int slot = -1;
        detail::ShadowBand band = detail::ShadowBand::Near;
    };
    std::vector<Seen> seen;
    std::vector<GlowInstance> glowInstances;
    std::size_t ringCount = 0, pillarCount = 0, shadowCount = 0;
    std::vector<UiVertex> uiVertices;
    std::vector<UiCommand> uiCommands;
    struct CoveringMap {
        std::size_t index;  // in the UI list
        PixelRect rect;
    };
    std::vector<CoveringMap> opaqueMaps;
    DirectionalLight lastLight;  // of the last frame, for minimaps drawn after it
    bool leftHanded = false;

    GLuint glTexture(TextureId id) const {
        if (id == kNoTexture) return whiteTexture;
        auto found = textures.find(id);
        return found == textures.end() ? whiteTexture : found->second;
    }

    void gatherMeshes(const RenderFrame& frame);
    // Uploads the meshes that `viewProjection` can see, in batches, dropping those smaller than
    // a pixel. `pixelsPerUnit` is pixels per metre, at one metre away unless orthographic.
    // `castersOnly` leaves out what casts no shadow, for the sun's view. With a `shadowEnd` (an
    // eye depth) each batch holds one band of it (detail::shadowBand).
    void prepareView(const glm::mat4& viewProjection, float pixelsPerUnit, glm::vec3 eye, bool orthographic,
                     bool castersOnly = false, float shadowEnd = 0.0f);
    void gatherGlows(const RenderFrame& frame);
    // With `depthOnly` the program already in use (the shadow map's) draws every batch.
    void drawBatches(const glm::mat4& viewProjection, bool transparent, bool withFigures,
                     bool depthOnly = false);
    void drawGlows(const glm::mat4& viewProjection);
    void drawUi(const std::vector<UiElement>& elements, const UiCanvas& canvas, glm::ivec2 size,
                const std::vector<MinimapDot>& dots);
    // Draws the world from above into the minimap's picture (detail/minimap_picture.h).
    void drawMinimap(const UiMinimap& map, detail::MinimapPicture& picture);
    // One per minimap of a UI list, in its order, kept from frame to frame.
    std::vector<std::unique_ptr<detail::MinimapPicture>> minimapPictures;
    bool minimapErrorReported = false;
    void appendQuad(GLuint texture, const std::vector<UiFillVertex>& triangles, glm::vec4 colour,
                    glm::vec2 centre = {0, 0}, glm::vec4 box = kSquareBox);

    // A GL error means a bug here, not bad input; say so once instead of every frame.
    bool glErrorReported = false;
    void reportGlErrors() {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR || glErrorReported) return;
        glErrorReported = true;
        log::error("render: OpenGL error " + std::to_string(error) + " while drawing a frame");
    }
};

void Renderer::Impl::gatherMeshes(const RenderFrame& frame) {
    figureParts.clear();
    for (const FigureDraw& figure : frame.figures)
        if (!figure.model) appendFigureDraws(figure, figureParts);

    items.clear();
    items.reserve(frame.meshes.size() + figureParts.size());
    for (const MeshDraw& draw : frame.meshes)
        items.push_back(
            {batchKey(draw.primitive, draw.colour.a < 0.999f, false, glTexture(draw.texture)), &draw});
    for (const MeshDraw& draw : figureParts)
        items.push_back(
            {batchKey(draw.primitive, draw.colour.a < 0.999f, true, glTexture(draw.texture)), &draw});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

    prepared.clear();
    prepared.reserve(items.size());
    for (const Item& item : items) {
        const MeshDraw& draw = *item.draw;
        const glm::mat4& m = draw.model;
        // The unit shapes fit in a box of half-size 0.5 (the capsule is twice as tall).
        const float tall = draw.primitive == Primitive::Capsule ? 2.0f : 1.0f;
        const glm::vec3 axes{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])) * tall,
                             glm::length(glm::vec3(m[2]))};
        prepared.push_back(
            {item.key,
             draw.primitive,
             draw.castsShadow,
             glm::vec4(glm::vec3(m[3]), 0.5f * glm::length(axes)),
             {m, draw.colour, draw.emissive,
              // The shader reads a negative scale as metres per repeat.
              draw.textureMetres > 0.0f ? glm::vec2(-draw.textureMetres, 0.0f) : draw.uvScale}});
    }
    stats.meshInstances = static_cast<int>(prepared.size());
    models->gather(frame);
    stats.meshInstances += models->instanceCount();
}

void Renderer::Impl::prepareView(const glm::mat4& viewProjection, float pixelsPerUnit, glm::vec3 eye,
                                 bool orthographic, bool castersOnly, float shadowEnd) {
    const detail::Frustum frustum(viewProjection);

    // Which mesh of which band each draw takes, or none when it is out of view.
    seen.assign(prepared.size(), Seen{});
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const Prepared& p = prepared[i];
        if (castersOnly && !p.castsShadow) continue;
        const glm::vec3 centre(p.bounds);
        const float radius = p.bounds.w;
        if (!frustum.seesSphere(centre, radius)) continue;
        // Far lane marks and leaves smaller than a pixel cost vertices and show nothing; shapes
        // a few pixels across get the coarse mesh.
        const float pixels = detail::pixelsOfRadius(centre, radius, eye, pixelsPerUnit, orthographic);
        if (pixels < kSmallestPixels) continue;
        const bool far = pixels < kFarDetailPixels;
        seen[i].slot = static_cast<int>(p.primitive) * 2 + (far ? 1 : 0);
        seen[i].band = detail::shadowBand((viewProjection * glm::vec4(centre, 1.0f)).w, radius, shadowEnd);
    }

    batches.clear();
    for (auto& list : slotInstances) list.clear();
    int drawn = 0;
    // Band by band, so that each band's batches stay whole.
    for (const detail::ShadowBand band :
         {detail::ShadowBand::Near, detail::ShadowBand::Far, detail::ShadowBand::Across}) {
        int lastBatch[kSlots];
        std::fill(std::begin(lastBatch), std::end(lastBatch), -1);
        for (std::size_t i = 0; i < prepared.size(); ++i) {
            const Prepared& p = prepared[i];
            const int slot = seen[i].slot;
            if (slot < 0 || seen[i].band != band) continue;
            std::vector<MeshInstance>& list = slotInstances[slot];
            if (lastBatch[slot] < 0 || batches[static_cast<std::size_t>(lastBatch[slot])].key != p.key) {
                Batch batch;
                batch.slot = slot;
                batch.key = p.key;
                batch.texture = static_cast<GLuint>(p.key & 0xffffffffu);
                batch.first = list.size();
                batch.transparent = ((p.key >> 33) & 1u) != 0;
                batch.figure = ((p.key >> 32) & 1u) != 0;
                batch.band = band;
                lastBatch[slot] = static_cast<int>(batches.size());
                batches.push_back(batch);
            }
            ++batches[static_cast<std::size_t>(lastBatch[slot])].count;
            list.push_back(p.instance);
            ++drawn;
        }
    }

    // Blended meshes are drawn without writing depth, so each batch goes from far to near to let
    // nearer glass cover farther glass. Solid ones go from near to far by the far side of their
    // bounds: pixels hidden behind what is already drawn then fail the depth test before they are
    // shaded, and a ground goes after the smaller grounds, lawns and floors lying on it (sorted by
    // their middles, the town's ground and the wider one under it would tie, and the one drawn
    // second shade most of a town view twice).
    // Depth along the view per metre: 1 for eye depth (clip w), the z row's scale without perspective.
    const float depthPerMetre =
        orthographic
            ? glm::length(glm::vec3(viewProjection[0][2], viewProjection[1][2], viewProjection[2][2]))
            : 1.0f;
    for (const Batch& batch : batches) {
        if (batch.count < 2) continue;
        auto first = slotInstances[batch.slot].begin() + static_cast<std::ptrdiff_t>(batch.first);
        if (batch.transparent) {
            auto depth = [&](const MeshInstance& m) {
                const glm::vec4 clip = viewProjection * m.model[3];
                return clip.z / clip.w;
            };
            std::stable_sort(first, first + batch.count, [&](const MeshInstance& a, const MeshInstance& b) {
                return depth(a) > depth(b);
            });
        } else {
            auto farSide = [&](const MeshInstance& m) {
                const glm::vec4 clip = viewProjection * m.model[3];
                const float reach = 0.5f * glm::length(glm::vec3(glm::length(glm::vec3(m.model[0])),
                                                                 glm::length(glm::vec3(m.model[1])),
                                                                 glm::length(glm::vec3(m.model[2]))));
                return (orthographic ? clip.z : clip.w) + reach * depthPerMetre;
            };
            std::sort(first, first + batch.count,
                      [&](const MeshInstance& a, const MeshInstance& b) { return farSide(a) < farSide(b); });
        }
    }

    // One upload per mesh; orphaning the buffer keeps the driver from waiting on last frame.
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::vector<MeshInstance>& list = slotInstances[slot];
        glBindBuffer(GL_ARRAY_BUFFER, meshes[slot].instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(MeshInstance)),
                     list.empty() ? nullptr : list.data(), GL_STREAM_DRAW);
    }
    drawn += models->prepareView(
        viewProjection,
        [&](glm::vec4 bounds) {
            return detail::pixelsOfRadius(glm::vec3(bounds), bounds.w, eye, pixelsPerUnit, orthographic) >=
                   kSmallestPixels;
        },
        shadowEnd);
    stats.drawnInstances = drawn;
}

void Renderer::Impl::gatherGlows(const RenderFrame& frame) {
    glowInstances.clear();
    for (const MarkerDraw& marker : frame.markers) {
        if (marker.kind != MarkerKind::Ring) continue;
        const float wave = std::sin(marker.pulse * 2.0f * glm::pi<float>());
        const float radius = marker.radius * (1.0f + 0.06f * wave);
        glm::vec4 colour = marker.colour;
        colour.a *= 0.8f + 0.2f * wave;
        // Lifted a little so the ground does not flicker through it.
        glowInstances.push_back(
            {trsMatrix(marker.position + glm::vec3(0, 0.03f, 0), {1, 0, 0, 0}, {radius, 1, radius}), colour});
    }
    ringCount = glowInstances.size();
    for (const MarkerDraw& marker : frame.markers) {
        if (marker.kind != MarkerKind::Pillar) continue;
        const float wave = std::sin(marker.pulse * 2.0f * glm::pi<float>());
        glm::vec4 colour = marker.colour;
        colour.a *= 0.85f + 0.15f * wave;
        glowInstances.push_back(
            {trsMatrix(marker.position, {1, 0, 0, 0}, {marker.radius, marker.height, marker.radius}),
             colour});
    }
    pillarCount = glowInstances.size() - ringCount;
    // The sun's shadow map, when drawn, shadows the figures itself.
    const bool sunMap = frame.light.shadows == ShadowMode::SunMap && sunShadowReady;
    for (const FigureDraw& figure : frame.figures) {
        if (!figure.blobShadow || sunMap) continue;
        const glm::vec3 feet(figure.transform[3]);
        const float radius = 0.22f * figure.height;
        glowInstances.push_back({trsMatrix(feet + glm::vec3(0, 0.02f, 0), {1, 0, 0, 0}, {radius, 1, radius}),
                                 {0.0f, 0.0f, 0.0f, 0.45f}});
    }
    shadowCount = glowInstances.size() - ringCount - pillarCount;
    // The three shapes share one upload; each VAO reads its own copy of the slice it needs.
    const std::size_t counts[3] = {ringCount, pillarCount, shadowCount};
    MeshBuffers* meshes[3] = {&ring, &tube, &disc};
    std::size_t offset = 0;
    for (int i = 0; i < 3; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, meshes[i]->instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(counts[i] * sizeof(GlowInstance)),
                     counts[i] ? &glowInstances[offset] : nullptr, GL_STREAM_DRAW);
        offset += counts[i];
    }
}

void Renderer::Impl::drawBatches(const glm::mat4& viewProjection, bool transparent, bool withFigures,
                                 bool depthOnly) {
    if (!depthOnly)
        forLitPrograms([&](const Program& program) {
            glUseProgram(program.id);
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        });
    GLuint usedProgram = 0;
    glActiveTexture(GL_TEXTURE0);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    GLuint bound = 0;
    int boundSlot = -1;
    for (const Batch& batch : batches) {
        if (batch.transparent != transparent || (batch.figure && !withFigures)) continue;
        const MeshBuffers& buffers = meshes[batch.slot];
        if (boundSlot != batch.slot) {
            glBindVertexArray(buffers.vao);
            boundSlot = batch.slot;
        }
        pointInstances(buffers, batch.first);
        if (depthOnly) {
            glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
            ++stats.drawCalls;
            continue;
        }
        if (batch.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            bound = batch.texture;
        }
        const bool plain = batch.texture == whiteTexture;
        auto drawWith = [&](const Program& textured, const Program& untextured) {
            const GLuint program = plain ? untextured.id : textured.id;
            if (program != usedProgram) {
                glUseProgram(program);
                usedProgram = program;
            }
            glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
            ++stats.drawCalls;
            stats.triangles += buffers.indexCount / 3 * batch.count;
        };
        detail::drawInBand(
            batch.band, [&] { drawWith(mesh, plainMesh); }, [&] { drawWith(farMesh, farPlainMesh); });
    }
    if (depthOnly) {
        const ModelBatches::Programs depth{sunShadow.program(), sunShadow.program(), whiteTexture};
        models->draw(transparent, depth, depth, stats);
    } else {
        models->draw(transparent, {modelMesh.id, plainModelMesh.id, whiteTexture},
                     {farModelMesh.id, farPlainModelMesh.id, whiteTexture}, stats);
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void Renderer::Impl::drawGlows(const glm::mat4& viewProjection) {
    if (glowInstances.empty() || !makeGlow()) return;
    glUseProgram(glow.id);
    glUniformMatrix4fv(glow.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    auto draw = [&](MeshBuffers& shape, std::size_t count, int profile) {
        if (count == 0) return;
        glUniform1i(glow.profile, profile);
        glBindVertexArray(shape.vao);
        pointInstances(shape, 0);
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
    };
    // Shadows darken what is under them; markers add light on top.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(disc, shadowCount, kDiscProfile);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(ring, ringCount, kRingProfile);
    draw(tube, pillarCount, kPillarProfile);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::appendQuad(GLuint texture, const std::vector<UiFillVertex>& triangles, glm::vec4 colour,
                                glm::vec2 centre, glm::vec4 box) {
    // Nothing shows of a quad without alpha (a faded-out group): no pixel is shaded for it.
    if (triangles.empty() || colour.a <= 0.0f) return;
    const UiShading shading = texture == whiteTexture ? UiShading::Plain
                              : box == kSquareBox     ? UiShading::Square
                                                      : UiShading::Full;
    if (uiCommands.empty() || uiCommands.back().texture != texture || uiCommands.back().shading != shading ||
        uiCommands.back().minimap) {
        UiCommand command;
        command.texture = texture;
        command.shading = shading;
        command.first = static_cast<GLint>(uiVertices.size());
        uiCommands.push_back(command);
    }
    for (const UiFillVertex& v : triangles)
        uiVertices.push_back({v.position, v.uv, colour, v.position - centre, box});
    uiCommands.back().count += static_cast<GLsizei>(triangles.size());
}

void Renderer::Impl::drawUi(const std::vector<UiElement>& elements, const UiCanvas& canvas, glm::ivec2 size,
                            const std::vector<MinimapDot>& dots) {
    const glm::vec2 viewport(size);
    const float scale = canvasScale(canvas, viewport);
    uiVertices.clear();
    uiCommands.clear();
    std::size_t minimaps = 0;

    // A plain opaque rectangle over the whole view (a loading screen's ground) hides every image and
    // text before it; llvmpipe would shade each of their pixels only to paint over them. Minimaps
    // still go through, so each keeps its own picture.
    const auto hidesAllBelow = [&](const UiElement& element) {
        const UiImage& image = element.image;
        if (element.kind != UiKind::Image || image.texture != kNoTexture || image.colour.a < 1.0f ||
            image.fill != UiFill::None || image.cornerRadius * scale > 0.0f)
            return false;
        const PixelRect rect = resolveRect(image.rect, canvas, viewport);
        return rect.min.x <= 0.0f && rect.min.y <= 0.0f && rect.max.x >= viewport.x &&
               rect.max.y >= viewport.y;
    };
    std::size_t firstShown = elements.size();
    while (firstShown > 0 && !hidesAllBelow(elements[firstShown - 1])) --firstShown;
    if (firstShown > 0) --firstShown;
    // With nothing of the interface under it, that rectangle is a clear of the view in its colour:
    // a fill of the memory instead of a shaded pixel each.
    std::optional<glm::vec4> ground;
    if (!elements.empty() && hidesAllBelow(elements[firstShown]) &&
        std::none_of(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(firstShown),
                     [](const UiElement& e) { return e.kind == UiKind::Minimap; }))
        ground = elements[firstShown++].image.colour;

    // An opaque minimap hides whatever lies wholly inside it before it in the list, such as the
    // panel it sits on: its picture is opaque (drawMinimap keeps its alpha) and covers it whole.
    opaqueMaps.clear();
    for (std::size_t index = firstShown; index < elements.size(); ++index) {
        const UiElement& element = elements[index];
        if (element.kind == UiKind::Minimap && element.minimap.background.a >= 1.0f)
            opaqueMaps.push_back({index, resolveRect(element.minimap.rect, canvas, viewport)});
    }
    const auto underMap = [&](std::size_t index, const PixelRect& drawn) {
        return std::any_of(opaqueMaps.begin(), opaqueMaps.end(), [&](const CoveringMap& map) {
            return map.index > index && glm::all(glm::greaterThanEqual(drawn.min, map.rect.min)) &&
                   glm::all(glm::lessThanEqual(drawn.max, map.rect.max));
        });
    };

    for (std::size_t index = 0; index < elements.size(); ++index) {
        const UiElement& element = elements[index];
        if (index < firstShown && element.kind != UiKind::Minimap) continue;
        if (element.kind == UiKind::Image) {
            const UiImage* image = &element.image;
            const PixelRect rect = resolveRect(image->rect, canvas, viewport);
            const glm::vec2 half(rect.width() * 0.5f, rect.height() * 0.5f);
            const float radius = std::clamp(image->cornerRadius * scale, 0.0f, std::min(half.x, half.y));
            const float spread = image->shadow * scale;
            const glm::vec2 drop(0.0f, spread * 0.35f);
            const PixelRect around{rect.min - spread + drop, rect.max + spread + drop};
            if (underMap(index, image->shadow > 0.0f ? around : rect)) continue;
            if (image->shadow > 0.0f && image->colour.a > 0.0f) {
                // The panel's shadow: the same rounded shape a little lower, its edge blurred as
                // wide as the shadow, under the panel.
                appendQuad(whiteTexture, fillTriangles(around, {0, 0, 1, 1}, UiFill::None, 1.0f, false),
                           {0.0f, 0.0f, 0.0f, 0.4f * image->colour.a}, rect.centre() + drop,
                           {half, radius + spread * 0.25f, spread});
            }
            appendQuad(glTexture(image->texture),
                       fillTriangles(rect, image->uv, image->fill, image->fillAmount, image->fillReversed),
                       image->colour, rect.centre(),
                       radius > 0.0f ? glm::vec4(half, radius, 1.0f) : kSquareBox);
        } else if (element.kind == UiKind::Text) {
            const UiText* label = &element.text;
            const PixelRect rect = resolveRect(label->rect, canvas, viewport);
            const int pixelSize = static_cast<int>(std::lround(label->size * scale));
            const int wrapWidth = label->wrap ? std::max(1, static_cast<int>(rect.width())) : 0;
            const detail::TextTexture& t =
                text.get(label->text, pixelSize, label->bold, wrapWidth, label->align);
            if (!t.texture) continue;
            const glm::vec2 extent(static_cast<float>(t.width), static_cast<float>(t.height));
            glm::vec2 at = rect.min;
            if (label->align == UiTextAlign::Center) at.x = rect.centre().x - extent.x * 0.5f;
            if (label->align == UiTextAlign::Right) at.x = rect.max.x - extent.x;
            if (label->verticalAlign == UiTextVAlign::Middle) at.y = rect.centre().y - extent.y * 0.5f;
            if (label->verticalAlign == UiTextVAlign::Bottom) at.y = rect.max.y - extent.y;
            // Whole pixels keep the glyphs as sharp as they were rendered.
            at = glm::floor(at + 0.5f);
            const PixelRect quad{at, at + extent};
            if (underMap(index, quad)) continue;
            appendQuad(t.texture, fillTriangles(quad, {0, 0, 1, 1}, UiFill::None, 1.0f, false),
                       label->colour);
        } else if (element.kind == UiKind::Minimap) {
            const UiMinimap* map = &element.minimap;
            const PixelRect rect = resolveRect(map->rect, canvas, viewport);
            if (minimaps == minimapPictures.size())
                minimapPictures.push_back(std::make_unique<detail::MinimapPicture>());
            detail::MinimapPicture& picture = *minimapPictures[minimaps++];
            if (picture.update(*map, rect, leftHanded)) {
                UiCommand command;
                command.minimap = map;
                command.picture = &picture;
                uiCommands.push_back(command);
            }
            // The picture turned and moved to show the map as it is now.
            const std::array<glm::vec2, 4> uv = picture.cornerUvs(*map, rect, leftHanded);
            const UiFillVertex corners[4] = {{rect.min, uv[0]},
                                             {{rect.max.x, rect.min.y}, uv[1]},
                                             {rect.max, uv[2]},
                                             {{rect.min.x, rect.max.y}, uv[3]}};
            appendQuad(picture.texture(),
                       {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]},
                       glm::vec4(1.0f));
            const glm::mat4 viewProjection = minimapViewProjection(*map, rect, leftHanded);
            for (const MinimapDot& dot : dots) {
                if (!map->showDots) break;
                const glm::vec4 clip = viewProjection * glm::vec4(dot.position, 1.0f);
                glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
                const float radius = dot.size * scale * 0.5f;
                const glm::vec2 margin =
                    glm::vec2(radius) /
                    glm::max(glm::vec2(rect.width(), rect.height()) * 0.5f, glm::vec2(1.0f));
                const bool inside = std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f;
                if (!inside && !dot.pinToEdge) continue;
                if (dot.pinToEdge) ndc = glm::clamp(ndc, -1.0f + margin, 1.0f - margin);
                const glm::vec2 centre{rect.min.x + (ndc.x + 1.0f) * 0.5f * rect.width(),
                                       rect.min.y + (1.0f - ndc.y) * 0.5f * rect.height()};
                const PixelRect quad{centre - radius, centre + radius};
                appendQuad(discTexture, fillTriangles(quad, {0, 0, 1, 1}, UiFill::None, 1.0f, false),
                           dot.colour);
            }
        }
    }
    if (ground) {
        glClearColor(ground->r, ground->g, ground->b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (uiCommands.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                 uiVertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    bool uiState = false;
    GLuint programInUse = 0;
    for (const UiCommand& command : uiCommands) {
        if (command.minimap) {
            drawMinimap(*command.minimap, *command.picture);
            uiState = false;
            continue;
        }
        if (!uiState) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(uiVao);
            uiState = true;
            programInUse = 0;
        }
        const Program& program = uiProgram(command.shading);
        if (program.id != programInUse) {
            glUseProgram(program.id);
            glUniform2f(program.viewport, viewport.x, viewport.y);
            programInUse = program.id;
        }
        glBindTexture(GL_TEXTURE_2D, command.texture);
        glDrawArrays(GL_TRIANGLES, command.first, command.count);
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void Renderer::Impl::drawMinimap(const UiMinimap& map, detail::MinimapPicture& picture) {
    if (!picture.begin()) {
        if (!minimapErrorReported) log::error("render: the minimap's picture cannot be drawn into");
        minimapErrorReported = true;
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(leftHanded ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    // The picture keeps the background's alpha where blended shapes (glass, water) lie, so an
    // opaque map stays opaque over what it hides.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    // Seen from above the sun's slant would only darken walls nobody sees; light the map flat.
    useLitPrograms(false, frameHasModels);
    setLighting({0.0f, 1.0f, 0.0f}, lastLight.colour * 0.6f, lastLight.ambient + 0.25f);
    setSunAndFog(glm::mat4(1.0f), 0.0f, SkyLook{});
    const glm::mat4& viewProjection = picture.viewProjection();
    const int mainViewInstances = stats.drawnInstances;
    prepareView(viewProjection, picture.pixelsPerMetre(), picture.centre(), true);
    stats.drawnInstances = mainViewInstances;
    drawBatches(viewProjection, false, map.showFigures);
    peopleLight.shadowed = false;
    if (map.showFigures) skinned.draw(viewProjection, picture.pixelsAcross(), peopleLight, stats);
    drawBatches(viewProjection, true, map.showFigures);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    picture.end();
}

Renderer::Renderer() = default;
Renderer::~Renderer() {
    if (!impl_) return;
    Impl& r = *impl_;
    r.models.reset();
    r.minimapPictures.clear();
    for (MeshBuffers& m : r.meshes) destroyMeshBuffers(m);
    destroyMeshBuffers(r.ring);
    destroyMeshBuffers(r.tube);
    destroyMeshBuffers(r.disc);
    glDeleteBuffers(1, &r.uiBuffer);
    glDeleteVertexArrays(1, &r.uiVao);
    for (auto& [id, texture] : r.textures) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &r.whiteTexture);
    glDeleteTextures(1, &r.discTexture);
    for (const Impl::LitSet& set : r.litSets) {
        if (!set.linked) continue;
        if (set.modelMesh.id != set.mesh.id) {
            glDeleteProgram(set.modelMesh.id);
            glDeleteProgram(set.plainModelMesh.id);
        }
        glDeleteProgram(set.mesh.id);
        glDeleteProgram(set.plainMesh.id);
    }
    glDeleteProgram(r.glow.id);
    glDeleteProgram(r.ui.id);
    glDeleteProgram(r.uiPlain.id);
    glDeleteProgram(r.uiSquare.id);
}

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options, std::string* error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        if (error) *error = "no current OpenGL context";
        return nullptr;
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        if (error) *error = std::string("OpenGL 3.3 is needed, the context offers ") + version;
        return nullptr;
    }

    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->impl_ = std::make_unique<Impl>(options);
    Impl& r = *renderer->impl_;
    // Only the interface's program is built here: the world's are built by the first frame that
    // draws a world, so a menu comes up without waiting for them.
    if (!linkProgram(r.ui, detail::kUiVertexShader, detail::kUiFragmentShader, error)) return nullptr;
    for (int p = 0; p < kPrimitiveCount; ++p) {
        const auto primitive = static_cast<Primitive>(p);
        r.meshes[p * 2] =
            makeMeshBuffers(detail::makePrimitiveMesh(primitive, detail::MeshDetail::Near), false);
        r.meshes[p * 2 + 1] =
            makeMeshBuffers(detail::makePrimitiveMesh(primitive, detail::MeshDetail::Far), false);
    }
    Renderer* self = renderer.get();
    r.models = std::make_unique<detail::ModelBatches>(detail::ModelBatches::Textures{
        [self](const Bitmap& image, const TextureOptions& options, std::span<const Bitmap> levels) {
            return self->createTexture(image, options, levels);
        },
        [&r](TextureId id) { return r.glTexture(id); }});
    r.ring = makeMeshBuffers(detail::makeRingMesh(0.78f), true);
    r.tube = makeMeshBuffers(detail::makeTubeMesh(), true);
    r.disc = makeMeshBuffers(detail::makeDiscMesh(), true);

    glGenVertexArrays(1, &r.uiVao);
    glBindVertexArray(r.uiVao);
    glGenBuffers(1, &r.uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, r.uiBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          byteOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), byteOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), byteOffset(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), byteOffset(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), byteOffset(offsetof(UiVertex, box)));
    glBindVertexArray(0);

    // The built-in textures are made through createTexture and then taken out of the id table.
    const TextureId white = renderer->createTexture(makeSolidBitmap(1, 1, glm::vec4(1.0f)), {false, false});
    const TextureId disc = renderer->createTexture(makeDiscBitmap(64), {false, true});
    r.whiteTexture = r.textures[white];
    r.discTexture = r.textures[disc];
    r.textures.erase(white);
    r.textures.erase(disc);

    // Meshes without colours of their own read the generic value of that attribute.
    glVertexAttrib4f(detail::kVertexColourLocation, 1.0f, 1.0f, 1.0f, 1.0f);
    glUseProgram(r.ui.id);
    glUniform1i(r.ui.texture, 0);
    glUseProgram(0);
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(glError) + " while setting up the renderer";
        return nullptr;
    }
    return renderer;
}

TextureId Renderer::createTexture(const Bitmap& image, const TextureOptions& options,
                                  std::span<const Bitmap> smallerLevels) {
    if (image.empty()) return kNoTexture;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (options.smooth) {
        // A picture made at run time gets its levels here, on the CPU: glGenerateMipmap would
        // make a software driver compile a whole pipeline on its first call.
        std::vector<Bitmap> built;
        if (smallerLevels.empty()) {
            for (const Bitmap* above = &image; above->width > 1 || above->height > 1; above = &built.back())
                built.push_back(halvedBitmap(*above));
            smallerLevels = built;
        }
        int level = 0;
        for (const Bitmap& smaller : smallerLevels)
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, smaller.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    const TextureId id = impl_->nextTexture++;
    impl_->textures[id] = texture;
    return id;
}

TextureId Renderer::loadTexture(const std::string& pngPath, const TextureOptions& options) {
    BitmapResult loaded = loadPng(pngPath);
    if (!loaded.image) {
        log::warning("texture not loaded: " + loaded.error);
        return kNoTexture;
    }
    std::vector<Bitmap> levels;
    const std::string stackPath = mipStackPath(pngPath);
    std::error_code missing;
    if (options.smooth && std::filesystem::exists(stackPath, missing)) {
        BitmapResult stack = loadPng(stackPath);
        std::string error = stack.error;
        if (stack.image) {
            levels = unstackMipLevels(*loaded.image, *stack.image, &error);
            error = stackPath + ": " + error;
        }
        if (levels.empty()) log::warning("texture's mip levels not used (built instead): " + error);
    }
    return createTexture(*loaded.image, options, levels);
}

void Renderer::destroyTexture(TextureId id) {
    auto found = impl_->textures.find(id);
    if (found == impl_->textures.end()) return;
    glDeleteTextures(1, &found->second);
    impl_->textures.erase(found);
}

void Renderer::targetDefaultFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::render(const RenderFrame& frame, glm::ivec2 size) {
    Impl& r = *impl_;
    r.stats = {};
    if (size.x <= 0 || size.y <= 0) return;
    r.lastLight = frame.light;
    r.leftHanded = frame.leftHandedWorld;

    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(frame.leftHandedWorld ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    const glm::vec4 clear = frame.camera.clearColour;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    r.frameHasModels = !frame.models.empty();
    // A frame of interface only (the menus) needs neither the lit programs nor the sun's map.
    const bool world = !frame.meshes.empty() || r.frameHasModels || !frame.figures.empty();
    bool sunShadow = world && frame.light.shadows == ShadowMode::SunMap && r.makeSunShadow();
    if (world && !r.useLitPrograms(sunShadow, r.frameHasModels)) r.sunShadowReady = sunShadow = false;
    if (world) r.linkUiVariants();
    r.gatherMeshes(frame);
    r.gatherGlows(frame);
    r.skinned.prepare(frame, [&r](TextureId id) { return r.glTexture(id); });
    r.stats.meshInstances += static_cast<int>(r.skinned.posedCount());

    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    glm::mat4 view = frame.camera.viewMatrix();
    if (frame.leftHandedWorld && !frame.camera.useViewMatrix) view = kMirrorZ * view;
    const glm::mat4 viewProjection = frame.camera.projectionMatrix(aspect) * view;
    const glm::vec3 eye(glm::inverse(view)[3]);

    // The sun's view first: its own batches of what casts into the camera's view.
    glm::mat4 sunViewProjection(1.0f);
    float metresPerTexel = 0.0f;
    if (sunShadow) {
        const detail::SunShadowFit fit =
            detail::fitSunShadow(viewProjection, frame.camera.nearPlane, frame.camera.farPlane,
                                 frame.light.direction, frame.light.shadowDistance);
        sunViewProjection = fit.viewProjection;
        metresPerTexel = fit.metresAcross / detail::kSunShadowSize;
        r.prepareView(sunViewProjection, 1.0f / std::max(metresPerTexel, 1e-4f), eye, true, true);
        r.stats.shadowCasters = r.stats.drawnInstances;
        r.sunShadow.begin(sunViewProjection);
        r.drawBatches(sunViewProjection, false, true, true);
        r.skinned.drawDepth(sunViewProjection, static_cast<float>(detail::kSunShadowSize));
        r.sunShadow.end();
        glFrontFace(frame.leftHandedWorld ? GL_CW : GL_CCW);
    }

    const float pixelsPerUnit =
        static_cast<float>(size.y) * 0.5f / std::tan(glm::radians(frame.camera.verticalFovDegrees) * 0.5f);
    const float shadowEnd = sunShadow ? std::max(frame.light.shadowDistance, 0.01f) : 0.0f;
    r.prepareView(viewProjection, pixelsPerUnit, eye, false, false, shadowEnd);
    const glm::vec3 toLight = -glm::normalize(frame.light.direction);
    r.setLighting(toLight, frame.light.colour, frame.light.ambient);
    r.setSunAndFog(sunViewProjection, metresPerTexel, frame.sky, sunShadow ? shadowEnd : 1e30f);

    // Solid world, the sky where it left the view open, then shadows and glows over it, then
    // blended meshes, then the UI.
    r.drawBatches(viewProjection, false, true);
    r.peopleLight.shadowed = sunShadow;
    r.skinned.draw(viewProjection, static_cast<float>(size.y), r.peopleLight, r.stats);
    if (frame.sky.enabled && r.makeSky()) r.sky.draw(frame.sky, viewProjection, eye, toLight);
    r.drawGlows(viewProjection);
    r.drawBatches(viewProjection, true, true);
    r.drawUi(frame.ui, frame.canvas, size, frame.minimapDots);
    r.text.endFrame();
    r.reportGlErrors();
    r.stats.textTextures = r.text.size();
    glBindVertexArray(0);
}

void Renderer::renderUi(const std::vector<UiElement>& ui, const UiCanvas& canvas, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    glViewport(0, 0, size.x, size.y);
    impl_->drawUi(ui, canvas, size, {});
    impl_->reportGlErrors();
    impl_->stats.textTextures = impl_->text.size();
    glBindVertexArray(0);
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

}  // namespace fd
