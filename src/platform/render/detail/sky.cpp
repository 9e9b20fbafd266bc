/*
 * Builds a unit sphere of directions once and draws it around the eye as the sky. create()
 * compiles the program, looks up its uniforms and uploads the vertices and indices; draw() then
 * only sets uniforms and issues one indexed call, so create() must have succeeded first. Each
 * vertex gets its colour from its direction alone: height blends the horizon into the zenith, and
 * closeness to the sun adds the glow. Creating, drawing and destroying all need a current GL
 * context.
 */
#include "platform/render/detail/sky.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/detail/gl_program.h"

namespace fd::detail {
namespace {

// A dome of directions around the eye, pushed onto the far plane. Its colour is worked out per
// vertex and only blended across the triangles: per pixel the sky costs one interpolated colour.
constexpr const char* kSkyVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
out vec3 vColour;
void main() {
    vec4 clip = uViewProjection * vec4(uEye + aDirection, 1.0);
    gl_Position = clip.xyww;
    float up = max(aDirection.y, 0.0);
    vec3 colour = mix(uHorizon, uZenith, sqrt(up));
    // The glow stays above the horizon: below it the dome meets the haze at the view's end, which
    // is the horizon's colour alone.
    float sun = aDirection.y > 0.0 ? max(dot(aDirection, uToSun), 0.0) : 0.0;
    vColour = colour + vec3(1.0, 0.9, 0.7) * (pow(sun, 6.0) * 0.22);
}
)";

constexpr const char* kSkyFragmentShader = R"(#version 330 core
in vec3 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour, 1.0);
}
)";

// Rings of the whole sphere of directions from straight up to straight down (below the horizon
// it keeps the horizon's colour, for a view past the ground's edge), and segments around.
constexpr int kRings = 24, kSegments = 32;

}  // namespace

// A name still at 0 was never created, so a dome whose create() failed or never ran skips those
// deletes.
SkyDome::~SkyDome() {
    if (program_) glDeleteProgram(program_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyDome::create(std::string* error) {
    program_ = buildProgram(kSkyVertexShader, kSkyFragmentShader, error);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    eye_ = glGetUniformLocation(program_, "uEye");
    zenith_ = glGetUniformLocation(program_, "uZenith");
    horizon_ = glGetUniformLocation(program_, "uHorizon");
    toSun_ = glGetUniformLocation(program_, "uToSun");
    std::vector<glm::vec3> directions;
    // Both loops include their end, giving 25 rings of 33 vertices. Rings step by 7.5 degrees:
    // ring 0 is straight up, ring 12 the horizon, ring 24 straight down. The last vertex of a ring
    // repeats the first direction, so the closing segment needs no wrapped index.
    for (int ring = 0; ring <= kRings; ++ring) {
        const float elevation = glm::radians(90.0f - 180.0f * static_cast<float>(ring) / kRings);
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
            directions.emplace_back(std::cos(elevation) * std::cos(around), std::sin(elevation),
                                    std::cos(elevation) * std::sin(around));
        }
    }
    std::vector<std::uint16_t> triangles;
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            // a lies on this ring and b directly below it on the next. Ring 1, segment 2 gives a =
            // 35 and b = 68, so the triangles 35, 68, 36 and 36, 68, 69. The highest index is 824,
            // well within 16 bits.
            const auto a = static_cast<std::uint16_t>(ring * (kSegments + 1) + segment);
            const auto b = static_cast<std::uint16_t>(a + kSegments + 1);
            triangles.insert(triangles.end(),
                             {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                              static_cast<std::uint16_t>(b + 1)});
        }
    indexCount_ = static_cast<GLsizei>(triangles.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must be made while vao_ is bound; draw() binds
    // nothing but vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint16_t)),
                 triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SkyDome::draw(const SkyLook& sky, const glm::mat4& viewProjection, glm::vec3 eye, glm::vec3 toSun) {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3fv(zenith_, 1, glm::value_ptr(sky.zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(sky.horizon));
    // The directions have length one, so toSun must too for their dot product to be the cosine
    // that shapes the glow.
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    // The shader sets z to w, which puts the dome at depth 1. The depth test in force must
    // therefore accept 1 against a buffer cleared to 1, as GL_LEQUAL does; it is not set here.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    // Culling and depth writes are switched on whatever they were before, so callers cannot count
    // on their own settings surviving.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace fd::detail
