#pragma once
// How to use: turns the UI's reference-pixel rectangles into real pixels of a viewport the way
// the renderer draws them, so the input side can hit-test a touch against the same rectangle a
// button was drawn in: resolveRect(button.rect, frame.canvas, windowSize).contains(touch).
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_frame.h"

namespace fd {

// Pixels, origin top-left, Y down.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

// Real pixels per reference pixel for a viewport of `viewport` pixels.
float canvasScale(const UiCanvas& canvas, glm::vec2 viewport);
PixelRect resolveRect(const UiPlacement& rect, const UiCanvas& canvas, glm::vec2 viewport);

struct UiFillVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

// The triangles (three vertices each) that show `amount` of an image filling `rect` with the
// texture part `uv` (u0, v0, u1, v1), for each fill method; an empty list when nothing shows.
std::vector<UiFillVertex> fillTriangles(const PixelRect& rect, glm::vec4 uv, UiFill method, float amount,
                                        bool reversed);

}  // namespace fd
