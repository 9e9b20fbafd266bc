#pragma once
// Types its statement on request, clearing the label first. Callers that change the statement
// while a typing runs deactivate and reactivate the label's object first: that stops the old typing,
// which would otherwise go on appending its own characters between the new ones.
#include "story/typed_text.h"

namespace fd {

class TextRepeatText : public TypedText {
public:
    TextRepeatText() : TypedText(Label::Clear) {}

    static void describe(Schema<TextRepeatText>& s);
};

}  // namespace fd
