#pragma once
// A statement cut into the steps in which it is typed. The game's texts count their characters as
// 16-bit units, so a character beyond U+FFFF takes two steps: it appears whole on the first and the
// second adds nothing, which keeps the pace of the typing and never shows half a character.
// Bytes that are not valid UTF-8 are one step each.
#include <string>
#include <string_view>
#include <vector>

namespace fd {

std::vector<std::string> typedUnits(std::string_view statement);

}  // namespace fd
