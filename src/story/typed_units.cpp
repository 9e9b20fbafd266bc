/*
 * Walks the statement byte by byte, decoding one UTF-8 sequence at a time. A valid sequence
 * becomes one unit, or two above U+FFFF, and a bad byte is passed through alone so that the walk
 * moves on.
 */
#include "story/typed_units.h"

namespace fd {

namespace {
// Length of the UTF-8 sequence starting at s[i] and its code point, or 0 when it is not valid.
size_t sequenceAt(std::string_view s, size_t i, char32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) >> 6) != 0x2) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and surrogates: bytes C0 80 decode to
    // 0, below the 0x80 a two-byte form must reach.
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

std::vector<std::string> typedUnits(std::string_view statement) {
    std::vector<std::string> units;
    // The byte count is enough, since even a four-byte character gives only two units.
    units.reserve(statement.size());
    for (size_t i = 0; i < statement.size();) {
        char32_t cp = 0;
        size_t len = sequenceAt(statement, i, cp);
        if (len == 0) {
            units.emplace_back(statement.substr(i, 1));
            ++i;
            continue;
        }
        units.emplace_back(statement.substr(i, len));
        if (cp > 0xFFFF) units.emplace_back();
        i += len;
    }
    return units;
}

}  // namespace fd
