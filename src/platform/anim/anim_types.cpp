/*
 * Registers the two animation components under the names by which reflection knows them.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/reflect.h"

namespace fd {

void registerAnimTypes() {
    registerType<Animator>("Animator");
    registerType<ClipPlayer>("ClipPlayer");
}

}  // namespace fd
