#include "economy/in_app_camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void InAppCamera::update() {
    GameObject& self = object();
    if (GameObject* look = Player.get()) self.lookAt(look->position());
    if (GameObject* stand = Target.get()) {
        // A long frame arrives at the stand instead of overshooting it.
        float t = std::clamp(kGlideRate * world().time().deltaTime, 0.0f, 1.0f);
        self.setPosition(glm::mix(self.position(), stand->position(), t));
    }
}

}  // namespace fd
