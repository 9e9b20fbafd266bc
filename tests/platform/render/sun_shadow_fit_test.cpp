// Where the sun's shadow map lies over the camera's view: all of the shadowed slice inside it, and
// steady under a moving camera (moved in whole texels only, the same size at every turn).
#include "platform/render/detail/sun_shadow.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fd::detail {
namespace {

constexpr float kNear = 0.3f, kFar = 500.0f, kDistance = 45.0f;
const glm::vec3 kSun{-0.35f, -1.0f, 0.45f};

glm::mat4 cameraViewProjection(glm::vec3 eye, glm::vec3 target) {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, kNear, kFar) *
           glm::lookAt(eye, target, {0, 1, 0});
}

glm::vec3 toMap(const SunShadowFit& fit, glm::vec3 world) {
    const glm::vec4 clip = fit.viewProjection * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(SunShadowFit, CoversWhatTheCameraSeesUpToTheShadowDistance) {
    struct Case {
        const char* name;
        glm::vec3 eye, target;
    };
    const Case cases[] = {
        {"follow camera above and behind", {0, 6, -8}, {0, 1, 4}},
        {"looking straight down", {10, 30, 10}, {10, 0, 10.01f}},
        {"level with the ground", {-40, 1.6f, 20}, {0, 1.6f, 20}},
    };
    for (const Case& c : cases) {
        const glm::mat4 camera = cameraViewProjection(c.eye, c.target);
        const SunShadowFit fit = fitSunShadow(camera, kNear, kFar, kSun, kDistance);
        const glm::vec3 forward = glm::normalize(c.target - c.eye);
        const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0) + forward * 1e-3f));
        const glm::vec3 up = glm::cross(right, forward);
        // Points across the view at several depths up to the shadow distance, and above the slice
        // towards the sun (a roof casting into the view).
        for (float depth : {kNear, 5.0f, 20.0f, kDistance * 0.99f})
            for (float sx : {-0.95f, 0.0f, 0.95f})
                for (float sy : {-0.95f, 0.0f, 0.95f}) {
                    const float halfHeight = depth * std::tan(glm::radians(30.0f));
                    const glm::vec3 p = c.eye + forward * depth + right * (sx * halfHeight * 16.0f / 9.0f) +
                                        up * (sy * halfHeight);
                    for (float lift : {0.0f, 30.0f}) {
                        const glm::vec3 m = toMap(fit, p - glm::normalize(kSun) * lift);
                        EXPECT_LE(std::abs(m.x), 1.0f) << c.name;
                        EXPECT_LE(std::abs(m.y), 1.0f) << c.name;
                        EXPECT_LE(std::abs(m.z), 1.0f)
                            << c.name << " at depth " << depth << " lifted " << lift;
                    }
                }
        EXPECT_LT(fit.metresAcross, 4.0f * kDistance) << c.name;
    }
}

TEST(SunShadowFit, MovesInWholeTexelsAndKeepsItsSizeAsTheCameraTurns) {
    const glm::vec3 eye{3, 6, -8};
    const SunShadowFit first =
        fitSunShadow(cameraViewProjection(eye, {3, 1, 4}), kNear, kFar, kSun, kDistance);
    for (float step : {0.013f, 0.4f, 2.7f}) {
        const glm::vec3 moved = eye + glm::vec3(step, 0, step * 0.5f);
        const SunShadowFit next = fitSunShadow(cameraViewProjection(moved, moved + glm::vec3(0, -5, 12)),
                                               kNear, kFar, kSun, kDistance);
        // Turning does not change the square's size: the slice's bounding sphere does not turn.
        EXPECT_FLOAT_EQ(next.metresAcross, first.metresAcross) << step;
        // A fixed point of the ground lands the same fraction of a texel into its texel.
        const glm::vec3 ground{1.0f, 0.0f, 6.0f};
        const float texels = static_cast<float>(kSunShadowSize) * 0.5f;
        const glm::vec2 a = glm::vec2(toMap(first, ground)) * texels,
                        b = glm::vec2(toMap(next, ground)) * texels;
        const glm::vec2 shift = b - a;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << step;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << step;
    }
}

}  // namespace
}  // namespace fd::detail
