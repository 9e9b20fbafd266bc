/*
 * Pins down how clip keys become joint poses and then skinning matrices, using a hand-built
 * two-joint arm whose answers can be worked out on paper. Each test fills a pose from the model's
 * rest pose first, then lays one or more clips over it in place, and finally reads either the
 * elbow's rotation or where a skinned point lands. The order matters: a clip writes only the nodes
 * it has channels for, so the rest must already hold valid values.
 */
#include "platform/render/skeleton_pose.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace fd {
namespace {

// An arm: a shoulder one metre up and an elbow one metre above it, skinned to both. The clip
// "Bend" turns the elbow 90 degrees about Z over one second; "Lift" raises the shoulder only.
ModelData arm() {
    ModelData m;
    m.nodes.resize(2);
    m.nodes[0].name = "Shoulder";
    m.nodes[0].translation = {0, 1, 0};
    m.nodes[0].children = {1};
    m.nodes[1].name = "Elbow";
    m.nodes[1].parent = 0;
    m.nodes[1].translation = {0, 1, 0};
    m.roots = {0};
    ModelSkin skin;
    skin.joints = {0, 1};
    // Each matrix undoes its joint's rest position in model space: the shoulder is at y = 1 and
    // the elbow at 1 + 1 = 2. Change a translation above and these must follow, or the rest pose
    // no longer maps vertices onto themselves.
    skin.inverseBind = {glm::translate(Mat4(1.0f), Vec3(0, -1, 0)),
                        glm::translate(Mat4(1.0f), Vec3(0, -2, 0))};
    m.skins.push_back(skin);

    const Quat bent = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    ModelClip bend;
    bend.name = "Bend";
    bend.duration = 1;
    ClipChannel elbow;
    elbow.node = 1;
    elbow.target = ClipTarget::Rotation;
    elbow.times = {0, 1};
    // Keys are stored as x, y, z, w, so the first one is the identity rotation.
    elbow.values = {Vec4(0, 0, 0, 1), Vec4(bent.x, bent.y, bent.z, bent.w)};
    bend.channels.push_back(elbow);
    m.clips.push_back(bend);

    ModelClip lift;
    lift.name = "Lift";
    lift.duration = 1;
    ClipChannel shoulder;
    shoulder.node = 0;
    shoulder.target = ClipTarget::Translation;
    // With a single key there is nothing to interpolate, so the value holds at whatever time is
    // sampled.
    shoulder.times = {0};
    shoulder.values = {Vec4(0, 1.5f, 0, 0)};
    lift.channels.push_back(shoulder);
    m.clips.push_back(lift);
    return m;
}

// Where a point one metre above the elbow at rest (so bound to the elbow alone) goes.
Vec3 handAt(const ModelData& m, const std::vector<NodePose>& pose) {
    std::vector<Mat4> palette;
    skinPalette(m, 0, Mat4(1.0f), pose, palette);
    EXPECT_EQ(palette.size(), 2u);
    // The elbow's inverse bind takes (0, 3, 0) to (0, 1, 0) in the joint's own space, and the
    // posed elbow then carries it back out. The size check above does not stop the test, so at()
    // guards the index.
    return Vec3(palette.at(1) * Vec4(0, 3, 0, 1));
}

float elbowDegrees(const std::vector<NodePose>& pose) {
    // The angle comes from w without its axis or sign, so a 90 degree turn stored negated would
    // read as 270.
    return glm::degrees(glm::angle(pose[1].rotation));
}

TEST(SkeletonPose, TheRestPoseLeavesEveryVertexWhereItWasBound) {
    const ModelData m = arm();
    std::vector<NodePose> pose(2);
    restPose(m, pose);
    const Vec3 hand = handAt(m, pose);
    EXPECT_NEAR(hand.x, 0, 1e-5f);
    EXPECT_NEAR(hand.y, 3, 1e-5f);
}

TEST(SkeletonPose, ClipsAreSampledBetweenKeysWrappedWhenTheyLoopAndHeldWhenNot) {
    const ModelData m = arm();
    struct Case {
        float time;
        bool loop;
        float degrees;
    } cases[] = {{0.5f, true, 45}, {1.5f, true, 45}, {-0.5f, true, 45}, {2.0f, false, 90}, {-1.0f, false, 0}};
    // With a one second clip, 1.5 and -0.5 both wrap to 0.5 and give half the bend, while unlooped
    // times 2 and -1 stop at the last and first key.
    for (const Case& c : cases) {
        std::vector<NodePose> pose(2);
        restPose(m, pose);
        sampleClip(m, {0, c.time, c.loop}, pose);
        EXPECT_NEAR(elbowDegrees(pose), c.degrees, 0.01f)
            << "at " << c.time << (c.loop ? " looping" : " once");
    }
    std::vector<NodePose> pose(2);
    restPose(m, pose);
    sampleClip(m, {0, 1.0f, false}, pose);
    const Vec3 hand = handAt(m, pose);
    EXPECT_NEAR(hand.x, -1, 1e-4f) << "the forearm turned 90 degrees about Z points along -X";
    EXPECT_NEAR(hand.y, 2, 1e-4f);
}

TEST(SkeletonPose, AClipMovesOnlyItsOwnNodesSoOneCanLieOverAnother) {
    const ModelData m = arm();
    std::vector<NodePose> pose(2);
    restPose(m, pose);
    sampleClip(m, {0, 1.0f, false}, pose);
    sampleClip(m, {1, 0.0f, true}, pose);
    EXPECT_NEAR(pose[0].translation.y, 1.5f, 1e-6f);
    EXPECT_NEAR(elbowDegrees(pose), 90, 0.01f) << "the bend stays under the lift";
    sampleClip(m, {7, 0.0f, true}, pose);
    EXPECT_NEAR(pose[0].translation.y, 1.5f, 1e-6f) << "a clip the model lacks changes nothing";
}

TEST(SkeletonPose, BlendingGoesPartWayTheShorterWay) {
    const ModelData m = arm();
    std::vector<NodePose> from(2), to(2);
    restPose(m, from);
    restPose(m, to);
    sampleClip(m, {0, 1.0f, false}, to);
    // Blending the raw numbers without flipping the sign would go the long way and end at 135
    // degrees instead of 45.
    to[1].rotation = -to[1].rotation;  // the same turn written the other way round
    blendPoses(from, to, 0.5f);
    EXPECT_NEAR(elbowDegrees(from), 45, 0.01f);
}

}  // namespace
}  // namespace fd
