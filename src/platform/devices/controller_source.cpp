#include "platform/devices/controller_source.h"

#include <cmath>
#include <string_view>

#include "platform/input/window_event.h"

namespace fd {
namespace {

float deadZoned(float v) {
    if (!std::isfinite(v) || std::fabs(v) < ControllerSource::kDeadZone) return 0;
    // Rescaled so the stick still reaches 1 at the end of its travel.
    const float sign = v < 0 ? -1.0f : 1.0f;
    return sign *
           std::fmin(1.0f, (std::fabs(v) - ControllerSource::kDeadZone) / (1 - ControllerSource::kDeadZone));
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
            Pad& pad = pads_[event.controller];
            const std::string_view b = event.name;
            TapLatch* latch = b == "a"                                                  ? &pad.jump
                              : b == "x" || b == "leftshoulder" || b == "rightshoulder" ? &pad.sprint
                              : b == "b" || b == "back"                                 ? &pad.back
                              : b == "dpup"                                             ? &pad.up
                              : b == "dpdown"                                           ? &pad.down
                              : b == "dpleft"                                           ? &pad.left
                              : b == "dpright"                                          ? &pad.right
                                                                                        : nullptr;
            if (!latch) return;
            if (event.kind == WindowEventKind::ControllerButtonDown)
                latch->press();
            else
                latch->release();
            return;
        }
        default:
            return;
    }
}

void ControllerSource::releaseAll() {
    for (auto& [id, pad] : pads_) pad = Pad{};
}

void ControllerSource::contribute(InputContribution& frame) {
    for (auto& [id, pad] : pads_) {
        const float dx = static_cast<float>(pad.right.sample()) - static_cast<float>(pad.left.sample());
        const float dy = static_cast<float>(pad.up.sample()) - static_cast<float>(pad.down.sample());
        // Pads report down as positive y; the game's "Vertical" is forward.
        frame.offerAxis("Horizontal", dx != 0 ? dx : deadZoned(pad.leftX));
        frame.offerAxis("Vertical", dy != 0 ? dy : -deadZoned(pad.leftY));
        frame.offerAxis("Mouse X", deadZoned(pad.rightX) * kLookSpeed);
        frame.offerAxis("Mouse Y", -deadZoned(pad.rightY) * kLookSpeed);
        if (pad.jump.sample()) frame.holdButton("Jump");
        if (pad.sprint.sample()) frame.holdButton("Sprint");
        if (pad.fire.sample()) frame.holdButton("Fire1");
        if (pad.back.sample()) frame.holdKey(Key::Escape);
    }
}

}  // namespace fd
