/*
 * Claims one music instance per run; removal clears the reference only for its holder.
 */
#include "menus/music_on.h"

#include "platform/core/helpers.h"

namespace fd {

void MusicOn::created() {
    claimOncePerRun(*this, instance);
}

void MusicOn::removed() {
    if (instance.get() == this) instance = Ref<MusicOn>();
}

}  // namespace fd
