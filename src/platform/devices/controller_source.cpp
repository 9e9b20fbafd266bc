/*
 * Turns controller window events into per-pad state, then turns that state into held keys, named
 * axes and named buttons. handle() stores stick positions and feeds presses and releases into
 * latches, in an entry of pads_ per controller id; contribute() later samples those latches and
 * offers the result for every pad in turn. Losing focus resets the pads through releaseAll(),
 * while removing a controller drops its entry.
 */
#include "platform/devices/controller_source.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/input/window_event.h"

namespace fd {
namespace {

// Non-finite input counts as centred. The rest is rescaled so output starts from 0 at the dead
// zone's edge instead of jumping: with a dead zone of 0.2, an input of 0.6 would give (0.6 - 0.2)
// / 0.8 = 0.5.
float deadZoned(float v) {
    if (!std::isfinite(v) || std::fabs(v) < ControllerSource::kDeadZone) return 0;
    // Rescaled so the stick still reaches 1 at the end of its travel.
    const float sign = v < 0 ? -1.0f : 1.0f;
    return sign *
           std::fmin(1.0f, (std::fabs(v) - ControllerSource::kDeadZone) / (1 - ControllerSource::kDeadZone));
}

constexpr std::pair<std::string_view, Key> kButtons[] = {
    {"a", Key::PadA},
    {"b", Key::PadB},
    {"x", Key::PadX},
    {"y", Key::PadY},
    {"dpup", Key::PadUp},
    {"dpdown", Key::PadDown},
    {"dpleft", Key::PadLeft},
    {"dpright", Key::PadRight},
    {"leftshoulder", Key::PadLeftShoulder},
    {"rightshoulder", Key::PadRightShoulder},
    {"start", Key::PadStart},
    {"back", Key::PadBack},
};

std::optional<Key> padKeyOf(std::string_view button) {
    for (const auto& [name, key] : kButtons)
        if (name == button) return key;
    return std::nullopt;
}

// Index into a pad's keys. This relies on PadA being the lowest pad key and the others following
// it without gaps; contribute() does the reverse sum.
std::size_t slot(Key key) {
    return static_cast<std::size_t>(key) - static_cast<std::size_t>(Key::PadA);
}

}  // namespace

void ControllerSource::handle(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEventKind::FocusLost:
            return releaseAll();
        case WindowEventKind::ControllerRemoved:
            pads_.erase(event.controller);
            return;
        case WindowEventKind::ControllerAdded:
            // The lookup itself creates the entry; a pad already known keeps its state.
            pads_[event.controller];
            return;
        case WindowEventKind::ControllerAxis: {
            Pad& pad = pads_[event.controller];
            const std::string_view axis = event.name;
            if (axis == "leftx") pad.leftX = event.value;
            if (axis == "lefty") pad.leftY = event.value;
            if (axis == "rightx") pad.rightX = event.value;
            if (axis == "righty") pad.rightY = event.value;
            if (axis == "righttrigger") {
                // Only crossing 0.5 reaches the latch: going 0.3, 0.6, 0.8 presses once, and
                // falling to 0.5 or below releases.
                const bool was = pad.rightTrigger > 0.5f;
                pad.rightTrigger = event.value;
                const bool is = pad.rightTrigger > 0.5f;
                if (is && !was) pad.fire.press();
                if (!is && was) pad.fire.release();
            }
            return;
        }
        case WindowEventKind::ControllerButtonDown:
        case WindowEventKind::ControllerButtonUp: {
            const auto key = padKeyOf(event.name);
            if (!key) return;
            TapLatch& latch = pads_[event.controller].keys[slot(*key)];
            if (event.kind == WindowEventKind::ControllerButtonDown)
                latch.press();
            else
                latch.release();
            return;
        }
        default:
            return;
    }
}

void ControllerSource::releaseAll() {
    // Entries stay, so the pads remain known, but a stick still pushed reads as centred until its
    // next axis event.
    for (auto& [id, pad] : pads_) pad = Pad{};
}

void ControllerSource::contribute(InputContribution& frame) {
    for (auto& [id, pad] : pads_) {
        std::array<bool, kPadKeys> held{};
        // Each latch is sampled once per call; everything below reads this copy, so all uses of a
        // key agree.
        for (std::size_t i = 0; i < kPadKeys; ++i) held[i] = pad.keys[i].sample();
        auto is = [&](Key k) { return held[slot(k)]; };
        // The stick's d-pad keys are for the menus' focus; the axes keep its own travel. Pads
        // report down as positive y.
        const std::pair<Key, bool> stick[] = {{Key::PadUp, pad.leftY < -kStickAsPad},
                                              {Key::PadDown, pad.leftY > kStickAsPad},
                                              {Key::PadLeft, pad.leftX < -kStickAsPad},
                                              {Key::PadRight, pad.leftX > kStickAsPad}};
        for (std::size_t i = 0; i < kPadKeys; ++i)
            if (held[i]) frame.holdKey(static_cast<Key>(static_cast<std::size_t>(Key::PadA) + i));
        for (const auto& [key, pushed] : stick)
            if (pushed) frame.holdKey(key);
        // Opposite directions cancel to 0, which lets the stick decide the axis; otherwise the
        // d-pad overrides it.
        const float dx = static_cast<float>(is(Key::PadRight)) - static_cast<float>(is(Key::PadLeft));
        const float dy = static_cast<float>(is(Key::PadUp)) - static_cast<float>(is(Key::PadDown));
        frame.offerAxis("Horizontal", dx != 0 ? dx : deadZoned(pad.leftX));
        // The game's "Vertical" is forward.
        frame.offerAxis("Vertical", dy != 0 ? dy : -deadZoned(pad.leftY));
        frame.offerAxis("Mouse X", deadZoned(pad.rightX) * kLookSpeed);
        frame.offerAxis("Mouse Y", -deadZoned(pad.rightY) * kLookSpeed);
        if (is(Key::PadA)) frame.holdButton("Jump");
        if (is(Key::PadX) || is(Key::PadRightShoulder)) frame.holdButton("Sprint");
        if (pad.fire.sample()) frame.holdButton("Fire1");
        // Escape is added to the pad's own key, which was already held above.
        if (is(Key::PadB) || is(Key::PadBack)) frame.holdKey(Key::Escape);
    }
}

}  // namespace fd
