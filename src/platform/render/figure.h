#pragma once
// How to use: the renderer calls buildFigure() for every FigureDraw of a frame; call it yourself
// only to find where a part ends up (a prop in a hand, a test of a pose). The figure is made of
// primitives, posed from the pose kind and phase alone, so the same input gives the same picture.
//
// Sitting keeps the origin on the floor under the hips and lowers the hips to chair height
// (about a quarter of the height), thighs forward and shins down.
#include <cstdint>
#include <vector>

#include "platform/render/render_frame.h"

namespace fd {

enum class FigurePartKind : std::uint8_t {
    Head,
    Hair,
    LeftEye,
    RightEye,
    Neck,
    Torso,
    LeftUpperArm,
    RightUpperArm,
    LeftForearm,
    RightForearm,
    LeftHand,
    RightHand,
    LeftThigh,
    RightThigh,
    LeftShin,
    RightShin,
    LeftShoe,
    RightShoe,
};

struct FigurePart {
    FigurePartKind kind = FigurePartKind::Torso;
    MeshDraw draw;
};

// The figure's left is its local +X (it faces +Z).
std::vector<FigurePart> buildFigure(const FigureDraw& figure);
// Appends the parts' draws only, for the renderer's batches.
void appendFigureDraws(const FigureDraw& figure, std::vector<MeshDraw>& out);

}  // namespace fd
