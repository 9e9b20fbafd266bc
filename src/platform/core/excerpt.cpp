/*
 * Escapes byte by byte; maxBytes counts input, so 60 bytes can give 240 characters plus the dots.
 */
#include "platform/core/excerpt.h"

#include <cstdio>

namespace fd {

std::string printableExcerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        // Unsigned, as a signed char would sign-extend 0xe9 when formatted.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

}  // namespace fd
