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

}  // namespace fd::detail
