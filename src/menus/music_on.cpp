#include "menus/music_on.h"

#include "platform/core/world.h"

namespace fd {

FD_COMPONENT(MusicOn);

void MusicOn::created() {
    MusicOn* first = instance.get();
    if (first && first != this) {
        // Switched off first: the audio source beside it must not start a second track this frame.
        object().setActive(false);
        world().remove(object());
        return;
    }
    instance = this;
    world().keepAcrossScenes(object());
}

void MusicOn::removed() {
    if (instance.get() == this) instance = Ref<MusicOn>();
}

}  // namespace fd
