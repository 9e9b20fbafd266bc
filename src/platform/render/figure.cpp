/*
 * Turns one FigureDraw into eighteen primitives. The pose kind and phase first become a set of
 * joint angles, and those angles then drive a chain of matrices that runs from the root through
 * the hips to the chest, arms and legs, so a turn at one joint carries everything beyond it.
 * Lengths are in metres of the reference adult and are scaled once, at the root. The two public
 * functions share this path and differ only in whether the parts' names are kept. Nothing is
 * remembered between calls.
 */
#include "platform/render/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace fd {

namespace {

// Proportions of a 1.75 m adult; other heights scale uniformly.
constexpr float kReferenceHeight = 1.75f;
constexpr float kShoeHeight = 0.07f;
constexpr float kShin = 0.42f;
constexpr float kThigh = 0.42f;
// With straight legs the soles rest at y = 0: 0.07 + 0.42 + 0.42 gives hips at 0.91. Change a leg
// length and this follows, but kSeatHipY does not.
constexpr float kHipY = kShoeHeight + kShin + kThigh;
constexpr float kHipX = 0.10f;
// Equals kShoeHeight + kShin (0.07 + 0.42), so the shoes still touch the floor when the thighs are
// level and the shins vertical.
constexpr float kSeatHipY = 0.49f;
constexpr float kTorsoBottom = -0.03f;  // relative to the hip joints
constexpr float kTorsoHeight = 0.56f;
constexpr float kShoulderY = 0.49f;  // relative to the hip joints
constexpr float kShoulderX = 0.245f;
constexpr float kUpperArm = 0.30f;
constexpr float kForearm = 0.27f;
constexpr float kNeck = 0.08f;
constexpr float kHeadDiameter = 0.24f;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Keeps the fractional part in a way that also works below zero: 2.25 gives 0.25 and -0.25 gives
// 0.75, so a looping pose runs on smoothly across the wrap.
float wrap(float phase) {
    return phase - std::floor(phase);
}

// Angles of one pose in degrees. Swings are positive forwards (towards +Z); bends fold the
// forearm forwards and the shin backwards, the way elbows and knees do.
struct Pose {
    float hipY = kHipY;
    // Added to hipY, in reference metres, so it moves the whole body, legs included.
    float bob = 0.0f;
    // Tilts only what hangs from the chest frame; the legs stay out of it.
    float lean = 0.0f;
    // A factor between -1 and 1, not an angle; assemble() turns it into millimetres of chest
    // movement.
    float breath = 0.0f;
    float thigh[2] = {0, 0};  // left, right
    float knee[2] = {0, 0};
    float arm[2] = {0, 0};
    float elbow[2] = {0, 0};
    // Swings a hanging arm sideways, away from the body on both sides, because assemble() mirrors
    // the sign for the right arm.
    float armOut = 6.0f;
};

// Looping poses read the sine and cosine of the wrapped phase, where one unit of phase is a full
// cycle. Jump, Kick and Dive instead clamp the phase to 0..1 and hold their end position beyond
// it. Each case sets only what differs from the standing defaults, so a pose value without a case
// yields an upright figure.
Pose poseFor(const FigureDraw& figure) {
    Pose pose;
    const float cycle = 2.0f * std::numbers::pi_v<float> * wrap(figure.phase);
    const float s = std::sin(cycle);
    const float c = std::cos(cycle);
    switch (figure.pose) {
        case FigurePose::Idle:
            pose.breath = s;
            pose.elbow[0] = pose.elbow[1] = 8.0f;
            pose.armOut = 6.0f + 1.5f * s;
            break;
        case FigurePose::Walk:
        case FigurePose::Run: {
            const bool run = figure.pose == FigurePose::Run;
            const float legSwing = run ? 45.0f : 25.0f;
            const float kneeLift = run ? 75.0f : 30.0f;
            const float armSwing = run ? 40.0f : 20.0f;
            // At phase 0.25 a walker's left thigh is 25 degrees forward and the right one 25
            // degrees back; at 0.75 they have changed places.
            pose.thigh[0] = legSwing * s;
            pose.thigh[1] = -legSwing * s;
            // The knee folds while its leg passes under the body, which is when its swing is fastest.
            pose.knee[0] = 5.0f + kneeLift * std::max(0.0f, c);
            pose.knee[1] = 5.0f + kneeLift * std::max(0.0f, -c);
            // Each arm swings against the leg on its own side.
            pose.arm[0] = -armSwing * s;
            pose.arm[1] = armSwing * s;
            pose.elbow[0] = pose.elbow[1] = run ? 85.0f : 15.0f;
            pose.lean = run ? 12.0f : 3.0f;
            // Squaring the cosine gives two rises per cycle, one for each step: highest at phases
            // 0 and 0.5 as the legs pass each other, and zero at full stride, when the spread legs
            // reach less far down.
            pose.bob = (run ? 0.05f : 0.02f) * c * c;
            break;
        }
        case FigurePose::Sit:
            pose.hipY = kSeatHipY;
            // The knee's 90 degrees backwards cancels the thigh's 90 forwards, which leaves the
            // shins vertical.
            pose.thigh[0] = pose.thigh[1] = 90.0f;
            pose.knee[0] = pose.knee[1] = 90.0f;
            pose.arm[0] = pose.arm[1] = 25.0f;
            pose.elbow[0] = pose.elbow[1] = 60.0f;
            break;
        case FigurePose::Jump: {
            // Rises from 0 to 1 at phase 0.5 and returns to 0 at phase 1. Only the limbs move: bob
            // stays 0, so height off the ground has to come from the figure's transform.
            const float arc = std::sin(std::numbers::pi_v<float> * std::clamp(figure.phase, 0.0f, 1.0f));
            pose.thigh[0] = pose.thigh[1] = 60.0f * arc;
            pose.knee[0] = pose.knee[1] = 100.0f * arc;
            pose.arm[0] = pose.arm[1] = 150.0f * arc;
            pose.elbow[0] = pose.elbow[1] = 15.0f;
            pose.armOut = 6.0f + 14.0f * arc;
            break;
        }
        case FigurePose::Kick: {
            // Three running steps up to the ball, then the right leg swings back and through.
            const float p = std::clamp(figure.phase, 0.0f, 1.0f);
            if (p < 0.7f) {
                // Spreads one and a half sine cycles, thus three half swings, over phases 0 to
                // 0.7. At 0.35 the sine is -1, which puts the right thigh 30 degrees forward.
                const float step = std::sin(2.0f * std::numbers::pi_v<float> * p * 1.5f / 0.7f);
                pose.thigh[0] = 30.0f * step;
                pose.thigh[1] = -30.0f * step;
                pose.knee[0] = pose.knee[1] = 25.0f;
                pose.arm[0] = -25.0f * step;
                pose.arm[1] = 25.0f * step;
                pose.elbow[0] = pose.elbow[1] = 60.0f;
                pose.lean = 8.0f;
            } else {
                const float t = (p - 0.7f) / 0.3f;  // 0 wound up, 1 followed through
                // The right thigh sweeps from -40 to 80 degrees while its knee straightens from 70
                // to 0. Halfway, at phase 0.85, they stand at 20 and 35.
                pose.thigh[1] = -40.0f + 120.0f * t;
                pose.knee[1] = 70.0f * (1.0f - t);
                pose.thigh[0] = -5.0f;
                pose.arm[0] = 35.0f * t;
                pose.arm[1] = -30.0f;
                pose.armOut = 6.0f + 30.0f * t;
                pose.lean = -6.0f * t;
            }
            break;
        }
        case FigurePose::Dive: {
            // A quarter of a sine wave: quick at first, easing into full stretch at phase 1 and
            // staying there. Phase 0.5 already gives about 0.71.
            const float stretch =
                std::sin(0.5f * std::numbers::pi_v<float> * std::clamp(figure.phase, 0.0f, 1.0f));
            pose.arm[0] = pose.arm[1] = 170.0f * stretch;
            pose.armOut = 6.0f + 40.0f * stretch;
            pose.thigh[0] = 25.0f * stretch;
            pose.thigh[1] = -15.0f * stretch;
            pose.knee[0] = 40.0f * stretch;
            pose.lean = 10.0f * stretch;
            pose.bob = 0.25f * stretch;
            break;
        }
        case FigurePose::Dance: {
            // The remainder of a negative number is negative in C++, so 3 is added before the
            // second one. Variant -2 becomes 1 here; with a single remainder it would fall into
            // the default case.
            switch (((figure.variant % 3) + 3) % 3) {
                case 0:  // arms up, swaying on bent knees
                    pose.arm[0] = 150.0f + 20.0f * s;
                    pose.arm[1] = 150.0f - 20.0f * s;
                    pose.armOut = 20.0f + 15.0f * s;
                    pose.knee[0] = pose.knee[1] = 15.0f + 15.0f * c * c;
                    pose.thigh[0] = pose.thigh[1] = 8.0f * c * c;
                    pose.bob = -0.05f * c * c;
                    break;
                case 1:  // pumping the fists in turn, stepping on the spot
                    // Clipping s and -s at zero gives each side its own half of the cycle. At
                    // phase 0.25 the left arm is at 150 degrees and the left knee up, while the
                    // right arm waits at 90.
                    pose.arm[0] = 90.0f + 60.0f * std::max(0.0f, s);
                    pose.arm[1] = 90.0f + 60.0f * std::max(0.0f, -s);
                    pose.elbow[0] = pose.elbow[1] = 70.0f;
                    pose.thigh[0] = 35.0f * std::max(0.0f, s);
                    pose.thigh[1] = 35.0f * std::max(0.0f, -s);
                    pose.knee[0] = 50.0f * std::max(0.0f, s);
                    pose.knee[1] = 50.0f * std::max(0.0f, -s);
                    break;
                default:  // arms wide, kicking the legs out in turn
                    pose.armOut = 70.0f + 10.0f * c;
                    pose.elbow[0] = pose.elbow[1] = 20.0f;
                    pose.thigh[0] = 45.0f * std::max(0.0f, s);
                    pose.thigh[1] = 45.0f * std::max(0.0f, -s);
                    pose.lean = -4.0f;
                    pose.bob = 0.04f * std::abs(s);
                    break;
            }
            break;
        }
        case FigurePose::Clap:
            // Forearms up in front, the hands meeting once a beat.
            pose.arm[0] = pose.arm[1] = 70.0f;
            pose.elbow[0] = pose.elbow[1] = 50.0f;
            pose.armOut = -14.0f + 14.0f * std::abs(s);
            pose.breath = s;
            break;
    }
    return pose;
}

glm::mat4 rotateX(float degrees) {
    return glm::rotate(glm::mat4(1.0f), radians(degrees), {1, 0, 0});
}
glm::mat4 rotateZ(float degrees) {
    return glm::rotate(glm::mat4(1.0f), radians(degrees), {0, 0, 1});
}
glm::mat4 translate(glm::vec3 v) {
    return glm::translate(glm::mat4(1.0f), v);
}
glm::mat4 scale(glm::vec3 v) {
    return glm::scale(glm::mat4(1.0f), v);
}

// A capsule hanging from `joint` along its -Y, `length` long and `thickness` wide.
glm::mat4 limb(const glm::mat4& joint, float length, float thickness) {
    return joint * translate({0, -length * 0.5f, 0}) * scale({thickness, length * 0.5f, thickness});
}

// Collects parts with their names, or only their draws straight into the renderer's list, so
// drawing figures every frame allocates nothing once that list has grown.
struct Assembler {
    // Borrowed pointers, each of which may be null to skip that output; both lists must outlive
    // the assembler.
    std::vector<FigurePart>* parts = nullptr;
    std::vector<MeshDraw>* draws = nullptr;
    void add(FigurePartKind kind, Primitive primitive, const glm::mat4& model, glm::vec4 colour,
             TextureId texture = kNoTexture) {
        MeshDraw draw;
        draw.primitive = primitive;
        draw.model = model;
        draw.colour = colour;
        draw.texture = texture;
        if (parts) parts->push_back({kind, draw});
        if (draws) draws->push_back(draw);
    }
};

// Builds the frames from the root outwards. Each matrix is its parent's multiplied on the right by
// a local offset and turn, so the parent must be complete before a child uses it.
void assemble(const FigureDraw& figure, Assembler& out) {
    const Pose pose = poseFor(figure);
    const FigureOutfit& outfit = figure.outfit;
    // The lower bound keeps the scale positive; a zero height would flatten the figure and a
    // negative one would mirror it. A height of 1.4 gives k = 0.8.
    const float k = std::max(figure.height, 0.05f) / kReferenceHeight;
    const glm::mat4 root = figure.transform * scale(glm::vec3(k));
    const glm::mat4 hips = root * translate({0, pose.hipY + pose.bob, 0});
    const glm::mat4 chest = hips * rotateX(pose.lean);

    // Breathing lifts the chest and the shoulders together by a few millimetres.
    const float breathLift = 0.006f * pose.breath;
    const float torsoHeight = kTorsoHeight + breathLift;
    // The centre is raised by half the current height, so breathing moves the top of the box while
    // its bottom stays at kTorsoBottom.
    out.add(FigurePartKind::Torso, Primitive::Box,
            chest * translate({0, kTorsoBottom + torsoHeight * 0.5f, 0}) *
                scale({0.38f, torsoHeight, 0.22f + 0.01f * pose.breath}),
            outfit.shirt, outfit.shirtTexture);

    const float neckBase = kTorsoBottom + torsoHeight;
    // The extra 0.02 of length sinks the neck one centimetre into both torso and head, so no gap
    // shows.
    out.add(FigurePartKind::Neck, Primitive::Cylinder,
            chest * translate({0, neckBase + kNeck * 0.5f, 0}) * scale({0.10f, kNeck + 0.02f, 0.10f}),
            outfit.skin);
    const glm::mat4 head = chest * translate({0, neckBase + kNeck + kHeadDiameter * 0.5f, 0});
    out.add(FigurePartKind::Head, Primitive::Sphere, head * scale(glm::vec3(kHeadDiameter)), outfit.skin);
    // Wider than the head but shifted up and back: its front reaches z = 0.1125 against the head's
    // 0.12, which leaves the face uncovered.
    out.add(FigurePartKind::Hair, Primitive::Sphere,
            head * translate({0, 0.04f, -0.015f}) * scale({0.26f, 0.18f, 0.255f}), outfit.hair);
    const glm::vec4 eyeColour{0.08f, 0.08f, 0.10f, 1.0f};
    // The eye's centre lies about 0.115 from the head's centre, just inside the 0.12 radius, so
    // roughly a centimetre of the small sphere shows.
    out.add(FigurePartKind::LeftEye, Primitive::Sphere,
            head * translate({0.045f, 0.015f, 0.105f}) * scale(glm::vec3(0.035f)), eyeColour);
    out.add(FigurePartKind::RightEye, Primitive::Sphere,
            head * translate({-0.045f, 0.015f, 0.105f}) * scale(glm::vec3(0.035f)), eyeColour);

    // Index 0 is left and 1 is right in these tables, as in the arrays of Pose; the loop below
    // relies on both agreeing.
    const FigurePartKind upperArms[2] = {FigurePartKind::LeftUpperArm, FigurePartKind::RightUpperArm};
    const FigurePartKind forearms[2] = {FigurePartKind::LeftForearm, FigurePartKind::RightForearm};
    const FigurePartKind hands[2] = {FigurePartKind::LeftHand, FigurePartKind::RightHand};
    const FigurePartKind thighs[2] = {FigurePartKind::LeftThigh, FigurePartKind::RightThigh};
    const FigurePartKind shins[2] = {FigurePartKind::LeftShin, FigurePartKind::RightShin};
    const FigurePartKind shoes[2] = {FigurePartKind::LeftShoe, FigurePartKind::RightShoe};

    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;  // left is +X

        // The forward swing is applied first and the sideways spread second, about the chest's own
        // Z axis. The swing is negated because a positive turn about X carries a hanging limb
        // backwards.
        const glm::mat4 shoulder = chest * translate({sign * kShoulderX, kShoulderY + breathLift, 0}) *
                                   rotateZ(sign * pose.armOut) * rotateX(-pose.arm[side]);
        out.add(upperArms[side], Primitive::Capsule, limb(shoulder, kUpperArm, 0.10f), outfit.sleeves);
        // The forearm inherits the upper arm's turn, so the angles add up: a runner's arm at 40
        // degrees with the elbow at 85 points the forearm 125 degrees from straight down.
        const glm::mat4 elbow = shoulder * translate({0, -kUpperArm, 0}) * rotateX(-pose.elbow[side]);
        out.add(forearms[side], Primitive::Capsule, limb(elbow, kForearm, 0.085f), outfit.skin);
        out.add(hands[side], Primitive::Sphere,
                elbow * translate({0, -kForearm - 0.03f, 0}) * scale(glm::vec3(0.09f)), outfit.skin);

        // Starts from the hips rather than the chest, so that leaning does not swing the legs off
        // the ground.
        const glm::mat4 hip = hips * translate({sign * kHipX, 0, 0}) * rotateX(-pose.thigh[side]);
        out.add(thighs[side], Primitive::Capsule, limb(hip, kThigh, 0.15f), outfit.trousers);
        // The sign is the opposite of the elbow's, since a knee folds backwards.
        const glm::mat4 knee = hip * translate({0, -kThigh, 0}) * rotateX(pose.knee[side]);
        out.add(shins[side], Primitive::Capsule, limb(knee, kShin, 0.12f), outfit.trousers);
        // The shoe has no joint of its own and turns with the shin. The 0.04 offset puts the toe
        // at 0.16 and the heel at -0.08.
        out.add(
            shoes[side], Primitive::Box,
            knee * translate({0, -kShin - kShoeHeight * 0.5f, 0.04f}) * scale({0.11f, kShoeHeight, 0.24f}),
            outfit.shoes);
    }
}

}  // namespace

std::vector<FigurePart> buildFigure(const FigureDraw& figure) {
    std::vector<FigurePart> parts;
    // Six parts for torso and head plus six for each side; raise it when assemble() gains a part,
    // to avoid a second allocation.
    parts.reserve(18);
    Assembler out;
    out.parts = &parts;
    assemble(figure, out);
    return parts;
}

// Adds to whatever the list already holds, so several figures can share one; emptying it is up to
// the caller.
void appendFigureDraws(const FigureDraw& figure, std::vector<MeshDraw>& out) {
    Assembler assembler;
    assembler.draws = &out;
    assemble(figure, assembler);
}

}  // namespace fd
