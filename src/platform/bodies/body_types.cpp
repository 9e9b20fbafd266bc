/*
 * Ties each component type to the name it is registered under; of the volumes, the box, sphere and
 * capsule are registered, not Volume itself.
 */
#include "platform/bodies/body_types.h"

#include "platform/bodies/body.h"
#include "platform/bodies/character_mover.h"
#include "platform/bodies/volume.h"
#include "platform/core/reflect.h"

namespace fd {

void registerBodyTypes() {
    registerType<BoxVolume>("BoxVolume");
    registerType<SphereVolume>("SphereVolume");
    registerType<CapsuleVolume>("CapsuleVolume");
    registerType<Body>("Body");
    registerType<CharacterMover>("CharacterMover");
}

}  // namespace fd
