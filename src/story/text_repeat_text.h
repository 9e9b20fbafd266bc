#pragma once
// Types its statement on request, clearing the label first. Callers that change the statement
// while a typing runs deactivate and reactivate the label's object first: that stops the old typing,
// which would otherwise go on appending its own characters between the new ones.
#include <string>

#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class TextRepeatText : public Behaviour {
public:
    static constexpr float kPace = 0.04f;  // seconds between characters

    std::string Statement;
    Ref<Text> MyText;
    std::string clip = "click";

    static void describe(Schema<TextRepeatText>& s);

    void funRecall();
    void StartText();
    void ButtonClick();

private:
    Routine typing();
};

}  // namespace fd
