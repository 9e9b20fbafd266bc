#pragma once
// The only kind of link the game hands to the desktop: an https address with a host, and no blanks,
// quotes, angle brackets, backslashes or control characters that could change what an opener does
// with it.
#include <string_view>

namespace fd {

bool isWebLink(std::string_view link);

}  // namespace fd
