/*
 * Parses text commands such as "hold button Jump" and plays them as an input source.
 * parseInputCommand() checks a line completely and returns either a command or an error text,
 * without touching any state. apply() changes what is held or tapped, whether called by the
 * helpers or for a command that has come due. contribute() applies the due commands first, then
 * offers everything held or tapped, and finally forgets the taps.
 */
#include "platform/input/scripted_input.h"

#include <charconv>
#include <cmath>

#include "platform/core/excerpt.h"
#include "platform/input/input_names.h"

namespace fd {
namespace {

// Takes the next word off the front of rest, skipping spaces before it. With no word left, both
// the result and rest are empty, which callers read as a missing word.
std::string_view nextWord(std::string_view& rest) {
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // For the last word find() gives npos, so the end is capped at the length.
    const auto end = std::min(rest.find(' '), rest.size());
    const auto word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

std::string_view trimmed(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

std::string quoted(std::string_view s) {
    return '"' + printableExcerpt(s) + '"';
}

}  // namespace

std::variant<InputCommand, std::string> parseInputCommand(std::string_view line) {
    using Action = InputCommand::Action;
    using Target = InputCommand::Target;
    InputCommand c;
    std::string_view rest = line;
    const auto action = nextWord(rest);
    if (action == "hold")
        c.action = Action::Hold;
    else if (action == "release")
        c.action = Action::Release;
    else if (action == "tap")
        c.action = Action::Tap;
    else if (action == "resize")
        c.action = Action::Resize;
    else
        return "input command " + quoted(line) + ": expected hold, release, tap or resize first";

    const auto target = nextWord(rest);
    if (target == "axis")
        c.target = Target::Axis;
    else if (target == "button")
        c.target = Target::Button;
    else if (target == "key")
        c.target = Target::Key;
    else if (target == "window")
        c.target = Target::Window;
    else
        return "input command " + quoted(line) + ": expected axis, button, key or window after " +
               std::string(action);

    // The remainder stays whole because names may hold a space, as "Mouse X" does.
    std::string_view name = trimmed(rest);
    if (c.action == Action::Resize) {
        if (c.target != Target::Window)
            return "input command " + quoted(line) + ": only the window is resized";
        const auto width = nextWord(name);
        const auto height = nextWord(name);
        // The whole word must be used up, so "640px" fails, as do "0" and an empty word.
        const auto whole = [](std::string_view w, int& out) {
            const auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
            return !w.empty() && ec == std::errc() && ptr == w.data() + w.size() && out > 0;
        };
        // Text left after the two numbers is an error too: "resize window 640 480 1" is refused.
        if (!whole(width, c.width) || !whole(height, c.height) || !trimmed(name).empty())
            return "input command " + quoted(line) + ": expected the width and height, whole numbers above 0";
        return c;
    }
    if (c.target == Target::Window) {
        if (c.action != Action::Tap)
            return "input command " + quoted(line) + ": the window is tapped (it loses the focus once), " +
                   "not held or released";
        if (!name.empty()) return "input command " + quoted(line) + ": nothing follows tap window";
        return c;
    }
    if (c.target == Target::Axis && c.action == Action::Tap)
        return "input command " + quoted(line) + ": an axis is held and released, not tapped";
    if (c.target == Target::Axis && c.action == Action::Hold) {
        // The value is the part after the last space: "hold axis Mouse X 0.5" splits into "Mouse
        // X" and "0.5".
        const auto blank = name.find_last_of(' ');
        if (blank == std::string_view::npos)
            return "input command " + quoted(line) + ": expected an axis name and a value";
        const auto number = name.substr(blank + 1);
        name = trimmed(name.substr(0, blank));
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), c.value);
        // from_chars also accepts "inf" and "nan", so the value must be checked for being finite.
        if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(c.value))
            return "input command " + quoted(line) + ": " + quoted(number) + " is not a number";
    }
    // Catches lines such as "release button", where nothing follows the target.
    if (name.empty()) return "input command " + quoted(line) + ": expected a name";

    if (c.target == Target::Key) {
        const auto key = keyFromName(name);
        if (!key) return "input command " + quoted(line) + ": unknown key " + quoted(name);
        // Names are checked here so that a misspelt one fails at parsing, not later as a logged
        // warning during play.
        c.key = *key;
    } else if (c.target == Target::Axis ? !axisIndex(name) : !buttonIndex(name)) {
        return "input command " + quoted(line) + ": unknown " + std::string(target) + " " + quoted(name);
    }
    c.name = std::string(name);
    return c;
}

