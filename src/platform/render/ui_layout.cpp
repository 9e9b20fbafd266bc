/*
 * Places UI rectangles in a viewport and cuts partly filled images into triangles. canvasScale
 * compares the viewport with the reference size, resolveRect uses that scale to get pixels, and
 * fillTriangles covers the shown part of such a pixel rectangle. Texture coordinates are taken
 * from the whole rectangle, so a partial fill uncovers the picture instead of squeezing it.
 * Nothing is kept between calls.
 */
#include "platform/render/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fd {

float canvasScale(const UiCanvas& canvas, glm::vec2 viewport) {
    // An empty size on either side would put zero into the logarithms and into resolveRect's
    // division, so the scale falls back to 1.
    if (canvas.referenceSize.x <= 0.0f || canvas.referenceSize.y <= 0.0f || viewport.x <= 0.0f ||
        viewport.y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms keeps a window twice as wide and half as tall at the same scale.
    const float logWidth = std::log2(viewport.x / canvas.referenceSize.x);
    const float logHeight = std::log2(viewport.y / canvas.referenceSize.y);
    // A match of 0 follows the width alone and 1 the height alone. With a viewport twice the
    // reference width and equal height, the logs are 1 and 0, and a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// Anchors are fractions of the canvas and offsets are reference pixels. For a viewport 800 wide at
// scale 2 the canvas is 400 wide; both anchors at 0.5 with offsets -50 and 50 give 150 to 250, so
// 300 to 500 in pixels.
PixelRect resolveRect(const UiPlacement& rect, const UiCanvas& canvas, glm::vec2 viewport) {
    const float scale = canvasScale(canvas, viewport);
    const glm::vec2 canvasSize = viewport / scale;
    PixelRect out;
    out.min = (rect.anchorMin * canvasSize + rect.offsetMin) * scale;
    out.max = (rect.anchorMax * canvasSize + rect.offsetMax) * scale;
    return out;
}

namespace {

glm::vec2 uvAt(const PixelRect& rect, glm::vec4 uv, glm::vec2 point) {
    // The lower bound keeps a rectangle without width or height from dividing by zero.
    const glm::vec2 t = (point - rect.min) / glm::max(rect.max - rect.min, glm::vec2(1e-6f));
    return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

void addTriangle(std::vector<UiFillVertex>& out, const PixelRect& rect, glm::vec4 uv, glm::vec2 a,
                 glm::vec2 b, glm::vec2 c) {
    out.push_back({a, uvAt(rect, uv, a)});
    out.push_back({b, uvAt(rect, uv, b)});
    out.push_back({c, uvAt(rect, uv, c)});
}

void addQuad(std::vector<UiFillVertex>& out, const PixelRect& rect, glm::vec4 uv, glm::vec2 min,
             glm::vec2 max) {
    addTriangle(out, rect, uv, min, {max.x, min.y}, max);
    addTriangle(out, rect, uv, min, max, {min.x, max.y});
}

// Where a ray from the centre at `angle` (clockwise from twelve o'clock, or anticlockwise when
// reversed) leaves the rectangle.
glm::vec2 edgePoint(const PixelRect& rect, float angle, bool reversed) {
    const glm::vec2 half = (rect.max - rect.min) * 0.5f;
    // Y points down, so angle 0 gives (0, -1), straight up, and a quarter turn gives (1, 0), to
    // the right.
    glm::vec2 dir{std::sin(angle), -std::cos(angle)};
    if (reversed) dir.x = -dir.x;
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    // The side reached first ends the ray. With half sizes 50 and 20 at angle 0, tx is 1e30 and ty
    // is 20, which lands on the middle of the top side.
    return rect.centre() + dir * std::min(tx, ty);
}

}  // namespace

std::vector<UiFillVertex> fillTriangles(const PixelRect& rect, glm::vec4 uv, UiFill method, float amount,
                                        bool reversed) {
    std::vector<UiFillVertex> out;
    if (rect.width() <= 0.0f || rect.height() <= 0.0f) return out;
    const float shown = method == UiFill::None ? 1.0f : std::clamp(amount, 0.0f, 1.0f);
    if (shown <= 0.0f) return out;

    switch (method) {
        case UiFill::None:
            addQuad(out, rect, uv, rect.min, rect.max);
            break;
        case UiFill::Horizontal: {
            // At a quarter of a 200 pixel width, w is 50: the left 50 pixels, or the right 50 when
            // reversed.
            const float w = rect.width() * shown;
            if (reversed) {
                addQuad(out, rect, uv, {rect.max.x - w, rect.min.y}, rect.max);
            } else {
                addQuad(out, rect, uv, rect.min, {rect.min.x + w, rect.max.y});
            }
            break;
        }
        case UiFill::Vertical: {
            // Grows from the bottom edge upwards, or from the top downwards when reversed.
            const float h = rect.height() * shown;
            if (reversed) {
                addQuad(out, rect, uv, rect.min, {rect.max.x, rect.min.y + h});
            } else {
                addQuad(out, rect, uv, {rect.min.x, rect.max.y - h}, rect.max);
            }
            break;
        }
        case UiFill::Radial: {
            const float full = 2.0f * std::numbers::pi_v<float>;
            const float end = full * shown;
            const glm::vec2 half = (rect.max - rect.min) * 0.5f;
            // Angle from twelve o'clock to the top right corner; a square gives pi / 4.
            const float corner = std::atan2(half.x, half.y);
            // Corners split the sweep so that every triangle stays inside one side's wedge.
            std::vector<float> angles{0.0f};
            // The corners are listed in ascending order. A square at half fill ends at pi, so only
            // pi / 4 and 3 pi / 4 are added and the fan has three triangles.
            for (float a : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                            full - corner})
                if (a < end) angles.push_back(a);
            angles.push_back(end);
            const glm::vec2 centre = rect.centre();
            for (std::size_t i = 0; i + 1 < angles.size(); ++i)
                addTriangle(out, rect, uv, centre, edgePoint(rect, angles[i], reversed),
                            edgePoint(rect, angles[i + 1], reversed));
            break;
        }
    }
    return out;
}

}  // namespace fd
