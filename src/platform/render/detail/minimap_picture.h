#pragma once
// The minimap's world is drawn into a picture of its own, north-up and larger than the map, and
// shown from there, turned and moved with the map: drawing the town from above again every frame
// costs a software driver as much as a third of a frame. The picture is drawn again when the map
// has moved too far for it, changed scale, size or background, and every few frames so that
// people and cars move on it too. The dots are drawn over it live, by the UI.
#include <array>

#include <glm/glm.hpp>

#include "platform/render/detail/gl.h"
#include "platform/render/render_frame.h"
#include "platform/render/ui_layout.h"

namespace fd::detail {

// World to clip space of `map` shown in `rect` (pixels): from above, `map.extent` metres across
// the shorter side, the heading up.
glm::mat4 minimapViewProjection(const UiMinimap& map, const PixelRect& rect, bool leftHanded);

class MinimapPicture {
public:
    // Frames a picture is shown before it is drawn again, however still the map is.
    static constexpr int kFramesShown = 4;

    MinimapPicture() = default;
    ~MinimapPicture();
    MinimapPicture(const MinimapPicture&) = delete;
    MinimapPicture& operator=(const MinimapPicture&) = delete;

    // Once a frame for the map this picture serves: true when it has to be drawn again, between
    // begin() and end(), with viewProjection().
    bool update(const UiMinimap& map, const PixelRect& rect, bool leftHanded);
    // Makes the picture the target (cleared to the map's background) and its view the viewport;
    // end() gives the previous framebuffer and viewport back. False when the driver refuses it.
    bool begin();
    void end();

    const glm::mat4& viewProjection() const { return viewProjection_; }
    float pixelsPerMetre() const { return static_cast<float>(side_) / metres_; }
    float pixelsAcross() const { return static_cast<float>(side_); }
    glm::vec3 centre() const { return centre_; }
    GLuint texture() const { return colour_; }
    // The picture's texture coordinates at the rectangle's corners as `map` shows it now: top
    // left, top right, bottom right, bottom left.
    std::array<glm::vec2, 4> cornerUvs(const UiMinimap& map, const PixelRect& rect, bool leftHanded) const;

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int side_ = 0;         // pixels of the square picture
    float metres_ = 1.0f;  // world metres across it
    glm::vec3 centre_{0.0f};
    glm::vec4 background_{0.0f};
    bool showFigures_ = true;
    bool leftHanded_ = false;
    int shown_ = 0;  // frames since it was drawn
    bool drawn_ = false;
    glm::mat4 viewProjection_{1.0f};
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {};
};

}  // namespace fd::detail