// Holds and taps are kept apart: a release ends only the hold, and a tap still counts for the next
// sample even if a release follows it.
void ScriptedInput::apply(const InputCommand& c) {
    using Action = InputCommand::Action;
    using Target = InputCommand::Target;
    switch (c.target) {
        case Target::Axis:
            // Holding an axis again replaces its value; the two are not added.
            if (c.action == Action::Hold)
                axes_.insert_or_assign(c.name, c.value);
            else if (c.action == Action::Release)
                axes_.erase(c.name);
            break;
        case Target::Button:
            if (c.action == Action::Hold)
                buttons_.insert(c.name);
            else if (c.action == Action::Release)
                buttons_.erase(c.name);
            else
                tappedButtons_.insert(c.name);
            break;
        case Target::Key:
            if (c.action == Action::Hold)
                keys_.insert(c.key);
            else if (c.action == Action::Release)
                keys_.erase(c.key);
            else
                tappedKeys_.insert(c.key);
            break;
        case Target::Window:
            // A headless run has no window to resize; the runner refuses that before it gets here.
            if (c.action == Action::Tap) windowLeft_ = true;
            break;
    }
}

void ScriptedInput::after(std::uint64_t frames, const InputCommand& command) {
    // Counted from the next contribute(): 0 comes due in that call, and with frame_ at 5, a delay
    // of 2 comes due when frame_ is 7.
    timeline_.emplace(frame_ + frames, command);
}

void ScriptedInput::holdAxis(std::string_view name, float value) {
    // The key means nothing for an axis; it only fills the place before the value. The name is not
    // checked here, so an unknown one is reported when it is offered.
    apply({InputCommand::Action::Hold, InputCommand::Target::Axis, std::string(name), Key::Escape, value});
}
void ScriptedInput::releaseAxis(std::string_view name) {
    apply({InputCommand::Action::Release, InputCommand::Target::Axis, std::string(name)});
}
void ScriptedInput::holdButton(std::string_view name) {
    apply({InputCommand::Action::Hold, InputCommand::Target::Button, std::string(name)});
}
void ScriptedInput::releaseButton(std::string_view name) {
    apply({InputCommand::Action::Release, InputCommand::Target::Button, std::string(name)});
}
void ScriptedInput::tapButton(std::string_view name) {
    apply({InputCommand::Action::Tap, InputCommand::Target::Button, std::string(name)});
}
void ScriptedInput::holdKey(Key key) {
    apply({InputCommand::Action::Hold, InputCommand::Target::Key, {}, key});
}
void ScriptedInput::releaseKey(Key key) {
    apply({InputCommand::Action::Release, InputCommand::Target::Key, {}, key});
}
void ScriptedInput::tapKey(Key key) {
    apply({InputCommand::Action::Tap, InputCommand::Target::Key, {}, key});
}

void ScriptedInput::leaveWindow() {
    apply({InputCommand::Action::Tap, InputCommand::Target::Window, {}, Key::Escape, 0.0f});
}

// Also drops commands still waiting in the timeline. frame_ runs on, so later after() calls count
// from the present.
void ScriptedInput::releaseAll() {
    axes_.clear();
    buttons_.clear();
    keys_.clear();
    tappedButtons_.clear();
    tappedKeys_.clear();
    windowLeft_ = false;
    timeline_.clear();
}

void ScriptedInput::contribute(InputContribution& frame) {
    // Everything up to and including frame_ is due, and upper_bound() gives the first entry beyond
    // it.
    const auto due = timeline_.upper_bound(frame_);
    for (auto it = timeline_.begin(); it != due; ++it) apply(it->second);
    // Erased once applied, or the same commands would run again at each sample.
    timeline_.erase(timeline_.begin(), due);
    // Advanced after the due commands are picked, so after() calls made between samples count from
    // the coming one.
    ++frame_;

    for (const auto& [name, value] : axes_) frame.offerAxis(name, value);
    for (const auto& name : buttons_) frame.holdButton(name);
    for (const auto& name : tappedButtons_) frame.holdButton(name);
    for (Key key : keys_) frame.holdKey(key);
    for (Key key : tappedKeys_) frame.holdKey(key);
    if (windowLeft_) frame.leaveWindow();
    // Taps last for one sample; holds stay until released.
    tappedButtons_.clear();
    tappedKeys_.clear();
    windowLeft_ = false;
}

}  // namespace fd
