#pragma once
// What the two typed-text behaviours share: a statement typed into a label one step of
// typedUnits() every 0.04 s of game time, the click sound of the button that asks for it, and the
// operations the scene files bind ("funRecall", "StartText", "ButtonClick"). T_Text appends to
// what the label shows; TextRepeatText clears the label first.
#include <string>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "story/typed_units.h"

namespace fd {

class TypedText : public Behaviour {
public:
    static constexpr float kPace = 0.04f;  // seconds between characters

    std::string Statement;
    Ref<Text> MyText;
    std::string clip = "click";

    void funRecall() { StartText(); }
    // The statement is taken when typing begins; a running typing never restarts itself.
    void StartText() { startRoutine(typing()); }
    void ButtonClick() { world().playSound(clip, 0.8f); }

protected:
    enum class Label { Append, Clear };
    explicit TypedText(Label label) : label_(label) {}

    template <class Self>
    static void describeTyping(Schema<Self>& s) {
        s.field("Statement", &TypedText::Statement)
            .field("MyText", &TypedText::MyText)
            .field("clip", &TypedText::clip)
            .op("funRecall", &Self::funRecall)
            .op("StartText", &Self::StartText)
            .op("ButtonClick", &Self::ButtonClick);
    }

private:
    Routine typing() {
        if (label_ == Label::Clear) MyText->text.clear();
        for (const std::string& unit : typedUnits(Statement)) {
            MyText->text += unit;
            co_await seconds(kPace);
        }
    }

    Label label_;
};

}  // namespace fd
