/*
 * Places the enabled markers around the followed object, in units of the view's range.
 */
#include "platform/ui/minimap.h"

#include <algorithm>

#include <cmath>

#include "platform/core/world.h"

namespace fd {

std::vector<Minimap::Shown> Minimap::markers() const {
    std::vector<Shown> out;
    GameObject* centre = target.get();
    if (!centre || range <= 0) return out;
    Vec3 c = centre->position();
    float turn = 0;
    if (rotateWithTarget) {
        Vec3 f = centre->forward();
        turn = std::atan2(f.x, f.z);
    }
    for (auto* m : world().findAll<MinimapMarker>()) {
        if (!m->isEnabled()) continue;
        Vec3 d = m->object().position() - c;
        float x = d.x, z = d.z;
        if (turn != 0) {
            float cs = std::cos(-turn), sn = std::sin(-turn);
            // Turns the target's heading to +y: facing +x, a marker 10 ahead at (10, 0) becomes
            // (0, 10).
            float rx = x * cs + z * sn, rz = -x * sn + z * cs;
            x = rx;
            z = rz;
        }
        Vec2 o(x / range, z / range);
        const float reach = std::max(std::abs(o.x), std::abs(o.y));
        // Dividing by the larger coordinate keeps the direction: (2, 1) goes to (1, 0.5).
        if (reach > 1)
            out.push_back({o / reach, m, true});
        else
            out.push_back({o, m});
    }
    return out;
}

}  // namespace fd
