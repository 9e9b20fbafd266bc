/*
 * Lays UI objects out on the screen, decides whether a button may be pressed, and runs the calls
 * bound to buttons and scrollbars. Layout and group checks walk the parent chain afresh on each
 * call, so a changed parent or anchor counts at once. Buttons and scrollbars also report to the
 * focus and axis services when enabled or disabled, if the world has those services.
 */
#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/scrollbar_axes.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"

namespace fd {

// Size is added to the span between the anchors, so with anchors apart a size of 0 fills that
// span. With both anchors and the pivot at 0.5, size 50 and position 10 in a parent 200 wide, the
// anchor point is 110 and the left edge 85.
ScreenRect UiRect::within(const ScreenRect& p) const {
    float x0 = p.x + p.width * anchorMin.x, x1 = p.x + p.width * anchorMax.x;
    float y0 = p.y + p.height * anchorMin.y, y1 = p.y + p.height * anchorMax.y;
    float w = (x1 - x0) + size.x, h = (y1 - y0) + size.y;
    float ax = x0 + (x1 - x0) * pivot.x + position.x;
    float ay = y0 + (y1 - y0) * pivot.y + position.y;
    return ScreenRect{ax - w * pivot.x, ay - h * pivot.y, w, h};
}

Canvas* canvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) found = c;  // the outermost canvas lays the tree out
    return found;
}

ScreenRect screenRectOf(const GameObject& object, Vec2 screen) {
    // Walk up to the canvas, then lay the rectangles out going down.
    std::vector<const GameObject*> chain;
    const GameObject* canvasObject = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (o->get<Canvas>()) canvasObject = o;
    }
    Vec2 ref{1280, 720};
    if (canvasObject) ref = canvasObject->get<Canvas>()->referenceSize;
    const float scale = uiScaleFor(ref, screen);
    // A 1600 x 1200 screen with a 1280 x 720 reference has scale 1.25, so the root is 1280 x 960
    // units.
    ScreenRect r{0, 0, screen.x / scale, screen.y / scale};  // in reference units, at least ref
    // Rectangles count only below the outermost canvas, whose own UiRect is skipped; without a
    // canvas the whole chain counts.
    bool below = canvasObject == nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it == canvasObject) {
            below = true;
            continue;
        }
        if (!below) continue;
        if (auto* rect = (*it)->get<UiRect>()) r = rect->within(r);
    }
    return ScreenRect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

float groupAlpha(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->get<CanvasGroup>()) a *= std::clamp(g->alpha, 0.f, 1.f);
    return a;
}

bool groupsAllowPress(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->get<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Image::setFill(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

std::string Button::whyNotPressable() const {
    const GameObject& o = object();
    // Tested first, because the later answers read the object's state and path.
    if (o.isNull()) return "the button is not in a scene";
    if (!o.activeInHierarchy()) return o.path() + " is not active";
    if (!isEnabled()) return o.path() + ": its Button is disabled";
    if (!interactable) return o.path() + " is not interactable";
    if (!groupsAllowPress(o)) return o.path() + " is covered by a group that is not interactable";
    return {};
}

bool Button::press() {
    std::string why = whyNotPressable();
    if (!why.empty()) {
        log::info("press refused: " + why);
        return false;
    }
    // update() takes one off each time, so the look lasts six updates.
    pressedFrames = 6;
    if (!clickSound.empty()) world().playSound(clickSound, clickVolume);
    // Copied: a bound call may load a scene or change this button's bindings.
    auto calls = onClick;
    // A call may press another button; the outer press is the current one again afterwards.
    Button* outer = std::exchange(current_, this);
    // From here on only locals and a static are used, so a call may remove this button.
    for (auto& c : calls) c.invoke();
    current_ = outer;
    return true;
}

void Button::enabled() {
    if (auto* focus = world().service<UiFocus>()) focus->buttonLive(*this);
}

void Button::disabled() {
    if (auto* focus = world().service<UiFocus>()) focus->buttonGone(*this);
}

void Scrollbar::setValue(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // Stopping here also ends the loop when a bound call sets the same value again.
    if (v == value) return;
    value = v;
    auto calls = onValueChanged;
    // Passes v, not `value`, so the later calls get the same number even if an earlier one moved
    // the scrollbar.
    for (auto& c : calls) c.invokeWith(CallArg{v});
}

void Scrollbar::release() {
    auto calls = onRelease;
    for (auto& c : calls) c.invoke();
}

float Scrollbar::axisValue() const {
    // The middle gives 0 and the ends plus or minus inputScale; 0.75 with a scale of 2 gives 1.
    return (std::clamp(value, 0.f, 1.f) - 0.5f) * 2 * inputScale;
}

void Scrollbar::enabled() {
    if (auto* axes = world().service<ScrollbarAxes>()) axes->add(*this);
}

void Scrollbar::disabled() {
    if (auto* axes = world().service<ScrollbarAxes>()) axes->remove(*this);
}

ScrollHandle scrollHandleOf(const ScreenRect& track, float value) {
    value = std::clamp(value, 0.f, 1.f);
    ScrollHandle h{track.width >= track.height, track.x, track.y, track.width, track.height};
    if (h.horizontal) {
        // On a 300 x 20 track the handle is 60 wide and travels 240, so value 0.5 puts it 120 from
        // the left.
        h.width = std::max(track.height, track.width * Scrollbar::kHandleFraction);
        h.x = track.x + value * (track.width - h.width);
    } else {
        h.height = std::max(track.width, track.height * Scrollbar::kHandleFraction);
        h.y = track.y + value * (track.height - h.height);
    }
    return h;
}

float scrollValueAt(const ScreenRect& track, Vec2 point) {
    // The handle's size does not depend on the value, so 0 serves to measure it.
    const ScrollHandle h = scrollHandleOf(track, 0);
    const float travel = h.horizontal ? track.width - h.width : track.height - h.height;
    // On a square track the handle fills everything; this avoids dividing by zero and answers with
    // the middle, which is rest for an axis.
    if (travel <= 0) return 0.5f;
    // Half the handle is taken off so that its middle, not its edge, meets the point: 150 along
    // that 300 x 20 track gives (150 - 30) / 240 = 0.5.
    const float along = h.horizontal ? point.x - track.x - h.width / 2 : point.y - track.y - h.height / 2;
    return std::clamp(along / travel, 0.f, 1.f);
}

}  // namespace fd
