/*
 * Exposes the inherited typing fields and operations, adding none.
 */
#include "story/text_repeat_text.h"

namespace fd {

void TextRepeatText::describe(Schema<TextRepeatText>& s) {
    describeTyping(s);
}

}  // namespace fd
