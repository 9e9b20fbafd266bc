/*
 * Turns a frame's placed models into a small number of instanced draw calls. gather() uploads a
 * model on first sight and records a bounding sphere for its draw; prepareView() culls by those
 * spheres, lists an item for each part to draw, sorts the items by a packed key and lays runs of
 * equal keys out as groups over one shared instance buffer; draw() walks the groups. Call gather()
 * first, then prepareView() and its draw() calls view by view, because the next prepareView()
 * replaces both groups and buffer. The placed records point at the frame's draws and models, which
 * must stay alive until the last view is prepared.
 */
#include "platform/render/detail/model_batches.h"

#include <algorithm>

#include "platform/assets/model_data.h"
#include "platform/core/log.h"
#include "platform/render/detail/frustum.h"

namespace fd::detail {
namespace {

// Normals and texture coordinates are read by the position's index, so both arrays must be at
// least as long as the positions.
MeshData meshDataOf(const ModelPrimitive& primitive) {
    MeshData data;
    data.vertices.resize(primitive.positions.size());
    for (std::size_t v = 0; v < primitive.positions.size(); ++v)
        data.vertices[v] = {primitive.positions[v], primitive.normals[v], primitive.uvs[v]};
    data.indices = primitive.indices;
    return data;
}

// Whether a part can join its model's merged part: solid, one-sided, coloured by its material alone.
bool mergeable(const ModelData& model, const ModelPrimitive& primitive) {
    // A part without a material is drawn white, which a vertex colour can carry as well.
    if (primitive.material < 0) return true;
    const ModelMaterial& m = model.materials[static_cast<std::size_t>(primitive.material)];
    // The alpha limit matches the one in prepareView(), so nothing that belongs to the blended
    // pass ends up in the merged part.
    return m.texture < 0 && !m.blended && !m.doubleSided && m.baseColour.a >= 0.999f;
}

// Every mergeable part of the model placed in model space, its material's colour on each vertex.
MeshData mergedMeshOf(const ModelData& model, std::vector<glm::vec4>& colours) {
    MeshData data;
    for (const MeshPlacement& placement : model.placements) {
        // Far detail meshes are left out here just as in gather() and prepareView(); merged in,
        // they would be drawn on top of the full detail.
        if (model.meshes[static_cast<std::size_t>(placement.mesh)].farDetail()) continue;
        const glm::mat4& m = placement.transform;
        // The inverse transpose keeps normals perpendicular to their surfaces when the placement
        // scales its axes unevenly.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
        // A negative determinant means the placement mirrors the mesh, which turns its winding
        // round. With a scale of (-1, 1, 1) the triangle 0, 1, 2 is therefore written as 0, 2, 1,
        // or culling would remove its outside.
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        for (const ModelPrimitive& primitive :
             model.meshes[static_cast<std::size_t>(placement.mesh)].primitives) {
            if (!mergeable(model, primitive)) continue;
            const glm::vec4 colour =
                primitive.material >= 0
                    ? model.materials[static_cast<std::size_t>(primitive.material)].baseColour
                    : glm::vec4(1.0f);
            // A primitive's indices count from its own first vertex, so they are moved past the
            // vertices already merged: after 24 of them, index 3 becomes 27.
            const auto base = static_cast<std::uint32_t>(data.vertices.size());
            for (std::size_t v = 0; v < primitive.positions.size(); ++v) {
                // A normal of no length is kept as it is, since normalizing it would divide by
                // zero.
                const glm::vec3 n = normals * primitive.normals[v];
                data.vertices.push_back({glm::vec3(m * glm::vec4(primitive.positions[v], 1.0f)),
                                         glm::length(n) > 1e-12f ? glm::normalize(n) : n, primitive.uvs[v]});
                // Pushed once per vertex, so that the colours stay parallel to the vertices and
                // can be uploaded as an attribute of their own.
                colours.push_back(colour);
            }
            // Indices left over after the last whole triangle are dropped: seven indices give two
            // triangles.
            for (std::size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
                data.indices.push_back(base + primitive.indices[t]);
                data.indices.push_back(base + primitive.indices[t + (mirrored ? 2 : 1)]);
                data.indices.push_back(base + primitive.indices[t + (mirrored ? 1 : 2)]);
            }
        }
    }
    return data;
}

// Sort key: solid before blended, then the band of the sun's shadow, then the part (one vertex
// buffer each), then the texture.
std::uint64_t keyOf(bool transparent, ShadowBand band, int part, GLuint texture) {
    // Bit 63 is transparency, bits 60 to 62 the band, bits 32 to 59 the part and the low 32 bits
    // the texture. Solid, band 1, part 5 and texture 9 give 0x1000000500000009. prepareView()
    // takes the fields apart again with masks, so a band must stay below 4 and a part index below
    // 2^28; change both places together.
    return (static_cast<std::uint64_t>(transparent) << 63) | (static_cast<std::uint64_t>(band) << 60) |
           (static_cast<std::uint64_t>(part) << 32) | texture;
}

}  // namespace

ModelBatches::~ModelBatches() {
    for (Part& part : parts_) {
        part.buffers.instances = 0;  // shared, deleted below
        destroyMeshBuffers(part.buffers);
        // glDeleteBuffers ignores 0, which is what a part that is not merged has here, and what
        // instanceBuffer_ still is if no model was ever uploaded.
        glDeleteBuffers(1, &part.colourBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

// The returned reference stays good while later models are added, because an unordered_map does
// not move its elements when it grows; gather() relies on that when it keeps pointers to them. The
// serial is the whole identity: a model changed under the same serial keeps its first upload.
const ModelBatches::Uploaded& ModelBatches::upload(const ModelData& model) {
    if (auto found = uploaded_.find(model.serial); found != uploaded_.end()) return found->second;
    // Made before any part is, since the parts below copy its name.
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    Uploaded& up = uploaded_[model.serial];
    for (const ModelTexture& texture : model.textures) {
        BitmapResult decoded = decodePng(texture.png);
        if (!decoded.image) {
            log::warning("render: " + model.source + ": texture \"" + texture.name + "\" not decoded (" +
                         decoded.error + "), drawn plain");
            // The placeholder keeps this list parallel to the model's textures, so a material's
            // texture index still finds the right entry. The model counts as uploaded, so decoding
            // is not tried again.
            up.textures.push_back(kNoTexture);
            continue;
        }
        // The levels made with the model; a file without them gets them built at upload.
        std::vector<Bitmap> levels;
        // Failing to decode or to unstack leaves the levels empty, which costs a warning but not
        // the texture: it is still created from the decoded image.
        if (texture.smooth && !texture.mipStackPng.empty()) {
            BitmapResult stack = decodePng(texture.mipStackPng);
            std::string error = stack.error;
            if (stack.image) levels = unstackMipLevels(*decoded.image, *stack.image, &error);
            if (levels.empty())
                log::warning("render: " + model.source + ": texture \"" + texture.name +
                             "\" mip levels not used (" + error + "), built instead");
        }
        up.textures.push_back(
            textures_.create(*decoded.image, TextureOptions{texture.repeat, texture.smooth}, levels));
    }
    // The merged part: one draw for every plain part of the model, however many there are.
    std::vector<glm::vec4> colours;
    const MeshData merged = mergedMeshOf(model, colours);
    // Without anything to merge, the merged index stays -1 and prepareView() lists the parts one
    // by one.
    if (!merged.indices.empty()) {
        Part part;
        part.buffers = makeMeshBuffers(merged, false);
        // The mesh's own instance buffer gives way to the shared one, which prepareView() fills.
        glDeleteBuffers(1, &part.buffers.instances);
        part.buffers.instances = instanceBuffer_;
        // The colour attribute is recorded in whichever vertex array is bound, so the part's own
        // must be bound first. It is unbound afterwards so that later attribute calls cannot
        // change it.
        glBindVertexArray(part.buffers.vao);
        glGenBuffers(1, &part.colourBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, part.colourBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colours.size() * sizeof(glm::vec4)),
                     colours.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kVertexColourLocation);
        glVertexAttribPointer(kVertexColourLocation, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), byteOffset(0));
        glBindVertexArray(0);
        up.merged = static_cast<int>(parts_.size());
        // The part keeps its defaults of no material and one-sided, which is right because
        // mergeable() lets no double-sided part in.
        parts_.push_back(part);
    }
    for (const ModelMesh& mesh : model.meshes) {
        // Far detail meshes get an entry too, so that a placement's mesh number can index this
        // list directly.
        std::vector<int>& indices = up.parts.emplace_back();
        for (const ModelPrimitive& primitive : mesh.primitives) {
            Part part;
            part.buffers = makeMeshBuffers(meshDataOf(primitive), false);
            // Every part reads its instances from the one buffer the frame fills.
            glDeleteBuffers(1, &part.buffers.instances);
            part.buffers.instances = instanceBuffer_;
            part.material = primitive.material;
            // A mergeable part is still uploaded by itself: a draw with recolours cannot use the
            // colours fixed in the merged vertices.
            part.merged = up.merged >= 0 && mergeable(model, primitive);
            if (primitive.material >= 0) {
                const ModelMaterial& material = model.materials[static_cast<std::size_t>(primitive.material)];
                part.doubleSided = material.doubleSided;
                part.blended = material.blended;
            }
            indices.push_back(static_cast<int>(parts_.size()));
            parts_.push_back(part);
        }
    }
    return up;
}

void ModelBatches::gather(const RenderFrame& frame) {
    placed_.clear();
    placedParts_ = 0;
    for (const ModelDraw& draw : frame.models) {
        if (!draw.model) continue;
        const ModelData& model = *draw.model;
        const Uploaded& up = upload(model);
        const glm::mat4& m = draw.transform;
        // The sphere is centred on the middle of the model's box. Its radius is half the box's
        // diagonal times the largest axis scale, so that it still encloses the model when the axes
        // are scaled unevenly. A box of 2 by 3 by 6 has a diagonal of 7; with scales of 1, 2 and 1
        // the radius is 3.5 * 2 = 7.
        const glm::vec3 centre = glm::vec3(m * glm::vec4((model.boundsMin + model.boundsMax) * 0.5f, 1.0f));
        const float scale = std::max(
            {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        const float radius = 0.5f * glm::length(model.boundsMax - model.boundsMin) * scale;
        placed_.push_back({&draw, &model, &up, glm::vec4(centre, radius)});
        // Counts primitives before culling and as if nothing were merged, so the total can be well
        // above what prepareView() returns.
        for (const MeshPlacement& placement : model.placements)
            if (!model.meshes[static_cast<std::size_t>(placement.mesh)].farDetail())
                placedParts_ += static_cast<int>(
                    model.meshes[static_cast<std::size_t>(placement.mesh)].primitives.size());
    }
}

int ModelBatches::prepareView(const glm::mat4& viewProjection,
                              const std::function<bool(glm::vec4)>& bigEnough, float shadowEnd) {
    const Frustum frustum(viewProjection);
    items_.clear();
    for (const Placed& p : placed_) {
        // The tests are for the model as a whole: its parts are kept or dropped together, and they
        // share one depth and one shadow band.
        if (!frustum.seesSphere(glm::vec3(p.bounds), p.bounds.w) || !bigEnough(p.bounds)) continue;
        const ModelDraw& draw = *p.draw;
        const glm::vec4 clip = viewProjection * glm::vec4(glm::vec3(p.bounds), 1.0f);
        const float depth = clip.w != 0.0f ? clip.z / clip.w : 0.0f;
        const ShadowBand band = shadowBand(clip.w, p.bounds.w, shadowEnd);
        // Without recolours the plain parts go as the one merged part, which identical models share.
        const bool merge = draw.colourCount == 0 && p.uploaded->merged >= 0;
        // The merged vertices are already placed in the model and coloured, so the instance needs
        // just the draw's transform and white.
        if (merge)
            items_.push_back(
                {keyOf(false, band, p.uploaded->merged, textures_.glName(kNoTexture)), depth,
                 MeshInstance{draw.transform, glm::vec4(1.0f), glm::vec3(0.0f), glm::vec2(1.0f)}});
        for (const MeshPlacement& placement : p.model->placements) {
            // A model stands still at its one size: the full detail only.
            if (p.model->meshes[static_cast<std::size_t>(placement.mesh)].farDetail()) continue;
            const glm::mat4 transform = draw.transform * placement.transform;
            const std::vector<int>& parts = p.uploaded->parts[static_cast<std::size_t>(placement.mesh)];
            for (int index : parts) {
                const Part& part = parts_[static_cast<std::size_t>(index)];
                // Already in the merged item above; listing it again would draw it twice.
                if (merge && part.merged) continue;
                glm::vec4 colour(1.0f);
                TextureId texture = kNoTexture;
                if (part.material >= 0) {
                    const ModelMaterial& material =
                        p.model->materials[static_cast<std::size_t>(part.material)];
                    colour = material.baseColour;
                    if (material.texture >= 0)
                        texture = p.uploaded->textures[static_cast<std::size_t>(material.texture)];
                    // Later recolours win over earlier ones for the same material. A recolour
                    // without a texture leaves the one chosen so far, so red with a picture
                    // followed by plain blue gives blue with that picture.
                    for (int c = 0; c < draw.colourCount; ++c) {
                        const MaterialColour& recolour = draw.colours[static_cast<std::size_t>(c)];
                        if (recolour.material != part.material) continue;
                        colour = recolour.colour;
                        if (recolour.texture != kNoTexture) texture = recolour.texture;
                    }
                }
                // A recolour's alpha counts too, so it can move a part with a solid material into
                // the blended pass.
                const bool transparent = part.blended || colour.a < 0.999f;
                // Negated depths make the ascending sort put the farther first: 0.9 and 0.5 become
                // -0.9 and -0.5. The index put in the key is the part's place in parts_.
                items_.push_back({keyOf(transparent, band, index, textures_.glName(texture)),
                                  transparent ? -depth : depth,
                                  MeshInstance{transform, colour, glm::vec3(0.0f), glm::vec2(1.0f)}});
            }
        }
    }
    // Depth decides only between items of equal key, which become the instances of one group.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });

    groups_.clear();
    instances_.clear();
    for (const Item& item : items_) {
        // Equal keys are neighbours after the sort, so a changed key starts a group. Keys A, A, B
        // give one group with first 0 and count 2, then one with first 2 and count 1.
        if (groups_.empty() || groups_.back().key != item.key) {
            Group group;
            group.key = item.key;
            group.band = static_cast<ShadowBand>((item.key >> 60) & 3u);
            group.part = static_cast<int>((item.key >> 32) & 0x0fffffffu);
            group.texture = static_cast<GLuint>(item.key & 0xffffffffu);
            group.transparent = (item.key >> 63) != 0;
            group.doubleSided = parts_[static_cast<std::size_t>(group.part)].doubleSided;
            group.first = instances_.size();
            groups_.push_back(group);
        }
        ++groups_.back().count;
        instances_.push_back(item.instance);
    }
    if (instanceBuffer_) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Specifying the whole store anew lets the driver hand out fresh memory instead of waiting
        // for draws that still read the previous view's instances.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                     instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
    }
    return static_cast<int>(instances_.size());
}

void ModelBatches::draw(bool transparent, const Programs& programs, const Programs& beyondShadow,
                        RenderStats& stats) const {
    GLuint used = 0;
    GLuint bound = 0;
    // Assumes that face culling is enabled on entry; the end of this method restores that for the
    // next call.
    bool culling = true;
    for (const Group& group : groups_) {
        if (group.transparent != transparent) continue;
        const Part& part = parts_[static_cast<std::size_t>(group.part)];
        glBindVertexArray(part.buffers.vao);
        // The group's offset is applied here because glDrawElementsInstanced has no parameter for
        // a first instance.
        pointInstances(part.buffers, group.first);
        if (group.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, group.texture);
            bound = group.texture;
        }
        // Equal means the current state is the wrong one: a double-sided part with culling on, or
        // a one-sided part with it off.
        if (group.doubleSided == culling) {
            culling = !group.doubleSided;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        auto drawWith = [&](const Programs& set) {
            // Compared by GL name, so parts whose texture is plain white go to the program that
            // reads none.
            const GLuint program = group.texture == set.white ? set.plain : set.textured;
            if (program != used) {
                glUseProgram(program);
                used = program;
            }
            glDrawElementsInstanced(GL_TRIANGLES, part.buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                    group.count);
            ++stats.drawCalls;
            // A mesh of 36 indices drawn 10 times adds 12 * 10 = 120 triangles.
            stats.triangles += part.buffers.indexCount / 3 * group.count;
        };
        drawInBand(
            group.band, [&] { drawWith(programs); }, [&] { drawWith(beyondShadow); });
    }
    if (!culling) glEnable(GL_CULL_FACE);
}

}  // namespace fd::detail
