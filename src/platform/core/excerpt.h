#pragma once
// A piece of outside input (a script line, a file name, a value) as a message quotes it: its first
// bytes only, anything but printable ASCII written \xNN, and "..." when there was more, so a binary
// file or a huge line cannot flood the output or the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace fd {

inline constexpr std::size_t kExcerptBytes = 60;

std::string printableExcerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

}  // namespace fd
