/*
 * Turns the bytes of a binary glTF file into a ModelData in the scene's mirrored space, or into
 * one error message. loadModel() checks the size, reads the file and hands it to parseModel(),
 * which lets the glTF library parse it, with pictures kept encoded, and then runs a Reader over
 * the result. The Reader copies lists in file order, so the file's index numbers stay valid in the
 * output, and it checks references and lengths before using them. The first failure stops the read
 * and the half-filled model is dropped. modelFileProblem() is the cheap alternative that looks at
 * the size and header alone.
 */
#include "platform/assets/model_loader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>

#include <glm/gtx/matrix_decompose.hpp>

#include "platform/assets/detail/tiny_gltf.h"

namespace fd {
namespace {

namespace tg = tinygltf;

// Starts at 1 because 0 is what a ModelData holds before it gets a serial. Atomic, so models
// parsed on several threads at once still get different numbers.
std::atomic<std::uint64_t> gNextSerial{1};

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Pictures are kept as the file holds them; only PNG is accepted, which is what the renderer decodes.
// The reader hands over a picture stored in a buffer view without checking that the view lies
// inside its buffer; the model being read tells.
bool insideABuffer(const tg::Model& model, const unsigned char* bytes, int size) {
    // Compared as integers, since ordering pointers into different arrays is not defined by the
    // language.
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    for (const tg::Buffer& b : model.buffers) {
        const auto begin = reinterpret_cast<std::uintptr_t>(b.data.data());
        // Written as subtractions so that no sum can overflow. In a buffer of 100 bytes, a picture
        // of 20 bytes at offset 90 fails, as only 10 bytes are left.
        if (at >= begin && at - begin <= b.data.size() &&
            static_cast<std::size_t>(size) <= b.data.size() - (at - begin))
            return true;
    }
    return false;
}

// `model` is the model being read, whose buffers are in place by the time pictures are.
bool keepEncoded(tg::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void* model) {
    // Only a picture stored in a buffer view has to lie inside a buffer. A negative size skips
    // this test, where it would be cast to a huge unsigned number, and is refused by the next one.
    if (size >= 0 && image->bufferView >= 0 &&
        !insideABuffer(*static_cast<const tg::Model*>(model), bytes, size)) {
        if (err) *err += "picture " + std::to_string(index) + " lies outside its buffer\n";
        return false;
    }
    // The length is tested first so that the comparison never reads past a picture shorter than
    // the signature.
    if (size < 8 || std::memcmp(bytes, kPngSignature, 8) != 0) {
        if (err) *err += "picture " + std::to_string(index) + " is not a PNG\n";
        return false;
    }
    image->image.assign(bytes, bytes + size);
    // Marks the bytes as an encoded picture, not decoded pixels.
    image->as_is = true;
    return true;
}

// The mirror from glTF's right-handed space into the scene's: X changes sign.
Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// A mirror in X keeps a turn about the X axis and reverses turns about Y and Z. A quarter turn
// about Y, (w 0.707, y 0.707), becomes (w 0.707, y -0.707).
Quat mirrored(Quat q) {
    return Quat(q.w, q.x, -q.y, -q.z);
}
// The mirror is its own inverse, so s * m * s is the same transform expressed in mirrored space.
// Products survive it: mirroring two matrices and multiplying them equals mirroring their product.
Mat4 mirrored(const Mat4& m) {
    const Mat4 s = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
    return s * m * s;
}

// One pass from a parsed glTF model to a ModelData. It holds references to both, so they must
// outlive it, and it appends to the output lists, so it needs a fresh ModelData and a single call
// of read().
class Reader {
public:
    Reader(const tg::Model& gltf, ModelData& out) : in_(gltf), out_(out) {}

    std::string error;

    // Keeps the first message only and returns false, so a check can write `return fail(...)` and
    // the callers above pass the false on up.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // The order matters, because each step checks its references against lists filled before it:
    // materials against textures, mesh parts against materials, nodes against meshes, skins and
    // clips against nodes. place() comes last, as it needs rest poses, skins and mesh bounds. The
    // && chain stops at the first failure.
    bool read() {
        return readTextures() && readMaterials() && readMeshes() && readNodes() && readSkins() &&
               readClips() && place();
    }

private:
    const tg::Model& in_;
    ModelData& out_;

