/*
 * Turns a coin balance into label text. playerLocale() picks the locale once from the environment,
 * formatMoney() groups the digits, and groupSeparator() supplies what goes between the groups as
 * UTF-8, whatever encoding the locale itself uses.
 */
#include "economy/money_format.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace fd {

namespace {

// U+202F, a narrow no-break space, takes the three-byte branch and becomes E2 80 AF. Surrogates
// and values above 0x10FFFF must be kept out by the caller.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

const char* readEnvironment(const char* name) {
    return std::getenv(name);
}

}  // namespace

std::string groupSeparator(const std::locale& locale) {
    // A narrow separator that is plain ASCII is the whole answer. Locales whose separator is a
    // multi-byte character (a narrow no-break space) only show a fragment of it in the narrow facet,
    // so the wide facet is asked then.
    char narrow = std::use_facet<std::numpunct<char>>(locale).thousands_sep();
    auto byte = static_cast<unsigned char>(narrow);
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, narrow);
    wchar_t wide = std::use_facet<std::numpunct<wchar_t>>(locale).thousands_sep();
    auto code = static_cast<char32_t>(wide);
    // Control characters, a zero, surrogates and values beyond Unicode cannot be shown as a
    // separator, so the comma stands in.
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return ",";
    std::string out;
    appendUtf8(out, code);
    return out;
}

std::string formatMoney(int value, const std::locale& locale) {
    // Negative balances leave here too, so the grouping below never meets a minus sign.
    if (value <= kPlainMoneyLimit) return std::to_string(value);
    const std::string digits = std::to_string(value);
    const std::string separator = groupSeparator(locale);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i
        // = 1 (six left) and i = 4 (three left), giving 1,234,567 with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string numericLocaleName(const char* (*lookup)(const char*)) {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = lookup(variable);
        if (value && *value) return value;
    }
    return {};
}

const std::locale& playerLocale() {
    // Worked out on the first call and kept, so a later change of the environment has no effect.
    static const std::locale locale = [] {
        std::string name = numericLocaleName(&readEnvironment);
        if (name.empty()) return std::locale::classic();
        try {
            // std::locale throws std::runtime_error for a name the system does not know.
            return std::locale(name);
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

}  // namespace fd
