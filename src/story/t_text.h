#pragma once
// Types its statement into a label once, when its object first starts, appending to whatever the
// label shows. The win popup's text: the level controller sets the statement, then activates it.
#include "story/typed_text.h"

namespace fd {

class T_Text : public TypedText {
public:
    T_Text() : TypedText(Label::Append) {}

    static void describe(Schema<T_Text>& s);

    void started() override;
};

}  // namespace fd
