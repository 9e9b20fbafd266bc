#include "menus/music_on.h"

#include "platform/core/helpers.h"

namespace fd {

FD_COMPONENT(MusicOn);

void MusicOn::created() {
    claimOncePerRun(*this, instance);
}

void MusicOn::removed() {
    if (instance.get() == this) instance = Ref<MusicOn>();
}

}  // namespace fd
