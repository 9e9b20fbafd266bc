#pragma once
// The root of a UI tree. Its reference size is scaled to the window (matching height), so panels
// laid out for 1280 x 720 read the same at 800 x 480. Higher sortOrder draws on top and is hit first
// (the popup layer is a canvas with a higher order).
#include "platform/core/reflect.h"
#include "platform/ui/ui_rect.h"

namespace fd {

class Canvas : public Component {
public:
    Vec2 referenceSize{1280, 720};
    int sortOrder = 0;

    static void describe(Schema<Canvas>& s) {
        s.field("referenceSize", &Canvas::referenceSize).field("sortOrder", &Canvas::sortOrder);
    }
};

// The screen rectangle of a UI object for a screen of that size: its UiRect laid inside its
// parents' up to the canvas (an object without a UiRect fills its parent).
ScreenRect screenRectOf(const GameObject& object, Vec2 screenSize);
// The canvas an object belongs to, if any.
Canvas* canvasOf(const GameObject& object);

}  // namespace fd
