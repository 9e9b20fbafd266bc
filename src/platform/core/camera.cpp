/*
 * Picks the enabled camera of greatest depth; on a tie the first one found stays.
 */
#include "platform/core/camera.h"

#include "platform/core/world.h"

namespace fd {

Camera* activeCamera(const World& world) {
    Camera* best = nullptr;
    for (auto* c : world.findAll<Camera>())
        if (c->isEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace fd
