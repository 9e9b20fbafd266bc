/*
 * Enters the story behaviours in the reflection registry, each under its class name as a string.
 */
#include "story/story_types.h"

#include "platform/core/reflect.h"
#include "story/new_tutorial.h"
#include "story/t_text.h"
#include "story/text_repeat_text.h"

namespace fd {

void registerStoryTypes() {
    registerType<T_Text>("T_Text");
    registerType<TextRepeatText>("TextRepeatText");
    registerType<NewTutorial>("NewTutorial");
}

}  // namespace fd
