/*
 * Converts a map of integer preferences to the bytes of its file and back, refusing bytes that are
 * not exactly one whole file. encodePrefsFile builds the JSON body first, because the header in
 * front of it states the body's length and CRC. decodePrefsFile runs the other way: the small
 * readers each take one header field off the front of the same view, and what remains is the body,
 * which is parsed only once its length and checksum agree. Both directions use crc32 over the same
 * body bytes.
 */
#include "platform/prefs/prefs_file.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

namespace fd {
namespace {

constexpr std::string_view kMagic = "FDPREFS ";

// Entry i is what eight single-bit steps of the reflected CRC-32 make of the byte i. For 128,
// seven shifts bring the bit down to 1 and the eighth step leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

// Reads a decimal number up to the next blank; no sign, no leading zeros, so one file has one spelling.
bool readNumber(std::string_view& rest, std::uint64_t& out) {
    // The blank is required and is consumed with the number, so the next reader starts right at
    // its own field.
    const auto end = rest.find(' ');
    if (end == std::string_view::npos || end == 0) return false;
    const auto digits = rest.substr(0, end);
    if (digits.size() > 1 && digits[0] == '0') return false;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // The pointer test catches trailing characters, as in "1x", and the error code catches a
    // number too big for 64 bits.
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return false;
    rest.remove_prefix(end + 1);
    return true;
}

// Takes exactly eight lowercase hex digits and the newline, the form "%08x\n" writes; a shorter or
// uppercase checksum is refused.
bool readCrc(std::string_view& rest, std::uint32_t& out) {
    if (rest.size() < 9 || rest[8] != '\n') return false;
    out = 0;
    for (int i = 0; i < 8; ++i) {
        const char c = rest[static_cast<size_t>(i)];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return false;
        out = (out << 4) | digit;
    }
    rest.remove_prefix(9);
    return true;
}

// Builds a fresh result, so a refusal halfway through the values hands none of them on.
PrefsFileResult refuse(std::string why) {
    PrefsFileResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Decodes each UTF-8 sequence to its code point, since the right bit patterns alone are not
// enough. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, which is fine. An empty key passes.
bool isValidPrefsKey(std::string_view key) {
    size_t i = 0;
    while (i < key.size()) {
        const auto b0 = static_cast<unsigned char>(key[i]);
        size_t len = 0;
        std::uint32_t cp = 0;
        if (b0 < 0x80) {
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            len = 2;
            cp = b0 & 0x1Fu;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0Fu;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
            cp = b0 & 0x07u;
        } else {
            return false;
        }
        if (i + len > key.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(key[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Indexed by sequence length, the smallest code point that needs that many bytes: C0 80
        // decodes to 0, below 0x80, and is refused as overlong. Surrogates and values past
        // 0x10FFFF are refused as well.
        constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string encodePrefsFile(const PrefsValues& values) {
    nlohmann::json body = {{"values", nlohmann::json::object()}};
    auto& out = body["values"];
    // dump throws on a string that is not valid UTF-8, so one bad key let through here would stop
    // the whole file from being written.
    for (const auto& [key, value] : values)
        if (isValidPrefsKey(key)) out[key] = value;
    const std::string text = body.dump();
    char header[64];
    // With no values the body is {"values":{}}, so the header reads "FDPREFS 1 13 " and the
    // checksum. Even a 20-digit length fits the 64 bytes.
    std::snprintf(header, sizeof header, "%.*s%d %zu %08x\n", static_cast<int>(kMagic.size()), kMagic.data(),
                  kPrefsFormatVersion, text.size(), static_cast<unsigned>(crc32(text)));
    return header + text;
}

PrefsFileResult decodePrefsFile(std::string_view bytes) {
    if (bytes.empty()) return refuse("the file is empty");
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return refuse("the file does not start with the prefs header");
    std::string_view rest = bytes.substr(kMagic.size());
    std::uint64_t version = 0, length = 0;
    std::uint32_t expectedCrc = 0;
    // The order of these calls is the order of the fields; after the third, `rest` is the body
    // alone.
    if (!readNumber(rest, version) || !readNumber(rest, length) || !readCrc(rest, expectedCrc))
        return refuse("the header line is damaged or cut short");
    if (version != kPrefsFormatVersion)
        return refuse("format version " + std::to_string(version) + " is not supported");
    if (length > kMaxPrefsFileBytes) return refuse("the header names an impossible length");
    if (rest.size() < length) return refuse("the file is cut short");
    if (rest.size() > length) return refuse("the file has bytes after its end");
    if (crc32(rest) != expectedCrc) return refuse("the checksum does not match");

    nlohmann::json body = nlohmann::json::parse(rest.begin(), rest.end(), nullptr, false);
    if (body.is_discarded()) return refuse("the body is not valid JSON");
    if (!body.is_object() || body.size() != 1 || !body.contains("values") || !body["values"].is_object())
        return refuse("the body does not hold exactly one \"values\" object");

    PrefsFileResult result;
    for (const auto& [key, value] : body["values"].items()) {
        std::int64_t v = 0;
        // Tested first because is_number_integer is true for unsigned numbers too. The limit is
        // checked before the cast: 18446744073709551615 would turn into -1 and pass the range test
        // below.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return refuse("the value of \"" + key + "\" is out of range");
            v = static_cast<std::int64_t>(u);
        } else if (value.is_number_integer()) {
            v = value.get<std::int64_t>();
        } else {
            return refuse("the value of \"" + key + "\" is not an integer");
        }
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return refuse("the value of \"" + key + "\" is out of range");
        result.values.emplace(key, static_cast<std::int32_t>(v));
    }
    result.ok = true;
    return result;
}

}  // namespace fd
