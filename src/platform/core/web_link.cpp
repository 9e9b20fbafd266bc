/*
 * Accepts or refuses a link by cheap checks on length, scheme and first host character, then a
 * scan of each byte.
 */
#include "platform/core/web_link.h"

namespace fd {

bool isWebLink(std::string_view link) {
    constexpr std::string_view kScheme = "https://";
    if (link.size() <= kScheme.size() || link.size() > 2000 || link.substr(0, kScheme.size()) != kScheme)
        return false;
    const char host = link[kScheme.size()];
    if (host == '/' || host == '?' || host == '#' || host == ':' || host == '@') return false;
    for (const char c : link) {
        // Where char is signed, bytes from 0x80 up would be negative and be refused as blanks.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`')
            return false;
    }
    return true;
}

}  // namespace fd
