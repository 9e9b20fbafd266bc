#pragma once
// The anchored rectangle of a UI object, inside its parent's rectangle (the canvas at the root).
// Anchors and pivot are fractions of the parent (0,0 bottom-left .. 1,1 top-right); `position` is
// the pivot's offset from the anchor point and `size` the extra size over the anchored span, both
// in reference pixels of the canvas (1280 x 720 unless the canvas says otherwise).
#include "platform/core/reflect.h"

namespace fd {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class UiRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    static void describe(Schema<UiRect>& s) {
        s.field("anchorMin", &UiRect::anchorMin)
            .field("anchorMax", &UiRect::anchorMax)
            .field("pivot", &UiRect::pivot)
            .field("position", &UiRect::position)
            .field("size", &UiRect::size);
    }
    // This rectangle inside a parent rectangle, in the same units.
    ScreenRect within(const ScreenRect& parent) const;
};

}  // namespace fd
