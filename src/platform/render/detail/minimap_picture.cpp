#include "platform/render/detail/minimap_picture.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fd::detail {

glm::mat4 minimapViewProjection(const UiMinimap& map, const PixelRect& rect, bool leftHanded) {
    const float shorter = std::max(std::min(rect.width(), rect.height()), 1.0f);
    const float half = std::max(map.extent, 0.01f) * 0.5f;
    const float halfW = half * rect.width() / shorter;
    const float halfH = half * rect.height() / shorter;
    const float heading = glm::radians(map.headingDegrees);
    const float forward = leftHanded ? 1.0f : -1.0f;
    const glm::vec3 up{forward * std::sin(heading), 0.0f, forward * std::cos(heading)};
    constexpr float kAbove = 400.0f;
    glm::mat4 view = glm::lookAt(map.centre + glm::vec3(0, kAbove, 0), map.centre, up);
    // A left-handed world looks right in GL only through a mirror.
    if (leftHanded) view = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * view;
    return glm::ortho(-halfW, halfW, -halfH, halfH, 1.0f, kAbove * 2.0f) * view;
}

namespace {

// The picture reaches this much past what the map can show (the circle round its rectangle, or
// the rectangle of a map that does not turn): the map can move by that before the picture must
// follow, which it does every few frames anyway.
constexpr float kMargin = 0.1f;
// Textures larger than this are drawn smaller, a little softer.
constexpr int kLargestSide = 1024;

}  // namespace

MinimapPicture::~MinimapPicture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool MinimapPicture::update(const UiMinimap& map, const PixelRect& rect, bool leftHanded) {
    const float shorter = std::max(std::min(rect.width(), rect.height()), 1.0f);
    const float pixelsPerMetre = shorter / std::max(map.extent, 0.01f);
    // Metres from the map's centre to the edges of what it shows, east-west and north-south: its
    // rectangle's half size when it shows north up for good, else its corners whichever way it
    // turns. A smaller picture is fewer pixels and less of the town to draw into it.
    const glm::vec2 half = glm::vec2(rect.width(), rect.height()) * 0.5f / pixelsPerMetre;
    const bool upright = !map.turns && map.headingDegrees == 0.0f;
    const glm::vec2 reach = upright ? half : glm::vec2(glm::length(half));
    const float metres = 2.0f * std::max(reach.x, reach.y) * (1.0f + kMargin);
    const int side = std::clamp(static_cast<int>(std::ceil(metres * pixelsPerMetre)), 1, kLargestSide);
    const glm::vec2 moved = glm::abs(glm::vec2(map.centre.x - centre_.x, map.centre.z - centre_.z));
    const bool fits = drawn_ && side == side_ && std::abs(metres - metres_) <= 1e-3f * metres &&
                      glm::all(glm::lessThanEqual(moved, glm::vec2(0.5f * metres_) - reach)) &&
                      background_ == map.background && showFigures_ == map.showFigures &&
                      leftHanded_ == leftHanded;
    if (fits && ++shown_ < kFramesShown) return false;

    if (side != side_ && colour_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        glDeleteTextures(1, &colour_);
        framebuffer_ = colour_ = depth_ = 0;
    }
    side_ = side;
    metres_ = metres;
    centre_ = map.centre;
    background_ = map.background;
    showFigures_ = map.showFigures;
    leftHanded_ = leftHanded;
    shown_ = 0;
    drawn_ = true;
    if (!colour_) {
        // The texture is made here, before the UI that shows it is put together; its
        // framebuffer waits for the first drawing.
        glGenTextures(1, &colour_);
        glActiveTexture(GL_TEXTURE0);  // unit 1 keeps the sun's shadow map
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side_, side_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    UiMinimap north = map;
    north.extent = metres;
    north.headingDegrees = 0.0f;
    viewProjection_ = minimapViewProjection(north, PixelRect{{0, 0}, {1, 1}}, leftHanded);
    return true;
}

bool MinimapPicture::begin() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    if (!framebuffer_) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side_, side_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        end();
        drawn_ = false;
        return false;
    }
    glViewport(0, 0, side_, side_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(background_.r, background_.g, background_.b, background_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void MinimapPicture::end() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

std::array<glm::vec2, 4> MinimapPicture::cornerUvs(const UiMinimap& map, const PixelRect& rect,
                                                   bool leftHanded) const {
    // Each corner of the map as it is now, back to the ground, then into the picture's view; both
    // look straight down, so the height does not matter.
    const glm::mat4 toPicture = viewProjection_ * glm::inverse(minimapViewProjection(map, rect, leftHanded));
    const glm::vec2 corners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    std::array<glm::vec2, 4> uvs;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 clip = toPicture * glm::vec4(corners[i], 0.0f, 1.0f);
        uvs[static_cast<std::size_t>(i)] = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
    }
    return uvs;
}

}  // namespace fd::detail
