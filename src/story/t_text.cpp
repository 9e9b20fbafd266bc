#include "story/t_text.h"

#include "platform/core/world.h"
#include "story/typed_units.h"

namespace fd {

void T_Text::describe(Schema<T_Text>& s) {
    s.field("Statement", &T_Text::Statement)
        .field("MyText", &T_Text::MyText)
        .field("clip", &T_Text::clip)
        .op("funRecall", &T_Text::funRecall)
        .op("StartText", &T_Text::StartText)
        .op("ButtonClick", &T_Text::ButtonClick);
}

void T_Text::started() {
    StartText();
}

void T_Text::funRecall() {
    StartText();
}

void T_Text::StartText() {
    startRoutine(typing());
}

void T_Text::ButtonClick() {
    world().playSound(clip, 0.8f);
}

Routine T_Text::typing() {
    // The statement is taken when typing begins; a running sequence never restarts itself.
    for (const std::string& unit : typedUnits(Statement)) {
        MyText->text += unit;
        co_await seconds(kPace);
    }
}

}  // namespace fd