    // The bytes of accessor `index`, checked to lie inside its buffer, with `components` values of
    // each element read as floats (normalised integers scaled to 0..1) into `out`.
    bool readAccessor(int index, int components, std::vector<float>& out, const std::string& what) {
        if (index < 0 || index >= static_cast<int>(in_.accessors.size()))
            return fail(what + ": accessor " + std::to_string(index) + " does not exist");
        const tg::Accessor& a = in_.accessors[static_cast<std::size_t>(index)];
        const std::string where = what + " (accessor " + std::to_string(index) + ")";
        if (a.sparse.isSparse) return fail(where + ": sparse accessors are not read");
        // Callers size their loops by the component count they ask for, so an accessor of another
        // shape must not get through.
        if (tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
            return fail(where + ": expected " + std::to_string(components) + " components an element");
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(in_.bufferViews.size()))
            return fail(where + ": has no buffer view");
        const tg::BufferView& view = in_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(in_.buffers.size()))
            return fail(where + ": its view has no buffer");
        const std::vector<unsigned char>& buffer = in_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int componentSize = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // The distance from one element to the next: the view's own stride when it interleaves
        // data, else the packed element size. A result of zero or less marks a layout that cannot
        // be walked.
        const int stride = a.ByteStride(view);
        if (componentSize <= 0 || stride <= 0) return fail(where + ": bad component type or stride");
        const std::size_t element =
            static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
        const std::size_t count = a.count;
        // Each element takes at least a byte, so a count beyond the view's length cannot fit; checked
        // first, the products below cannot overflow.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
            count > view.byteLength || a.byteOffset > view.byteLength ||
            (count > 0 &&
             static_cast<std::size_t>(stride) * (count - 1) + element > view.byteLength - a.byteOffset))
            return fail(where + ": reaches outside its buffer");
        const unsigned char* base = buffer.data() + view.byteOffset + a.byteOffset;
        // Replaces whatever the vector held, which lets callers reuse one scratch vector for
        // several attributes.
        out.resize(count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* at = base + i * static_cast<std::size_t>(stride);
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = at + c * componentSize;
                float value = 0.0f;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        // Copied with memcpy because the bytes may not be aligned for a float; the
                        // wider integers below are read the same way.
                        std::memcpy(&value, p, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        value = a.normalized ? *p / 255.0f : static_cast<float>(*p);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t v;
                        std::memcpy(&v, p, 2);
                        value = a.normalized ? v / 65535.0f : static_cast<float>(v);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        std::uint32_t v;
                        std::memcpy(&v, p, 4);
                        value = static_cast<float>(v);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_BYTE: {
                        std::int8_t v;
                        std::memcpy(&v, p, 1);
                        // Signed values scale to -1..1. The lowest one falls just outside, -128 /
                        // 127 = -1.008, and is clamped to -1.
                        value = a.normalized ? std::max(v / 127.0f, -1.0f) : static_cast<float>(v);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        std::int16_t v;
                        std::memcpy(&v, p, 2);
                        value = a.normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
                        break;
                    }
                    default:
                        return fail(where + ": unknown component type");
                }
                // Infinities and NaN stop the load here, so the comparisons and bounds worked out
                // later can rely on ordinary numbers.
                if (!std::isfinite(value)) return fail(where + ": holds a value that is not a number");
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
            }
        }
        return true;
    }

    // Indices are read exactly: through a float only up to 2^24.
    bool readIndices(int index, std::vector<std::uint32_t>& out, const std::string& what) {
        // An index out of range is let through on purpose: readAccessor() below reports it.
        if (index >= 0 && index < static_cast<int>(in_.accessors.size())) {
            const tg::Accessor& a = in_.accessors[static_cast<std::size_t>(index)];
            // Signed, float or unknown component types are refused before the conversion, so no
            // negative or fractional number can become an index.
            if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
                return fail(what + ": indices must be unsigned integers");
            if (a.count >= (1u << 24)) return fail(what + ": too many indices");
        }
        std::vector<float> values;
        if (!readAccessor(index, 1, values, what)) return false;
        out.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) out[i] = static_cast<std::uint32_t>(values[i]);
        return true;
    }

    // The smaller levels made with the model, one embedded picture named by the texture's extras
    // ({"mipStack": image}). A texture without it is fine (drawn without mipmaps or with levels
    // built by the renderer); a wrong one is a broken file.
    bool readMipStack(const tg::Texture& t, std::size_t i, ModelTexture& texture) {
        if (!t.extras.IsObject() || !t.extras.Has("mipStack")) return true;
        const tg::Value& stack = t.extras.Get("mipStack");
        const std::string what = "texture " + std::to_string(i);
        if (!stack.IsInt()) return fail(what + ": its mip levels are not named by a picture number");
        const int index = stack.GetNumberAsInt();
        // The texture's own picture is refused as well, since the stack has to be a separate image
        // from the full-size one.
        if (index < 0 || index >= static_cast<int>(in_.images.size()) || index == t.source)
            return fail(what + ": its mip levels name a picture that does not exist");
        const tg::Image& image = in_.images[static_cast<std::size_t>(index)];
        if (image.image.empty()) return fail(what + ": its mip levels are not inside the file");
        texture.mipStackPng = image.image;
        return true;
    }

    // Adds one output texture per glTF texture, in order, so the texture numbers in materials need
    // no translation. Two textures that share a picture each get their own copy of its bytes.
    bool readTextures() {
        for (std::size_t i = 0; i < in_.textures.size(); ++i) {
            const tg::Texture& t = in_.textures[i];
            ModelTexture& texture = out_.textures.emplace_back();
            texture.name = t.name;
            if (t.source < 0 || t.source >= static_cast<int>(in_.images.size()))
                return fail("texture " + std::to_string(i) + " has no picture");
            const tg::Image& image = in_.images[static_cast<std::size_t>(t.source)];
            // keepEncoded() fills the bytes of the pictures it accepts; a picture that never
            // reached it is empty here.
            if (image.image.empty())
                return fail("texture " + std::to_string(i) + ": its picture is not inside the file");
            if (texture.name.empty()) texture.name = image.name;
            texture.png = image.image;
            if (!readMipStack(t, i, texture)) return false;
            // Without a valid sampler the texture keeps the defaults, repeating and smooth.
            // Otherwise the wrap along S decides for both directions and the magnification filter
            // alone decides smoothness; any wrap other than clamping counts as repeating.
            if (t.sampler >= 0 && t.sampler < static_cast<int>(in_.samplers.size())) {
                const tg::Sampler& s = in_.samplers[static_cast<std::size_t>(t.sampler)];
                texture.repeat = s.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
                texture.smooth = s.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
            }
        }
        return true;
    }

    bool readMaterials() {
        for (std::size_t i = 0; i < in_.materials.size(); ++i) {
            const tg::Material& m = in_.materials[i];
            ModelMaterial& material = out_.materials.emplace_back();
            material.name = m.name;
            const std::vector<double>& factor = m.pbrMetallicRoughness.baseColorFactor;
            // A factor that does not have four numbers leaves the colour at opaque white. Values
            // outside 0..1 are clamped, so 1.5 becomes 1.
            if (factor.size() == 4)
                material.baseColour =
                    glm::clamp(Vec4(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                    static_cast<float>(factor[2]), static_cast<float>(factor[3])),
                               0.0f, 1.0f);
            const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
            // Only the upper end is checked, as -1 means no texture and is stored as it is.
            if (texture >= static_cast<int>(out_.textures.size()))
                return fail("material \"" + m.name + "\" names a texture that does not exist");
            material.texture = texture;
            // Any other alpha mode, cut-out included, is treated as opaque.
            material.blended = m.alphaMode == "BLEND";
            material.doubleSided = m.doubleSided;
        }
        return true;
    }

    bool readMeshes() {
        for (std::size_t i = 0; i < in_.meshes.size(); ++i) {
            const tg::Mesh& m = in_.meshes[i];
            ModelMesh& mesh = out_.meshes.emplace_back();
            mesh.name = m.name;
            for (std::size_t p = 0; p < m.primitives.size(); ++p)
                if (!readPrimitive(m.primitives[p], "mesh \"" + m.name + "\" part " + std::to_string(p),
                                   mesh.primitives.emplace_back()))
                    return false;
        }
        return true;
    }

    // Fills one part of a mesh in steps that build on each other: positions fix the vertex count,
    // indices are checked against it, normals may be computed from both, and the other attributes
    // must match the count. `values` is scratch space reused from step to step.
    bool readPrimitive(const tg::Primitive& in, const std::string& what, ModelPrimitive& out) {
        // A mode of -1 is one left unset, which is taken as triangles.
        if (in.mode != TINYGLTF_MODE_TRIANGLES && in.mode != -1)
            return fail(what + ": only triangles are drawn");
        if (in.material >= static_cast<int>(out_.materials.size()))
            return fail(what + ": names a material that does not exist");
        out.material = in.material;
        // Gives the accessor number of a named attribute, or -1 when the mesh part lacks it.
        auto attribute = [&](const char* name) {
            auto found = in.attributes.find(name);
            return found == in.attributes.end() ? -1 : found->second;
        };
        std::vector<float> values;
        const int position = attribute("POSITION");
        if (position < 0) return fail(what + ": has no positions");
        if (!readAccessor(position, 3, values, what + " positions")) return false;
        const std::size_t vertices = values.size() / 3;
        out.positions.resize(vertices);
        for (std::size_t v = 0; v < vertices; ++v)
            out.positions[v] = mirrored(Vec3(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]));

        if (in.indices >= 0) {
            if (!readIndices(in.indices, out.indices, what + " indices")) return false;
        } else {
            // Without indices the vertices are used in order, three to a triangle: 0 1 2, then 3 4
            // 5.
            out.indices.resize(vertices);
            for (std::size_t v = 0; v < vertices; ++v) out.indices[v] = static_cast<std::uint32_t>(v);
        }
        if (out.indices.size() % 3 != 0) return fail(what + ": the indices do not make whole triangles");
        // Checked before the computed normals below, and later any renderer, use these numbers to
        // reach into the vertex lists. Six vertices allow indices 0 to 5.
        for (std::uint32_t index : out.indices)
            if (index >= vertices) return fail(what + ": an index points past the vertices");
        // The mirror turned every triangle over; swapping two corners turns it back.
        for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3)
            std::swap(out.indices[t + 1], out.indices[t + 2]);

        // Starts at zero because the computed normals are summed into it.
        out.normals.assign(vertices, Vec3(0.0f));
        if (const int normal = attribute("NORMAL"); normal >= 0) {
            if (!readAccessor(normal, 3, values, what + " normals")) return false;
            if (values.size() != vertices * 3) return fail(what + ": normals and positions differ in number");
            // A mirror changes the sign of a normal's X just as it does a position's, so no
            // separate normal matrix is needed.
            for (std::size_t v = 0; v < vertices; ++v)
                out.normals[v] = mirrored(Vec3(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]));
        } else {
            // Smooth normals from the faces around each corner.
            for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
                const Vec3& a = out.positions[out.indices[t]];
                // Not normalised, so its length is twice the triangle's area and large faces weigh
                // more in the sum. It relies on the corner swap above: counter-clockwise corners
                // (0,0,0), (1,0,0), (0,1,0) give (0,0,1), toward the viewer.
                const Vec3 n =
                    glm::cross(out.positions[out.indices[t + 1]] - a, out.positions[out.indices[t + 2]] - a);
                // Corners that share an index gather the normals of all their faces and look
                // smooth; a part without indices shares none, so each triangle stays flat.
                for (int k = 0; k < 3; ++k) out.normals[out.indices[t + static_cast<std::size_t>(k)]] += n;
            }
            // A vertex used by no triangle, or only by triangles without area, has a sum near zero
            // that cannot be normalised. It points up instead.
            for (Vec3& n : out.normals)
                n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0.0f, 1.0f, 0.0f);
        }

        out.uvs.assign(vertices, Vec2(0.0f));
        if (const int uv = attribute("TEXCOORD_0"); uv >= 0) {
            if (!readAccessor(uv, 2, values, what + " texture coordinates")) return false;
            if (values.size() != vertices * 2)
                return fail(what + ": texture coordinates and positions differ in number");
            for (std::size_t v = 0; v < vertices; ++v) out.uvs[v] = Vec2(values[v * 2], values[v * 2 + 1]);
        }

        const int joints = attribute("JOINTS_0");
        const int weights = attribute("WEIGHTS_0");
        // One without the other is refused: a skinned vertex needs both which joints move it and
        // by how much.
        if ((joints >= 0) != (weights >= 0)) return fail(what + ": joints and weights come together");
        if (joints >= 0) {
            if (!readAccessor(joints, 4, values, what + " joints")) return false;
            if (values.size() != vertices * 4) return fail(what + ": joints and positions differ in number");
            out.joints.resize(vertices);
            for (std::size_t v = 0; v < vertices; ++v)
                for (int k = 0; k < 4; ++k) {
                    const float j = values[v * 4 + static_cast<std::size_t>(k)];
                    // Tested before the narrowing to 16 bits, which would otherwise wrap to some
                    // other joint. Whether the skin has that joint is checked in place(), where
                    // mesh and skin first meet.
                    if (j < 0 || j > 65535) return fail(what + ": a joint number is out of range");
                    out.joints[v][k] = static_cast<std::uint16_t>(j);
                }
            if (!readAccessor(weights, 4, values, what + " weights")) return false;
            if (values.size() != vertices * 4) return fail(what + ": weights and positions differ in number");
            out.weights.resize(vertices);
            for (std::size_t v = 0; v < vertices; ++v) {
                Vec4 w(values[v * 4], values[v * 4 + 1], values[v * 4 + 2], values[v * 4 + 3]);
                // Negative weights are cut to zero before the sum, so they cannot cancel others.
                // Weights 0.5, 0.25, 0, 0 sum to 0.75 and become 0.667, 0.333, 0, 0.
                w = glm::max(w, Vec4(0.0f));
                const float sum = w.x + w.y + w.z + w.w;
                // Weights should sum to one; rounded ones are put right, a vertex without any follows its
                // first joint.
                out.weights[v] = sum > 1e-6f ? w / sum : Vec4(1.0f, 0.0f, 0.0f, 0.0f);
            }
        }

        // Starts from the first vertex, not from zero, or the box of a mesh that lies away from
        // the origin would stretch to include the origin.
        out.boundsMin = out.boundsMax = vertices ? out.positions[0] : Vec3(0.0f);
        for (const Vec3& p : out.positions) {
            out.boundsMin = glm::min(out.boundsMin, p);
            out.boundsMax = glm::max(out.boundsMax, p);
        }
        return true;
    }

    // Works in three passes: copy each node's pose and link it to its children, pick the roots,
    // then walk down from the roots to work out rest matrices.
    bool readNodes() {
        const int count = static_cast<int>(in_.nodes.size());
        // Sized up front because a node may name a child that comes later in the list, and the
        // child's parent number is written at once.
        out_.nodes.resize(in_.nodes.size());
        for (int i = 0; i < count; ++i) {
            const tg::Node& n = in_.nodes[static_cast<std::size_t>(i)];
            ModelNode& node = out_.nodes[static_cast<std::size_t>(i)];
            node.name = n.name;
            // Skins are counted in the source model, as readSkins() has not run yet. A -1 passes
            // and means the node has none.
            if (n.mesh >= static_cast<int>(out_.meshes.size()) ||
                n.skin >= static_cast<int>(in_.skins.size()))
                return fail("node \"" + n.name + "\" names a mesh or skin that does not exist");
            node.mesh = n.mesh;
            node.skin = n.skin;
            // A pose given as a matrix is split into translation, rotation and scale, since clips
            // animate these separately. Skew and perspective are not kept.
            if (n.matrix.size() == 16) {
                Mat4 m;
                // The sixteen numbers run column by column: k = 12, 13 and 14 land in m[3][0..2],
                // the translation.
                for (int k = 0; k < 16; ++k)
                    m[k / 4][k % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
                Vec3 skew;
                Vec4 perspective;
                if (!glm::decompose(m, node.scale, node.rotation, node.translation, skew, perspective))
                    return fail("node \"" + n.name + "\" has a matrix that is no pose");
            } else {
                if (n.translation.size() == 3)
                    node.translation =
                        Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                             static_cast<float>(n.translation[2]));
                // The file orders a quaternion x, y, z, w, while the constructor takes w first, so
                // element 3 leads.
                if (n.rotation.size() == 4)
                    node.rotation = glm::normalize(
                        Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
                if (n.scale.size() == 3)
                    node.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                      static_cast<float>(n.scale[2]));
            }
            // Mirrored after both branches, so either form of pose gets it once. The scale needs
            // no change, as a mirror in X leaves a scale along the axes as it was.
            node.translation = mirrored(node.translation);
            node.rotation = mirrored(node.rotation);
            for (int child : n.children) {
                if (child < 0 || child >= count || child == i)
                    return fail("node \"" + n.name + "\" has a child that does not exist");
                // Each node may have one parent at most, so that its rest matrix has a single
                // meaning. A child listed twice by the same node is caught here too.
                if (out_.nodes[static_cast<std::size_t>(child)].parent >= 0)
                    return fail("node " + std::to_string(child) + " has two parents");
                out_.nodes[static_cast<std::size_t>(child)].parent = i;
                node.children.push_back(child);
            }
        }
        // A file without scenes is taken whole: each node without a parent becomes a root.
        if (in_.scenes.empty()) {
            for (int i = 0; i < count; ++i)
                if (out_.nodes[static_cast<std::size_t>(i)].parent < 0) out_.roots.push_back(i);
        } else {
            // With no default scene named, the first one is used.
            const int scene = in_.defaultScene >= 0 ? in_.defaultScene : 0;
            if (scene >= static_cast<int>(in_.scenes.size())) return fail("the default scene does not exist");
            for (int root : in_.scenes[static_cast<std::size_t>(scene)].nodes) {
                // A scene may only list nodes at the top of the tree. Starting below a parent
                // would find that parent's rest matrix not yet worked out.
                if (root < 0 || root >= count || out_.nodes[static_cast<std::size_t>(root)].parent >= 0)
                    return fail("the scene's node " + std::to_string(root) + " is not a root");
                out_.roots.push_back(root);
            }
        }
        // From each root down; a node in a loop of parents is reached from none and stays at rest.
        std::vector<int> stack(out_.roots.rbegin(), out_.roots.rend());
        std::vector<bool> seen(out_.nodes.size(), false);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            // A root the scene lists twice is popped a second time and stops the load here.
            if (seen[static_cast<std::size_t>(i)]) return fail("the node tree has a loop");
            seen[static_cast<std::size_t>(i)] = true;
            ModelNode& node = out_.nodes[static_cast<std::size_t>(i)];
            // Read from right to left: a point is scaled, then turned, then moved.
            const Mat4 local = glm::translate(Mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
                               glm::scale(Mat4(1.0f), node.scale);
            // The parent's matrix is ready by now, because children are pushed only after their
            // parent has been handled. A parent moved by (1,0,0) and a child by (0,2,0) put the
            // child at (1,2,0).
            node.rest =
                node.parent >= 0 ? out_.nodes[static_cast<std::size_t>(node.parent)].rest * local : local;
            // Pushed in reverse so that they are popped in the file's order.
            for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) stack.push_back(*c);
        }
        return true;
    }

    bool readSkins() {
        for (const tg::Skin& s : in_.skins) {
            ModelSkin& skin = out_.skins.emplace_back();
            skin.name = s.name;
            // The order of the joints is kept, since vertices name a joint by its place in this
            // list and not by its node number.
            for (int joint : s.joints) {
                if (joint < 0 || joint >= static_cast<int>(out_.nodes.size()))
                    return fail("skin \"" + s.name + "\" names a joint that does not exist");
                skin.joints.push_back(joint);
            }
            // Identity first, which is what remains when the file gives no bind matrices.
            skin.inverseBind.assign(skin.joints.size(), Mat4(1.0f));
            if (s.inverseBindMatrices >= 0) {
                std::vector<float> values;
                if (!readAccessor(s.inverseBindMatrices, 16, values, "skin \"" + s.name + "\" bind matrices"))
                    return false;
                // Spare matrices are ignored, but too few would leave the loop below reading past
                // the end.
                if (values.size() < skin.joints.size() * 16)
                    return fail("skin \"" + s.name + "\" has fewer bind matrices than joints");
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    Mat4 m;
                    for (int k = 0; k < 16; ++k)
                        m[k / 4][k % 4] = values[j * 16 + static_cast<std::size_t>(k)];
                    // Bind matrices take the same mirror as positions and node poses; otherwise a
                    // skinned mesh would not sit right on its joints even at rest.
                    skin.inverseBind[j] = mirrored(m);
                }
            }
        }
        return true;
    }

    // Copies each animation channel with its keys, mirrored like the rest of the model. A channel
    // ties a sampler, which holds times and values, to one property of one node, and several
    // channels may share a sampler.
    bool readClips() {
        for (const tg::Animation& a : in_.animations) {
            ModelClip& clip = out_.clips.emplace_back();
            clip.name = a.name;
            const std::string what = "clip \"" + a.name + "\"";
            for (const tg::AnimationChannel& c : a.channels) {
                ClipChannel channel;
                // Skipped before the other checks, so a clip that also animates morph weights
                // still loads with its remaining channels.
                if (c.target_path == "weights") continue;  // morph targets are not drawn
                if (c.target_path == "translation")
                    channel.target = ClipTarget::Translation;
                else if (c.target_path == "rotation")
                    channel.target = ClipTarget::Rotation;
                else if (c.target_path == "scale")
                    channel.target = ClipTarget::Scale;
                else
                    return fail(what + ": animates \"" + c.target_path + "\"");
                if (c.target_node < 0 || c.target_node >= static_cast<int>(out_.nodes.size()))
                    return fail(what + ": animates a node that does not exist");
                channel.node = c.target_node;
                if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
                    return fail(what + ": a channel has no sampler");
                const tg::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
                // Any other name, or none, means linear.
                if (s.interpolation == "STEP")
                    channel.interpolation = ClipInterpolation::Step;
                else if (s.interpolation == "CUBICSPLINE")
                    channel.interpolation = ClipInterpolation::CubicSpline;
                else
                    channel.interpolation = ClipInterpolation::Linear;
                if (!readAccessor(s.input, 1, channel.times, what + " times")) return false;
                // Equal neighbouring times are allowed, so code that reads the keys must cope with
                // a gap of zero between two of them.
                for (std::size_t k = 0; k < channel.times.size(); ++k)
                    if (channel.times[k] < 0 || (k > 0 && channel.times[k] < channel.times[k - 1]))
                        return fail(what + ": key times must not go back");
                const int components = channel.target == ClipTarget::Rotation ? 4 : 3;
                std::vector<float> values;
                if (!readAccessor(s.output, components, values, what + " values")) return false;
                // A cubic-spline key carries two tangents besides its value. Five such keys of a
                // translation need 5 * 3 * 3 = 45 floats and give 15 entries in channel.values.
                const std::size_t perKey = channel.interpolation == ClipInterpolation::CubicSpline ? 3 : 1;
                // An exact match is required, so a key number can be turned into a place in
                // `values` without a further check.
                if (values.size() != channel.times.size() * perKey * static_cast<std::size_t>(components))
                    return fail(what + ": times and values differ in number");
                const std::size_t n = values.size() / static_cast<std::size_t>(components);
                channel.values.resize(n);
                // The signs follow the mirrored() functions above: a rotation, here in x, y, z, w
                // order, turns y and z around, a translation turns x around, and a scale stays as
                // it is.
                for (std::size_t k = 0; k < n; ++k) {
                    const float* v = &values[k * static_cast<std::size_t>(components)];
                    // The mirror is linear, so tangents take it the same way as values.
                    if (channel.target == ClipTarget::Rotation)
                        channel.values[k] = Vec4(v[0], -v[1], -v[2], v[3]);
                    else if (channel.target == ClipTarget::Translation)
                        channel.values[k] = Vec4(-v[0], v[1], v[2], 0);
                    else
                        channel.values[k] = Vec4(v[0], v[1], v[2], 0);
                }
                // The clip lasts as long as its longest channel: channels ending at 0.8 and 1.2
                // give 1.2. A channel without keys is kept but adds no length.
                if (!channel.times.empty()) clip.duration = std::max(clip.duration, channel.times.back());
                clip.channels.push_back(std::move(channel));
            }
        }
        return true;
    }

    // Lists the meshes to draw with their rest transforms and grows the model's box around them.
    // It also makes the one check that needs a mesh and its skin together, that each joint number
    // a vertex uses exists in the skin.
    bool place() {
        // False until the first corner is added, so that the box starts at that corner and not at
        // the zeros it holds by default.
        bool any = false;
        for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
            const ModelNode& node = out_.nodes[i];
            if (node.mesh < 0) continue;
            // Nodes the scene does not reach are not part of the model.
            bool reached = false;
            for (int at = static_cast<int>(i); at >= 0; at = out_.nodes[static_cast<std::size_t>(at)].parent)
                if (std::find(out_.roots.begin(), out_.roots.end(), at) != out_.roots.end()) {
                    reached = true;
                    break;
                }
            if (!reached) continue;
            const ModelMesh& mesh = out_.meshes[static_cast<std::size_t>(node.mesh)];
            bool skinned = false;
            for (const ModelPrimitive& p : mesh.primitives) {
                if (!p.skinned()) continue;
                // A mesh with joint data on a node without a skin is drawn as a rigid mesh at the
                // node's rest pose.
                if (node.skin < 0) continue;
                skinned = true;
                const std::size_t joints = out_.skins[static_cast<std::size_t>(node.skin)].joints.size();
                for (const glm::u16vec4& j : p.joints)
                    for (int k = 0; k < 4; ++k)
                        if (j[k] >= joints)
                            return fail("mesh \"" + mesh.name + "\" uses a joint its skin lacks");
            }
            // One skinned part is enough to put the whole mesh at the model's origin.
            const Mat4 transform = skinned ? Mat4(1.0f) : node.rest;
            out_.placements.push_back({static_cast<int>(i), node.mesh, transform});
            for (const ModelPrimitive& p : mesh.primitives) {
                // The bits of `corner` choose the low or high side of each axis: 5 is binary 101,
                // so high x, low y, high z. All eight are transformed because after a rotation any
                // of them may be the outermost.
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 local{corner & 1 ? p.boundsMax.x : p.boundsMin.x,
                                     corner & 2 ? p.boundsMax.y : p.boundsMin.y,
                                     corner & 4 ? p.boundsMax.z : p.boundsMin.z};
                    const Vec3 at = Vec3(transform * Vec4(local, 1.0f));
                    out_.boundsMin = any ? glm::min(out_.boundsMin, at) : at;
                    out_.boundsMax = any ? glm::max(out_.boundsMax, at) : at;
                    any = true;
                }
            }
        }
        return true;
    }
};

}  // namespace

