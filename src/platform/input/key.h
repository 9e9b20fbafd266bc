#pragma once
// Keyboard keys the game and its developer shortcuts read, and a game controller's buttons as keys
// of their own (the menus' focus reads them). Escape doubles as the phone's back key.
#include <cstddef>
#include <optional>
#include <string_view>

namespace fd {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // A controller: the face buttons, the d-pad (or the left stick pushed well over), shoulders.
    PadA, PadB, PadX, PadY, PadUp, PadDown, PadLeft, PadRight, PadLeftShoulder, PadRightShoulder,
    PadStart, PadBack,
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::PadBack) + 1;

// The key's name as scripts spell it: the enum value's own name ("Escape", "LeftShift", "Digit7").
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace fd
