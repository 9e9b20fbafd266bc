#pragma once
// The root of a UI tree. Its reference size is scaled to fit the window whole (by the height on a
// screen wider than 16:9, by the width on a narrower one such as 4:3), so panels laid out for
// 1280 x 720 are never cut, only given more room along one side. Higher sortOrder draws on top and
// is hit first (the popup layer is a canvas with a higher order).
#include <algorithm>

#include "platform/core/reflect.h"
#include "platform/ui/ui_rect.h"

namespace fd {

class Canvas final : public Component {
public:
    Vec2 referenceSize{1280, 720};
    int sortOrder = 0;
    // The arrows, the d-pad and the left stick move the keyboard and controller focus between this
    // canvas's buttons (platform/ui/ui_focus.h). A play interface turns it off: there they steer
    // the player.
    bool arrowFocus = true;

    static void describe(Schema<Canvas>& s) {
        s.field("referenceSize", &Canvas::referenceSize)
            .field("sortOrder", &Canvas::sortOrder)
            .field("arrowFocus", &Canvas::arrowFocus);
    }
};

// Real pixels per reference pixel: the reference area fits the screen whole.
inline float uiScaleFor(Vec2 referenceSize, Vec2 screen) {
    const float byWidth = screen.x / std::max(1.f, referenceSize.x);
    const float byHeight = screen.y / std::max(1.f, referenceSize.y);
    return std::max(1e-6f, std::min(byWidth, byHeight));
}

// The screen rectangle of a UI object for a screen of that size: its UiRect laid inside its
// parents' up to the canvas (an object without a UiRect fills its parent).
ScreenRect screenRectOf(const GameObject& object, Vec2 screenSize);
// The canvas an object belongs to, if any.
Canvas* canvasOf(const GameObject& object);

}  // namespace fd
