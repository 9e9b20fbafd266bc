#pragma once
// A text label. `text` is what game code reads and writes.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text final : public Component {
public:
    std::string text;
    int fontSize = 28;
    Vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;

    static void describe(Schema<Text>& s) {
        s.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("align", &Text::align)
            .field("bold", &Text::bold);
    }
};

}  // namespace fd
