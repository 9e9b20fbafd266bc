/*
 * Ties each component class of this module to the type name it is registered under.
 */
#include "platform/core/core_types.h"

#include "platform/core/animation_events.h"
#include "platform/core/camera.h"
#include "platform/core/reflect.h"

namespace fd {

void registerCoreTypes() {
    registerType<AnimationEvents>("AnimationEvents");
    registerType<Camera>("Camera");
}

}  // namespace fd