// Returns either a model with an empty error or an error without a model. `source` is used for
// messages and kept in the model; no file is opened here.
ModelLoad parseModel(std::span<const std::uint8_t> bytes, const std::string& source) {
    ModelLoad result;
    if (bytes.size() > kMaxModelBytes) {
        result.error = source + ": the file is larger than " + std::to_string(kMaxModelBytes) + " bytes";
        return result;
    }
    tg::TinyGLTF reader;
    tg::Model gltf;
    // The loader gets the same model the reader fills, which is how insideABuffer() can see the
    // buffers. It has to be set before the parse starts.
    reader.SetImageLoader(&keepEncoded, &gltf);
    std::string error, warning;
    bool read = false;
    // The reader throws on some damaged files (a buffer of no length) rather than saying so.
    try {
        read = reader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(),
                                           static_cast<unsigned>(bytes.size()));
    } catch (const std::exception& e) {
        // `read` is still false after a throw, so this joins the ordinary failure path below.
        error = e.what();
    }
    if (!read) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        // The reader and keepEncoded() end their messages with line breaks; inner ones become
        // spaces so that the error stays on one line.
        std::replace(error.begin(), error.end(), '\n', ' ');
        result.error =
            source + ": not a readable binary glTF file" + (error.empty() ? "" : " (" + error + ")");
        return result;
    }
    auto model = std::make_shared<ModelData>();
    model->source = source;
    Reader in(gltf, *model);
    // On failure the shared pointer is not handed out, so a partly filled model is freed on
    // return.
    if (!in.read()) {
        result.error = source + ": " + in.error;
        return result;
    }
    // Taken only once the model is complete, so failed reads use up no number.
    model->serial = gNextSerial++;
    result.model = std::move(model);
    return result;
}

