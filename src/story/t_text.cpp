/*
 * Adds only the start trigger; the typing itself is inherited from TypedText.
 */
#include "story/t_text.h"

namespace fd {

void T_Text::describe(Schema<T_Text>& s) {
    describeTyping(s);
}

void T_Text::started() {
    StartText();
}

}  // namespace fd
