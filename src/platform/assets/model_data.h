#pragma once
// A 3D model as plain data, read from a binary glTF file (.glb) by loadModel(): meshes, materials,
// embedded textures, the node tree, skins and animation clips. Nothing here needs a GL context;
// the renderer uploads what it draws the first time it draws it.
//
// Everything is in the scene's handedness (X right, Y up, Z forward): glTF's right-handed X is
// mirrored on load (positions, normals, node poses, bind matrices and clips alike, with the
// triangles' winding turned back), so a model that faces +Z in its file faces an object's +Z here
// and keeps its left hand on its left.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace fd {

// One draw's worth of a mesh: triangles with one material. `normals` and `uvs` are as long as
// `positions` (zero normals and uvs where the file has none); `joints` and `weights` too when the
// mesh is skinned, else empty. Joint numbers index the skin's `joints`.
struct ModelPrimitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<glm::u16vec4> joints;
    std::vector<Vec4> weights;
    std::vector<std::uint32_t> indices;  // three per triangle, front faces counter-clockwise
    int material = -1;                   // into ModelData::materials; -1 is plain white
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    bool skinned() const { return !joints.empty(); }
};

// A mesh named as another with this after it is the same thing with fewer triangles, drawn
// instead of it when small on screen (a person's `far` mesh in tools/assets/people.py), never as
// well as it.
inline constexpr std::string_view kFarDetailSuffix = ".far";

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;

    bool farDetail() const { return name.ends_with(kFarDetailSuffix); }
};

// Base colour only: the factor times the texture's colour, lit simply by the renderer.
struct ModelMaterial {
    std::string name;
    Vec4 baseColour{1.0f};
    int texture = -1;  // into ModelData::textures
    bool blended = false;
    bool doubleSided = false;
};

// An embedded picture, kept encoded (PNG) until a renderer uploads it: a headless run never
// decodes one.
struct ModelTexture {
    std::string name;
    std::vector<std::uint8_t> png;
    // Its smaller levels stacked in one PNG as the asset generator lays them out
    // (unstackMipLevels() in platform/render/bitmap.h); empty when the file has none.
    std::vector<std::uint8_t> mipStackPng;
    bool repeat = true;  // the sampler wraps (else clamps to the edge)
    bool smooth = true;  // linear filtering (else nearest)
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    // The pose in the file, relative to the parent.
    Vec3 translation{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
    // That pose from the model's origin, worked out on load.
    Mat4 rest{1.0f};
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;        // nodes
    std::vector<Mat4> inverseBind;  // one per joint (identity where the file has none)
};

enum class ClipTarget : std::uint8_t { Translation, Rotation, Scale };
enum class ClipInterpolation : std::uint8_t { Step, Linear, CubicSpline };

// One animated property of one node. `values` holds a vec3 (xyz) or a quaternion (x, y, z, w) per
// key; cubic-spline keys hold three values each (in-tangent, value, out-tangent), as in the file.
struct ClipChannel {
    int node = -1;
    ClipTarget target = ClipTarget::Translation;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<float> times;
    std::vector<Vec4> values;
};

struct ModelClip {
    std::string name;
    float duration = 0.0f;  // the last key's time
    std::vector<ClipChannel> channels;
};

// Where a mesh sits in the model at rest: its node's pose, for drawing the model unanimated.
struct MeshPlacement {
    int node = -1;
    int mesh = -1;
    Mat4 transform{1.0f};
};

struct ModelData {
    std::string source;  // the asset path it was read from, for messages
    // Different for every model read in this run: what caches of uploaded models are keyed by.
    std::uint64_t serial = 0;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // nodes of the file's scene
    std::vector<ModelSkin> skins;
    std::vector<ModelClip> clips;
    // Every mesh of the scene's nodes. A skinned mesh sits at the model's origin: its skin, not its
    // node, places it.
    std::vector<MeshPlacement> placements;
    // Box around the placed meshes at rest, in model space.
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    // -1 when there is none of that name.
    int findMaterial(std::string_view name) const;
    int findNode(std::string_view name) const;
    int findClip(std::string_view name) const;
};

}  // namespace fd
