/*
 * Pairs each UI component class with the text name it is registered under, in a single function
 * that holds no state.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/minimap.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_rect.h"

namespace fd {

void registerUiTypes() {
    // The name is a separate string literal, so renaming the C++ class does not change what it is
    // registered as.
    registerType<UiRect>("UiRect");
    registerType<Canvas>("Canvas");
    registerType<Text>("Text");
    registerType<Image>("Image");
    registerType<CanvasGroup>("CanvasGroup");
    registerType<Button>("Button");
    registerType<Scrollbar>("Scrollbar");
    registerType<TouchStick>("TouchStick");
    registerType<MinimapMarker>("MinimapMarker");
    registerType<Minimap>("Minimap");
}

}  // namespace fd
