#pragma once
// How to use: the renderer poses every skinned figure of a frame with these; call them yourself to
// find where a joint ends up in a clip (a test, a prop in a hand).
//   std::vector<NodePose> pose(model.nodes.size()), other(model.nodes.size());
//   restPose(model, pose);
//   sampleClip(model, {walk, 0.4f, true}, pose);
//   restPose(model, other);
//   sampleClip(model, {idle, 1.2f, true}, other);
//   blendPoses(pose, other, 0.25f);                    // a quarter of the way from walking to idle
//   skinPalette(model, 0, Mat4(1.0f), pose, palette);  // what the vertex shader multiplies by
// A clip changes only the nodes it has channels for, so one that moves only the arms (carrying a
// tray) lies over whatever pose it is sampled onto.
#include <span>
#include <vector>

#include "platform/assets/model_data.h"
#include "platform/render/render_frame.h"

namespace fd {

// A node's pose relative to its parent.
struct NodePose {
    Vec3 translation{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};

// Every node at its pose in the file. `poses` is as long as the model's nodes.
void restPose(const ModelData& model, std::span<NodePose> poses);
// The clip's channels at `clip.time` (wrapped into the clip when it loops, else held at its ends)
// written over `poses`. A clip number outside the model's clips changes nothing.
void sampleClip(const ModelData& model, const ClipTime& clip, std::span<NodePose> poses);
// Moves `poses` towards `towards` by `weight` (0 keeps `poses`, 1 takes `towards`), rotations along
// the shorter way.
void blendPoses(std::span<NodePose> poses, std::span<const NodePose> towards, float weight);
// For each joint of skin `skin`: `placement` x the joint's pose from the model's origin x its
// inverse bind matrix. `palette` is resized to the skin's joints; it is empty for a skin the model
// does not have.
void skinPalette(const ModelData& model, int skin, const Mat4& placement, std::span<const NodePose> poses,
                 std::vector<Mat4>& palette);

}  // namespace fd
