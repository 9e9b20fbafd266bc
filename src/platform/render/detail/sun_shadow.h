#pragma once
// The sun's shadow map: a depth picture of the world seen from the sun, over the part of the world
// the camera sees up to the light's shadow distance. Each frame the renderer fits it
// (fitSunShadow), draws the solid meshes into it between begin() and end() with its depth-only
// program, then samples it while drawing the camera's view (sun_light_glsl.h).
//
// Sized for the software renderer: llvmpipe fills 1024 x 1024 depth pixels in well under a
// millisecond, and the filtered taps soften its texels into a shadow edge rather than steps.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/detail/gl.h"

namespace fd::detail {

inline constexpr int kSunShadowSize = 1024;

// The map covers what the camera sees up to the light's shadow distance; past that eye depth
// (the shadow's end) lit shapes are drawn by programs without the lookups, which llvmpipe would
// otherwise pay for on every pixel of the far ground. A shape reaching across the end is drawn by
// both, each clipped to its side (gl_ClipDistance[0]); the shadow fades out before the end so the
// two sides meet unseen.
enum class ShadowBand : std::uint8_t { Near, Far, Across };

// The band of a bounding sphere whose centre lies at `eyeDepth` (clip w); without an end (0)
// everything is near.
inline ShadowBand shadowBand(float eyeDepth, float radius, float shadowEnd) {
    if (shadowEnd <= 0.0f || eyeDepth + radius <= shadowEnd) return ShadowBand::Near;
    return eyeDepth - radius >= shadowEnd ? ShadowBand::Far : ShadowBand::Across;
}

// Draws a batch of `band`: `nearSide()` draws it with the shadowed programs, `farSide()` with
// those without the lookups; a shape across the end is drawn by both, each clipped to its side.
template <class Near, class Far>
void drawInBand(ShadowBand band, Near nearSide, Far farSide) {
    if (band == ShadowBand::Near) return nearSide();
    if (band == ShadowBand::Far) return farSide();
    glEnable(GL_CLIP_DISTANCE0);
    nearSide();
    farSide();
    glDisable(GL_CLIP_DISTANCE0);
}

struct SunShadowFit {
    glm::mat4 viewProjection{1.0f};  // world to the map's clip space
    float metresAcross = 0.0f;       // of the square the map covers
};

// The sun's orthographic view over what `cameraViewProjection` sees from its near plane up to
// `distance` metres ahead (`nearPlane` and `farPlane` are the camera's). The square is fixed in
// size by the slice's bounding sphere and moved in whole texels, so the shadows neither swim nor
// crawl as the camera turns and moves. Shapes up to `reach` metres towards the sun beyond the
// slice still cast into it (a tall building behind the camera).
SunShadowFit fitSunShadow(const glm::mat4& cameraViewProjection, float nearPlane, float farPlane,
                          glm::vec3 lightDirection, float distance, int mapSize = kSunShadowSize,
                          float reach = 120.0f);

// Maps clip space (-1..1) to the map's texture space (0..1), for the shader's lookups.
glm::mat4 shadowTextureMatrix(const glm::mat4& sunViewProjection);

class SunShadowMap {
public:
    SunShadowMap() = default;
    ~SunShadowMap();
    SunShadowMap(const SunShadowMap&) = delete;
    SunShadowMap& operator=(const SunShadowMap&) = delete;

    // Needs a current GL 3.3 context; false with `error` set when the driver refuses the map.
    bool create(std::string* error);

    // Makes the map the target of the next draws (cleared, both faces drawn, depth pushed back) and
    // its depth-only program current with `viewProjection`; end() gives the previous framebuffer
    // and viewport back.
    void begin(const glm::mat4& viewProjection);
    void end();

    GLuint texture() const { return texture_; }
    // The depth-only program begin() makes current, for draws with their own program choice.
    GLuint program() const { return program_; }

private:
    GLuint framebuffer_ = 0, texture_ = 0, program_ = 0;
    GLint viewProjection_ = -1;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {};
};

}  // namespace fd::detail
