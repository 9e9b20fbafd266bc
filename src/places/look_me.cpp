/*
 * Faces `Target` first and steps sideways second, so the step follows the fresh heading and the
 * path bends round the target.
 */
#include "places/look_me.h"

#include "platform/core/world.h"

namespace fd {

void LookMe::describe(Schema<LookMe>& s) {
    s.field("Target", &LookMe::Target);
}

void LookMe::update() {
    GameObject* target = Target.get();
    if (!target) return;
    object().lookAt(target->position());
    object().translate(Vec3(kSideSpeed * world().time().deltaTime, 0, 0), Space::Self);
}

}  // namespace fd
