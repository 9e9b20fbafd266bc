/*
 * Converts between Euler angles in degrees and quaternions. Both directions rely on the order Y *
 * X * Z, so they can only be changed together.
 */
#include "platform/core/math.h"

#include <cmath>

namespace fd {

Quat eulerDegrees(const Vec3& d) {
    Vec3 r = glm::radians(d);
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& q) {
    // Inverse of eulerDegrees (Y * X * Z order).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    sx = std::fmax(-1.f, std::fmin(1.f, sx));
    float x = std::asin(sx);
    float y, z;
    // With x near 90 or 270, y and z turn about the same axis, so z becomes 0 and y takes the
    // whole turn.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.f) d -= 360.f;
    return d;
}

}  // namespace fd
