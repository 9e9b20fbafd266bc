/*
 * Turns keyframed clips into the matrices that bend a skinned mesh. One array of parent-relative
 * poses, indexed like the model's nodes, passes through the steps: restPose fills it, sampleClip
 * overwrites the animated parts, blendPoses mixes in a second array, and skinPalette chains the
 * result up to the root. sampleClip and blendPoses work on what the array already holds, so it
 * needs a starting pose first.
 */
#include "platform/render/skeleton_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fd {

namespace {

// The key pair around `t` and how far between them it is (0..1). `times` is not empty.
struct Between {
    // The default, both keys 0 with no mix, stands for holding the first key.
    std::size_t a = 0, b = 0;
    float u = 0;
};

// Expects ascending times. For times 0, 0.5, 1 and t = 0.6, upper_bound finds key 2, so a = 1, b =
// 2 and u = 0.1 / 0.5 = 0.2.
Between between(const std::vector<float>& times, float t) {
    if (times.size() == 1 || t <= times.front()) return {};
    // With both ends handled before the search, upper_bound can return neither begin() nor end(),
    // so b - 1 and times[b] stay in range.
    if (t >= times.back()) return {times.size() - 1, times.size() - 1, 0};
    const auto upper = std::upper_bound(times.begin(), times.end(), t);
    const std::size_t b = static_cast<std::size_t>(upper - times.begin());
    const std::size_t a = b - 1;
    const float span = times[b] - times[a];
    return {a, b, span > 0 ? (t - times[a]) / span : 0};
}

// A cubic-spline channel keeps (in-tangent, value, out-tangent) per key: its values are sampled as
// a straight line between keys, close enough for the game's short clips.
Vec4 keyValue(const ClipChannel& channel, std::size_t key) {
    // Key 2 of a cubic channel has its value at index 7, between its tangents at 6 and 8.
    const std::size_t index = channel.interpolation == ClipInterpolation::CubicSpline ? key * 3 + 1 : key;
    return index < channel.values.size() ? channel.values[index] : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

// The channel stores x, y, z, w, while the quaternion's constructor takes w first.
Quat asQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

// Mixes the components in a straight line and normalises. q and -q are the same rotation, so b is
// negated when the dot product is negative; otherwise the mix would take the long way round.
Quat nearerMix(const Quat& a, Quat b, float u) {
    if (glm::dot(a, b) < 0) b = -b;
    const Quat q(a.w + (b.w - a.w) * u, a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u);
    const float length = glm::length(q);
    return length > 1e-8f ? q / length : a;
}

// Read from the right: scale first, then rotation, then translation into the parent's space.
Mat4 localMatrix(const NodePose& p) {
    return glm::translate(Mat4(1.0f), p.translation) * glm::mat4_cast(p.rotation) *
           glm::scale(Mat4(1.0f), p.scale);
}

}  // namespace

void restPose(const ModelData& model, std::span<NodePose> poses) {
    const std::size_t n = std::min(poses.size(), model.nodes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ModelNode& node = model.nodes[i];
        poses[i] = {node.translation, node.rotation, node.scale};
    }
}

void sampleClip(const ModelData& model, const ClipTime& clip, std::span<NodePose> poses) {
    if (clip.clip < 0 || static_cast<std::size_t>(clip.clip) >= model.clips.size()) return;
    const ModelClip& c = model.clips[static_cast<std::size_t>(clip.clip)];
    // A NaN or infinite time would pass through fmod as NaN, so it counts as the clip's start.
    float t = std::isfinite(clip.time) ? clip.time : 0.0f;
    if (clip.loop && c.duration > 0) {
        t = std::fmod(t, c.duration);
        // fmod keeps the sign of its input: in a clip of 2 seconds, -0.5 stays -0.5 and becomes
        // 1.5 here.
        if (t < 0) t += c.duration;
    } else {
        t = std::clamp(t, 0.0f, c.duration);
    }
    for (const ClipChannel& channel : c.channels) {
        if (channel.node < 0 || static_cast<std::size_t>(channel.node) >= poses.size() ||
            channel.times.empty())
            continue;
        const Between k = between(channel.times, t);
        // A step channel holds the earlier key until the next one's time is reached.
        const float u = channel.interpolation == ClipInterpolation::Step ? 0.0f : k.u;
        const Vec4 a = keyValue(channel, k.a);
        const Vec4 b = keyValue(channel, k.b);
        NodePose& pose = poses[static_cast<std::size_t>(channel.node)];
        switch (channel.target) {
            case ClipTarget::Translation:
                pose.translation = glm::mix(Vec3(a), Vec3(b), u);
                break;
            case ClipTarget::Scale:
                pose.scale = glm::mix(Vec3(a), Vec3(b), u);
                break;
            case ClipTarget::Rotation:
                pose.rotation = nearerMix(asQuat(a), asQuat(b), u);
                break;
        }
    }
}

void blendPoses(std::span<NodePose> poses, std::span<const NodePose> towards, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    // Leaves the poses exactly as they were, without even renormalising the rotations.
    if (w <= 0) return;
    const std::size_t n = std::min(poses.size(), towards.size());
    for (std::size_t i = 0; i < n; ++i) {
        NodePose& p = poses[i];
        const NodePose& q = towards[i];
        p.translation = glm::mix(p.translation, q.translation, w);
        p.scale = glm::mix(p.scale, q.scale, w);
        p.rotation = nearerMix(p.rotation, q.rotation, w);
    }
}

void skinPalette(const ModelData& model, int skin, const Mat4& placement, std::span<const NodePose> poses,
                 std::vector<Mat4>& palette) {
    palette.clear();
    if (skin < 0 || static_cast<std::size_t>(skin) >= model.skins.size()) return;
    const ModelSkin& s = model.skins[static_cast<std::size_t>(skin)];
    // Nodes may come in any order in a file; each joint's chain is walked up to the root, with
    // the matrices found on the way kept for the joints that share it.
    thread_local std::vector<Mat4> world;
    // Marks the entries of `world` that are done or in progress. Both arrays keep their capacity
    // between calls, and each thread has its own pair; assign() clears what the previous skin
    // left.
    thread_local std::vector<unsigned char> known;
    const std::size_t n = std::min(poses.size(), model.nodes.size());
    world.assign(n, Mat4(1.0f));
    known.assign(n, 0);
    // The lambda gets itself as `self` because it has no name to recurse by. A node out of range
    // counts as the identity.
    auto worldOf = [&](auto&& self, int node) -> Mat4 {
        if (node < 0 || static_cast<std::size_t>(node) >= n) return Mat4(1.0f);
        const auto i = static_cast<std::size_t>(node);
        if (known[i]) return world[i];
        known[i] = 1;  // a cycle in a broken file stops here instead of recursing for ever
        const int parent = model.nodes[i].parent;
        world[i] = (parent >= 0 ? self(self, parent) : Mat4(1.0f)) * localMatrix(poses[i]);
        return world[i];
    };
    palette.reserve(s.joints.size());
    for (std::size_t j = 0; j < s.joints.size(); ++j) {
        const Mat4 inverseBind = j < s.inverseBind.size() ? s.inverseBind[j] : Mat4(1.0f);
        // Read from the right, a vertex goes from the bind pose into the joint's space, then to
        // its posed place in the model, then through `placement`. Entry j belongs to the skin's
        // joint j, not to node j.
        palette.push_back(placement * worldOf(worldOf, s.joints[j]) * inverseBind);
    }
}

}  // namespace fd