namespace {

// The file's size, or why it is refused before being read.
std::string sizeProblem(const std::filesystem::path& file, const std::string& source, std::uintmax_t& size) {
    std::error_code ec;
    // This overload reports failure through `ec` instead of throwing, so a missing file or a
    // folder turns into a message.
    size = std::filesystem::file_size(file, ec);
    if (ec) return source + ": cannot read the file (" + ec.message() + ")";
    if (size > kMaxModelBytes)
        return source + ": the file is larger than " + std::to_string(kMaxModelBytes) + " bytes";
    return {};
}

}  // namespace

// Reads twelve bytes and leaves the content unparsed, so an empty result means only that the file
// looks like binary glTF; loadModel() may still refuse it.
std::string modelFileProblem(const std::filesystem::path& file, const std::string& source) {
    std::uintmax_t size = 0;
    if (std::string problem = sizeProblem(file, source, size); !problem.empty()) return problem;
    // The header: "glTF", the version, the length the file holds at least (little-endian words).
    std::uint8_t header[12] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return source + ": cannot read the file";
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // Puts a word together byte by byte, so the result does not depend on the machine's byte
    // order. The bytes 0x10, 0x02, 0, 0 give 16 + 2 * 256 = 528.
    const auto word = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) | static_cast<std::uint32_t>(header[at + 1]) << 8 |
               static_cast<std::uint32_t>(header[at + 2]) << 16 |
               static_cast<std::uint32_t>(header[at + 3]) << 24;
    };
    // The byte count comes first, as a shorter file leaves the rest of the header zero. A stated
    // length above the real size means the file was cut short; extra bytes at the end are
    // accepted. The version word is not looked at.
    if (in.gcount() != sizeof header || std::memcmp(header, "glTF", 4) != 0 || word(8) > size)
        return source + ": not a readable binary glTF file (no binary glTF header)";
    return {};
}

// Refuses an oversized file before memory is set aside for it, then reads it in one go and leaves
// the rest to parseModel().
ModelLoad loadModel(const std::filesystem::path& file, const std::string& source) {
    ModelLoad result;
    std::uintmax_t size = 0;
    if (result.error = sizeProblem(file, source, size); !result.error.empty()) return result;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken gives a short read, which sets the stream's fail
    // state and ends here, so no partly filled buffer is parsed.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        result.error = source + ": cannot read the file";
        return result;
    }
    return parseModel(bytes, source);
}

}  // namespace fd
