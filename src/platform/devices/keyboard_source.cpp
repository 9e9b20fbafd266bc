/*
 * Turns key events into one latch per Key and reports the held keys when the input is sampled. An
 * event's key name is looked up to find its latch, which a key-down presses and a key-up releases.
 * contribute() later reads the latches in key order, so a key tapped between two samples is still
 * seen once.
 */
#include "platform/devices/keyboard_source.h"

#include <utility>

#include "platform/input/window_event.h"

namespace fd {
namespace {

// Keys whose window names are more than one letter or digit; the first name of a key is its own.
constexpr std::pair<std::string_view, Key> kNames[] = {
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Space", Key::Space},
    {"Return", Key::Return},
    {"Escape", Key::Escape},
    {"AC Back", Key::Escape},  // the phone's back key
    {"Tab", Key::Tab},
    {"Backspace", Key::Backspace},
    {"Left Shift", Key::LeftShift},
    {"Right Shift", Key::RightShift},
    {"Left Ctrl", Key::LeftControl},
    {"Right Ctrl", Key::RightControl},
    {"Left Alt", Key::LeftAlt},
    {"Right Alt", Key::RightAlt},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
};

}  // namespace

// Letters and digits are found by offset, so Key must keep A to Z and Digit0 to Digit9 as unbroken
// runs: 'd' and 'D' both give Key::A + 3, which is Key::D. Longer names must match the table
// exactly.
std::optional<Key> keyFromWindowName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        return std::nullopt;
    }
    for (const auto& [text, key] : kNames)
        if (text == name) return key;
    return std::nullopt;
}

std::optional<std::string> windowNameOfKey(Key key) {
    const auto k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
    if (k >= static_cast<int>(Key::Digit0) && k <= static_cast<int>(Key::Digit9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Digit0))));
    // Escape gives "Escape", as it stands before "AC Back"; pad keys are not in the table and give
    // nothing.
    for (const auto& [text, named] : kNames)
        if (named == key) return std::string(text);
    return std::nullopt;
}

void KeyboardSource::handle(const WindowEvent& event) {
    if (event.kind == WindowEventKind::FocusLost) return releaseAll();
    if (event.kind != WindowEventKind::KeyDown && event.kind != WindowEventKind::KeyUp) return;
    // A repeat that arrives after releaseAll() would otherwise press the key again.
    if (event.repeat) return;
    const auto key = keyFromWindowName(event.name);
    if (!key) return;
    TapLatch& latch = keys_[static_cast<std::size_t>(*key)];
    if (event.kind == WindowEventKind::KeyDown)
        latch.press();
    else
        latch.release();
}

void KeyboardSource::releaseAll() {
    // reset() also drops a press that no sample has seen yet, which release() would keep.
    for (TapLatch& k : keys_) k.reset();
}

void KeyboardSource::contribute(InputContribution& frame) {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (keys_[i].sample()) frame.holdKey(static_cast<Key>(i));
}

}  // namespace fd
