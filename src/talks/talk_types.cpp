/*
 * Registers ChatBox and PickMe with the reflection layer, each under its class name.
 */
#include "talks/talk_types.h"

#include "platform/core/reflect.h"
#include "talks/chat_box.h"
#include "talks/pick_me.h"

namespace fd {

void registerTalkTypes() {
    registerType<ChatBox>("ChatBox");
    registerType<PickMe>("PickMe");
}

}  // namespace fd
