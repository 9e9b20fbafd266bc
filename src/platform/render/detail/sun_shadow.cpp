#include "platform/render/detail/sun_shadow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/detail/gl_program.h"

namespace fd::detail {
namespace {

// Only the positions and the instance's model matrix: the same vertex arrays as the colour pass.
constexpr const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

}  // namespace

SunShadowFit fitSunShadow(const glm::mat4& cameraViewProjection, float nearPlane, float farPlane,
                          glm::vec3 lightDirection, float distance, int mapSize, float reach) {
    // The camera's view from its near plane to `distance`: the corners of both planes, found by
    // sliding along the rays from the near corners to the far ones (eye depth is linear along them).
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    const float slice =
        std::clamp((distance - nearPlane) / std::max(farPlane - nearPlane, 1e-3f), 0.0f, 1.0f);
    glm::vec3 corners[8];
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearCorner = inverse * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 farCorner = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 a = glm::vec3(nearCorner) / nearCorner.w;
            const glm::vec3 b = glm::vec3(farCorner) / farCorner.w;
            corners[n++] = a;
            corners[n++] = glm::mix(a, b, slice);
        }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c * 0.125f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Whole centimetres: a radius that changes by rounding noise would resize the texels each frame.
    radius = std::ceil(std::max(radius, 0.5f) * 100.0f) / 100.0f;

    glm::vec3 towardsGround =
        glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 up =
        std::abs(towardsGround.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The sun's view looks at the world's origin; the square is then moved to the slice's centre
    // in whole texels of the map.
    const glm::mat4 view = glm::lookAt(-towardsGround, glm::vec3(0.0f), up);
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 middle = glm::vec3(view * glm::vec4(centre, 1.0f));
    middle.x = std::floor(middle.x / texel + 0.5f) * texel;
    middle.y = std::floor(middle.y / texel + 0.5f) * texel;
    // Eye space looks along -z: the slice spans middle.z +- radius, casters reach up to `reach`
    // beyond it towards the sun.
    const glm::mat4 projection =
        glm::ortho(middle.x - radius, middle.x + radius, middle.y - radius, middle.y + radius,
                   -middle.z - radius - reach, -middle.z + radius);
    return {projection * view, 2.0f * radius};
}

glm::mat4 shadowTextureMatrix(const glm::mat4& sunViewProjection) {
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * sunViewProjection;
}

SunShadowMap::~SunShadowMap() {
    if (program_) glDeleteProgram(program_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SunShadowMap::create(std::string* error) {
    program_ = buildProgram(kDepthVertexShader, kDepthFragmentShader, error);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSunShadowSize, kSunShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison is the hardware's own 2 x 2 softening.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the map everything is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete && error) *error = "the sun's shadow map cannot be drawn into";
    return complete;
}

void SunShadowMap::begin(const glm::mat4& viewProjection) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSunShadowSize, kSunShadowSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Planes and open shapes cast from either side; the offset keeps lit faces from shadowing
    // themselves where their depth and the map's meet.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.0f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void SunShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace fd::detail
