#pragma once
#include <glm/glm.hpp>

namespace fd::detail {

// The six planes of a view's frustum straight from the matrix rows, normalised so that a point's
// signed distance is in world units (positive inside).
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 t = glm::transpose(viewProjection);
        const glm::vec4 rows[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                   t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (int i = 0; i < 6; ++i) planes[i] = rows[i] / glm::length(glm::vec3(rows[i]));
    }

    bool seesSphere(glm::vec3 centre, float radius) const {
        for (const glm::vec4& plane : planes)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
        return true;
    }
};

// How many pixels a sphere's radius covers on screen: `pixelsPerUnit` is pixels per metre at one
// metre away (or everywhere, in an orthographic view). A sphere round the eye covers the screen.
inline float pixelsOfRadius(glm::vec3 centre, float radius, glm::vec3 eye, float pixelsPerUnit,
                            bool orthographic) {
    if (orthographic) return radius * pixelsPerUnit;
    const float distance = glm::length(centre - eye);
    return distance > radius ? radius * pixelsPerUnit / distance : 1e9f;
}

}  // namespace fd::detail
