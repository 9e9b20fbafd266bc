/*
 * Builds one frame's input from the registered sources and answers questions about it. sample()
 * keeps the previous frame, lets each source fill a cleared one, then adds the axes and buttons
 * that held keys stand for. Presses and releases are found by comparing the two frames, so calling
 * sample() twice in a frame would lose them.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/log.h"

namespace fd {

void Input::addSource(InputSource& source) {
    // Adding a source twice has no effect; it still contributes once per sample.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Input::removeSource(InputSource& source) {
    std::erase(sources_, &source);
}

void Input::sample() {
    // Must come before the clear, or the down and up queries would have nothing to compare with.
    before_ = now_;
    now_.clear();
    now_.reportUnknownInto(&reportedUnknown_);
    for (InputSource* source : sources_) source->contribute(now_);
    // Runs after all the sources, so keys held by any of them steer and press.
    offerKeyboardControls(now_);
    ++frame_;
}

void Input::offerKeyboardControls(InputContribution& frame) {
    auto is = [&](Key k) { return frame.keyHeld(k); };
    // Opposite keys together cancel out, as a stick cannot point both ways.
    const float horizontal =
        static_cast<float>((is(Key::D) || is(Key::Right)) - (is(Key::A) || is(Key::Left)));
    const float vertical = static_cast<float>((is(Key::W) || is(Key::Up)) - (is(Key::S) || is(Key::Down)));
    if (horizontal != 0) frame.offerAxis("Horizontal", horizontal);
    if (vertical != 0) frame.offerAxis("Vertical", vertical);
    if (is(Key::Space)) frame.holdButton("Jump");
    if (is(Key::LeftShift)) frame.holdButton("Sprint");
}

float Input::axis(std::string_view name) const {
    const auto i = axisIndex(name);
    if (!i) {
        // emplace() succeeds only the first time, so a name read every frame is logged once.
        if (reportedUnknown_.emplace("axis " + std::string(name)).second)
            log::warning("input: unknown axis \"" + std::string(name) + "\" reads 0");
        return 0.0f;
    }
    const float v = now_.axisValue(*i);
    // A device overshooting a stick axis must not speed the player up.
    return kAxisBounded[*i] ? std::clamp(v, -1.0f, 1.0f) : v;
}

std::optional<std::size_t> Input::knownButton(std::string_view name) const {
    const auto i = buttonIndex(name);
    if (!i && reportedUnknown_.emplace("button " + std::string(name)).second)
        log::warning("input: unknown button \"" + std::string(name) + "\" reads as not held");
    return i;
}

bool Input::button(std::string_view name) const {
    const auto i = knownButton(name);
    return i && now_.buttonHeld(*i);
}

bool Input::buttonDown(std::string_view name) const {
    const auto i = knownButton(name);
    // Before the first sample before_ is empty, so a button held at the first sample counts as
    // pressed then.
    return i && now_.buttonHeld(*i) && !before_.buttonHeld(*i);
}

bool Input::buttonUp(std::string_view name) const {
    const auto i = knownButton(name);
    return i && !now_.buttonHeld(*i) && before_.buttonHeld(*i);
}

}  // namespace fd
