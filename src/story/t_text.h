#pragma once
// Types its statement into a label once, when its object first starts, appending to whatever the
// label shows. The win popup's text: the level controller sets the statement, then activates it.
#include <string>

#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class T_Text : public Behaviour {
public:
    static constexpr float kPace = 0.04f;  // seconds between characters

    std::string Statement;
    Ref<Text> MyText;
    std::string clip = "click";

    static void describe(Schema<T_Text>& s);

    void funRecall();
    void StartText();
    void ButtonClick();

    void started() override;

private:
    Routine typing();
};

}  // namespace fd
