#pragma once
// An image: a colour, or a sprite tinted by it, partly shown by its fill amount. Disabling the
// component hides it.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

class Image final : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    std::string sprite;  // a name under assets/sprites, or empty for a plain colour
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    // Where the fill starts: 0 the left, the bottom or twelve o'clock (clockwise); 1 the right, the
    // top or anticlockwise.
    int fillOrigin = 0;
    // Rounded corners in reference pixels; negative leaves it to the interface's look (plain
    // panels and buttons rounded, sprites and what spans the screen square), 0 keeps them square.
    float cornerRadius = -1;

    static void describe(Schema<Image>& s) {
        s.field("color", &Image::color)
            .field("sprite", &Image::sprite)
            .field("fillAmount", &Image::fillAmount)
            .field("fillMethod", &Image::fillMethod)
            .field("fillOrigin", &Image::fillOrigin)
            .field("cornerRadius", &Image::cornerRadius);
    }
    void setFill(float amount);  // kept in 0..1
};

}  // namespace fd
