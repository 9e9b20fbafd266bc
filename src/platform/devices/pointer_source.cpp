/*
 * Follows the mouse and each finger from press to lift and turns their drags into axes, held
 * buttons and UI presses. down() picks a role by what lies under the press, and move() and up()
 * act on that role, so a drag keeps its meaning wherever it goes. Events only gather state (the
 * joystick, the summed look movement, the latches); contribute() hands it over once per sample and
 * clears the part that must not count twice.
 */
#include "platform/devices/pointer_source.h"

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/window_event.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_rect.h"

namespace fd {

namespace {
// Only enabled sticks count; with none, down() falls back to the left half of the screen.
bool anyJoystickPlace(const World& world) {
    for (TouchStick* stick : world.findAll<TouchStick>())
        if (stick->isEnabled()) return true;
    return false;
}
}  // namespace

void PointerSource::handle(const WindowEvent& event, World& world, Vec2 screenSize) {
    // An event without a usable size keeps the last good one, as the y flip and the scaling depend
    // on it.
    if (screenSize.x > 0 && screenSize.y > 0) screen_ = screenSize;
    switch (event.kind) {
        case WindowEventKind::MouseDown:
            // The middle button does nothing; the right one only turns the camera.
            if (event.button == 1) down(kMouse, event.position, world, true);
            // Skips down(), so a right press neither hits the UI nor fires. If the left button
            // already has a role, that role stays.
            if (event.button == 3 && !pointers_.count(kMouse))
                pointers_[kMouse] = {Role::Look, event.position, {}, {}};
            return;
        case WindowEventKind::MouseUp:
            if (event.button == 1 || event.button == 3) up(kMouse);
            return;
        case WindowEventKind::MouseMove:
            move(kMouse, event.position, event.delta);
            return;
        case WindowEventKind::TouchDown:
            down(event.finger, event.position, world, false);
            return;
        case WindowEventKind::TouchMove:
            move(event.finger, event.position, event.delta);
            return;
        case WindowEventKind::TouchUp:
            up(event.finger);
            return;
        case WindowEventKind::FocusLost:
            releaseAll();
            return;
        default:
            return;
    }
}

void PointerSource::down(std::int64_t id, Vec2 at, World& world, bool mouse) {
    Pointer& p = pointers_[id];
    // The joystick push is measured from here, where the finger landed, not from the middle of the
    // drawn stick.
    p.origin = at;
    // The hit test counts from the bottom-left, the window from the top-left.
    const UiTarget target = uiTargetAt(world, Vec2(at.x, screen_.y - at.y), screen_);
    if (target.scrollbar) {
        p.role = Role::Scrollbar;
        p.bar = target.scrollbar;
        // The bar jumps to the pressed point at once, without waiting for a move.
        drag(p, at);
        return;
    }
    if (Button* button = target.button) {
        p.role = Role::Button;
        if (!button->inputButton.empty()) {
            p.holds = button->inputButton;
            held_[p.holds].press();
        }
        // Comes last, when this pointer's role and latch are already set, because the press takes
        // effect inside this call.
        button->press();
        return;
    }
    // Reached only when neither a scrollbar nor a button took the press; a mouse press that steers
    // or looks fires as well.
    if (mouse) fire_.press();
    if (target.stick || (at.x < screen_.x * 0.5f && !anyJoystickPlace(world))) {
        // One finger steers; a second one on the left half does nothing.
        if (joystickOwner_ != kNobody) {
            p.role = Role::Nothing;
            return;
        }
        p.role = Role::Joystick;
        joystickOwner_ = id;
        joystick_ = Vec2(0);
    } else {
        p.role = Role::Look;
    }
}

void PointerSource::move(std::int64_t id, Vec2 at, Vec2 delta) {
    auto found = pointers_.find(id);
    if (found == pointers_.end()) return;
    const Pointer& p = found->second;
    // Turns window pixels into pixels of the 1280 by 720 reference, so the same drag feels alike
    // on any screen size.
    const float perReference = 1 / uiScaleFor(Vec2(1280, 720), screen_);
    if (p.role == Role::Joystick) {
        // With perReference at 1, a drag of 45 right and 45 up gives (0.5, 0.5), and one of 135
        // right gives 1.5, which is cut to length 1 below.
        Vec2 push = (at - p.origin) * perReference / kJoystickRadius;
        push.y = -push.y;
        const float length = glm::length(push);
        if (length > 1) push /= length;
        joystick_ = push;
        joystickUnseen_ = push;
    } else if (p.role == Role::Look) {
        // Summed, since several moves can arrive before one sample. With perReference at 1, a
        // delta of (10, 5) adds (1.2, -0.6).
        look_ += Vec2(delta.x, -delta.y) * perReference * kLookPerPixel;
    } else if (p.role == Role::Scrollbar) {
        drag(p, at);
    }
}

void PointerSource::drag(const Pointer& p, Vec2 at) const {
    // The bar can be gone before the drag ends, so the reference is checked on each move.
    Scrollbar* bar = p.bar.get();
    if (!bar) return;
    const ScreenRect track = screenRectOf(bar->object(), screen_);
    bar->setValue(scrollValueAt(track, Vec2(at.x, screen_.y - at.y)));
}

void PointerSource::up(std::int64_t id) {
    auto found = pointers_.find(id);
    if (found == pointers_.end()) return;
    // joystickUnseen_ is left alone here, so a flick that is already over still reaches the next
    // sample.
    if (found->second.role == Role::Joystick && joystickOwner_ == id) {
        joystickOwner_ = kNobody;
        joystick_ = Vec2(0);
    }
    if (id == kMouse) fire_.release();
    // Copied because the erase below destroys the pointer, and the bar's release runs only after
    // that.
    const Ref<Scrollbar> dragged = found->second.bar;
    if (!found->second.holds.empty()) {
        // Another finger may still hold the same button.
        bool stillHeld = false;
        for (auto& [other, p] : pointers_)
            if (other != id && p.holds == found->second.holds) stillHeld = true;
        if (!stillHeld) held_[found->second.holds].release();
    }
    pointers_.erase(found);
    if (Scrollbar* bar = dragged.get()) bar->release();
}

void PointerSource::releaseAll() {
    // Copied first: a release call may change what the pointers drag.
    std::vector<Ref<Scrollbar>> dragged;
    for (auto& [id, p] : pointers_)
        if (p.bar) dragged.push_back(p.bar);
    // Later moves and lifts of these pointers find no entry and are ignored until a new press.
    pointers_.clear();
    joystickOwner_ = kNobody;
    joystick_ = joystickUnseen_ = look_ = Vec2(0);
    fire_.reset();
    for (auto& [name, latch] : held_) latch.reset();
    for (auto& bar : dragged)
        if (bar) bar->release();
}

void PointerSource::contribute(InputContribution& frame) {
    // While held, the current push counts; after a lift, the last push not yet sampled counts
    // once, then zero.
    const Vec2 stick = joystickHeld() ? joystick_ : joystickUnseen_;
    joystickUnseen_ = Vec2(0);
    frame.offerAxis("Horizontal", stick.x);
    frame.offerAxis("Vertical", stick.y);
    frame.offerAxis("Mouse X", look_.x);
    frame.offerAxis("Mouse Y", look_.y);
    look_ = Vec2(0);
    if (fire_.sample()) frame.holdButton("Fire1");
    for (auto& [name, latch] : held_)
        if (latch.sample()) frame.holdButton(name);
}

}  // namespace fd
