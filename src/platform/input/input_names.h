#pragma once
// The named axes and buttons the game reads. Names outside these lists read as 0 / not held.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace fd {

inline constexpr std::array<std::string_view, 4> kAxisNames = {"Horizontal", "Vertical", "Mouse X",
                                                               "Mouse Y"};
// The stick axes stay within -1..1; the mouse axes are per-frame movement and unbounded.
inline constexpr std::array<bool, 4> kAxisBounded = {true, true, false, false};
inline constexpr std::array<std::string_view, 3> kButtonNames = {"Jump", "Sprint", "Fire1"};

inline constexpr std::size_t kAxisCount = kAxisNames.size();
inline constexpr std::size_t kButtonCount = kButtonNames.size();

std::optional<std::size_t> axisIndex(std::string_view name);
std::optional<std::size_t> buttonIndex(std::string_view name);

}  // namespace fd
