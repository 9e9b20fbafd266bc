/*
 * Turns the keeper afresh in every late update from the goals the ball still needs. The keeper
 * object is yawed so that its body points along the guarded side, then the figure inside is turned
 * back towards the ball.
 */
#include "sports/keeper_guard.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace fd {

void KeeperGuard::describe(Schema<KeeperGuard>& s) {
    s.field("Ball", &KeeperGuard::Ball).field("DaughterSide", &KeeperGuard::DaughterSide);
}

void KeeperGuard::lateUpdate() {
    auto* own = object().get<Animator>();
    if (!Ball || (own && !own->isEnabled())) return;
    GameObject* body = object().firstChild();
    if (!body) return;
    Vec3 guarded = passSideFor(Ball->count) == PassSide::Daughter ? -DaughterSide : DaughterSide;
    guarded.y = 0;
    // A direction with no level part has no yaw, so the keeper stays as it is.
    if (glm::length(guarded) < 1e-4f) return;
    // The keeper's own yaw that turns its body, set at 90 degrees to it, along the guarded side.
    const float diveYaw = glm::degrees(std::atan2(guarded.x, guarded.z));
    const Vec3 bodyForward = body->localRotation() * Vec3(0, 0, 1);
    // Guarding (0, 0, 1) gives a dive yaw of 0; a body set at 90 degrees then needs a keeper yaw
    // of -90.
    const float keeperYaw = diveYaw - glm::degrees(std::atan2(bodyForward.x, bodyForward.z));
    object().setEuler(Vec3(0, keeperYaw, 0));
    if (GameObject* figure = body->firstChild(); figure && Ball->object().activeInHierarchy()) {
        Vec3 toBall = Ball->object().position() - figure->position();
        toBall.y = 0;
        if (glm::length(toBall) > 1e-4f) {
            const float worldYaw = glm::degrees(std::atan2(toBall.x, toBall.z));
            // The body already carries diveYaw, so only the difference is left for the figure.
            figure->setLocalEuler(Vec3(0, worldYaw - diveYaw, 0));
        }
    }
}

}  // namespace fd
