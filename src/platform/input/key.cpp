/*
 * Translates between Key values and the names scripts use, with the enum value as the index into
 * one table. A key added to the enum needs its name at the same position here, or the names after
 * it shift.
 */
#include "platform/input/key.h"

#include <array>

namespace fd {
namespace {

// In enum order; the key test checks every entry against its position.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Up", "Down", "Left", "Right",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PadA", "PadB", "PadX", "PadY", "PadUp", "PadDown", "PadLeft", "PadRight", "PadLeftShoulder",
    "PadRightShoulder", "PadStart", "PadBack",
};
// clang-format on

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // A value outside the enum gives "?" instead of reading past the table.
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

// Matches exactly: "Digit7" gives index 26 + 7 = 33, while the window's name "7" gives nothing.
std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace fd
