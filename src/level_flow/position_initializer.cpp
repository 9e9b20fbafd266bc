/*
 * Runs once when started: the target is switched on, takes this object's pose, and this object is
 * removed.
 */
#include "level_flow/position_initializer.h"

#include "platform/core/world.h"

namespace fd {

void PositionInitializer::started() {
    TheObject->setActive(true);
    TheObject->setPosition(object().position());
    TheObject->setRotation(object().rotation());
    world().remove(object());
}

}  // namespace fd
