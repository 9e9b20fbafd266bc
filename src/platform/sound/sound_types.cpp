/*
 * Makes the sound component known to the type registry by name.
 */
#include "platform/sound/sound_types.h"

#include "platform/core/reflect.h"
#include "platform/sound/audio_source.h"

namespace fd {

void registerSoundTypes() {
    registerType<AudioSource>("AudioSource");
}

}  // namespace fd
