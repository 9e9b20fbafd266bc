// Arbitrary bytes as a binary glTF model: reading either gives a model whose every index points
// inside what it indexes (so drawing or skinning it reads no stray memory), or an error; never a
// crash, a hang, or a read of any file the model names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/assets/model_loader.h"

namespace {

// Aborts in every build type, unlike assert, which NDEBUG removes; the fuzzer reports the abort as
// a crash and keeps the input.
void check(bool ok) {
    if (!ok) std::abort();
}

// Goes through the model's tables one by one. The order matters: nodes, and the skins they name,
// are checked before the placements, which use those indices to look up a skin's joints.
void checkModel(const fd::ModelData& m) {
    for (const fd::ModelMesh& mesh : m.meshes)
        for (const fd::ModelPrimitive& p : mesh.primitives) {
            const std::size_t n = p.positions.size();
            // Whole triangles only, with a normal and a uv for each position.
            check(p.normals.size() == n && p.uvs.size() == n && p.indices.size() % 3 == 0);
            // Skinning data is either absent or given for every vertex.
            check(p.joints.size() == p.weights.size() && (p.joints.empty() || p.joints.size() == n));
            for (std::uint32_t i : p.indices) check(i < n);
            // The size is cast to int to keep the comparison signed: a negative index passes here,
            // where an unsigned comparison would turn it into a huge number and fail it.
            check(p.material < static_cast<int>(m.materials.size()));
        }
    for (const fd::ModelMaterial& material : m.materials)
        check(material.texture < static_cast<int>(m.textures.size()));
    for (const fd::ModelNode& node : m.nodes) {
        check(node.parent < static_cast<int>(m.nodes.size()) &&
              node.mesh < static_cast<int>(m.meshes.size()));
        check(node.skin < static_cast<int>(m.skins.size()));
        for (int child : node.children) check(child >= 0 && child < static_cast<int>(m.nodes.size()));
    }
    for (int root : m.roots) check(root >= 0 && root < static_cast<int>(m.nodes.size()));
    for (const fd::ModelSkin& skin : m.skins) {
        check(skin.inverseBind.size() == skin.joints.size());
        for (int joint : skin.joints) check(joint >= 0 && joint < static_cast<int>(m.nodes.size()));
    }
    for (const fd::MeshPlacement& placement : m.placements) {
        check(placement.node >= 0 && placement.node < static_cast<int>(m.nodes.size()));
        check(placement.mesh >= 0 && placement.mesh < static_cast<int>(m.meshes.size()));
        const fd::ModelNode& node = m.nodes[static_cast<std::size_t>(placement.node)];
        if (node.skin < 0) continue;
        // A vertex's joint numbers count into the joint list of the skin on the placing node, not
        // into the model's nodes, so they can only be checked for each placement. With a skin of 2
        // joints, 0 and 1 pass and 2 aborts; all four slots count, whatever their weights.
        const std::size_t joints = m.skins[static_cast<std::size_t>(node.skin)].joints.size();
        for (const fd::ModelPrimitive& p : m.meshes[static_cast<std::size_t>(placement.mesh)].primitives)
            for (const auto& j : p.joints)
                for (int k = 0; k < 4; ++k) check(j[k] < joints);
    }
    for (const fd::ModelClip& clip : m.clips)
        for (const fd::ClipChannel& c : clip.channels) {
            check(c.node >= 0 && c.node < static_cast<int>(m.nodes.size()));
            // A cubic spline key holds three values (in-tangent, value, out-tangent), so 4 keys
            // need 12 values; the other interpolations need 4.
            const std::size_t perKey = c.interpolation == fd::ClipInterpolation::CubicSpline ? 3 : 1;
            check(c.values.size() == c.times.size() * perKey);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fd::ModelLoad load = fd::parseModel({data, size}, "fuzz.glb");
    if (load.model)
        checkModel(*load.model);
    else
        check(!load.error.empty());
    return 0;
}
