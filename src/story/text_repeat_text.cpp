#include "story/text_repeat_text.h"

#include "platform/core/world.h"
#include "story/typed_units.h"

namespace fd {

void TextRepeatText::describe(Schema<TextRepeatText>& s) {
    s.field("Statement", &TextRepeatText::Statement)
        .field("MyText", &TextRepeatText::MyText)
        .field("clip", &TextRepeatText::clip)
        .op("funRecall", &TextRepeatText::funRecall)
        .op("StartText", &TextRepeatText::StartText)
        .op("ButtonClick", &TextRepeatText::ButtonClick);
}

void TextRepeatText::funRecall() {
    StartText();
}

void TextRepeatText::StartText() {
    startRoutine(typing());
}

void TextRepeatText::ButtonClick() {
    world().playSound(clip, 0.8f);
}

Routine TextRepeatText::typing() {
    MyText->text.clear();
    for (const std::string& unit : typedUnits(Statement)) {
        MyText->text += unit;
        co_await seconds(kPace);
    }
}

}  // namespace fd
