#pragma once
// The sky: a dome around the eye on the far plane, drawn after the solid world so that only the
// pixels nothing covers are shaded (llvmpipe rejects the others on depth before their shader
// runs). Deep blue overhead, pale at the horizon in the same colour the haze fades the distance
// into, and a warm glow around the sun.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/detail/gl.h"
#include "platform/render/render_frame.h"

namespace fd::detail {

class SkyDome {
public:
    SkyDome() = default;
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    bool create(std::string* error);
    // `viewProjection` is the camera's, `toSun` points from the ground to the sun.
    void draw(const SkyLook& sky, const glm::mat4& viewProjection, glm::vec3 eye, glm::vec3 toSun);

private:
    GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
    GLint viewProjection_ = -1, eye_ = -1, zenith_ = -1, horizon_ = -1, toSun_ = -1;
};

}  // namespace fd::detail
