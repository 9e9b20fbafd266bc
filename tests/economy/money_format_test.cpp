// The wallet's number pattern: plain up to 50, grouped by three from 51 up with the locale's
// separator, whichever locale the machine running the test has.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <locale>
#include <string>

#include "economy/money_format.h"

namespace fd {
namespace {

struct NarrowPunct : std::numpunct<char> {
    explicit NarrowPunct(char sep) : sep_(sep) {}
    char do_thousands_sep() const override { return sep_; }
    char sep_;
};
struct WidePunct : std::numpunct<wchar_t> {
    explicit WidePunct(wchar_t sep) : sep_(sep) {}
    wchar_t do_thousands_sep() const override { return sep_; }
    wchar_t sep_;
};

std::locale withSeparators(char narrow, wchar_t wide) {
    std::locale l(std::locale::classic(), new NarrowPunct(narrow));
    return std::locale(l, new WidePunct(wide));
}

TEST(MoneyFormat, GroupsFromFiftyOneUpWithTheLocaleSeparator) {
    const std::locale english = withSeparators(',', L',');
    const std::locale german = withSeparators('.', L'.');
    struct Case {
        int value;
        const std::locale* locale;
        const char* shown;
    };
    const Case cases[] = {
        {0, &english, "0"},
        {50, &english, "50"},
        {51, &english, "51"},
        {999, &english, "999"},
        {1000, &english, "1,000"},
        {1500, &english, "1,500"},
        {99999, &english, "99,999"},
        {2500000, &english, "2,500,000"},
        {INT_MAX, &english, "2,147,483,647"},
        // Debts (the quiz hint can take the balance below 0) are never grouped.
        {-1500, &english, "-1500"},
        {INT_MIN, &english, "-2147483648"},
        {1500, &german, "1.500"},
        {50, &german, "50"},
        {1234567, &german, "1.234.567"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatMoney(c.value, *c.locale), c.shown) << c.value;
}

TEST(MoneyFormat, SeparatorThatIsNotOneAsciiByteComesFromTheWideFacet) {
    // A narrow no-break space only shows its first UTF-8 byte in the narrow facet.
    EXPECT_EQ(formatMoney(1500, withSeparators('\xe2', L'\u202f')), "1\u202f500");
    EXPECT_EQ(groupSeparator(withSeparators('\0', L'\u00a0')), "\u00a0");
    // Nothing usable in either facet: the pattern's own comma.
    EXPECT_EQ(groupSeparator(withSeparators('\0', L'\0')), ",");
    EXPECT_EQ(groupSeparator(std::locale::classic()), ",");
}

const char* gAll = nullptr;
const char* gNumeric = nullptr;
const char* gLang = nullptr;
const char* fakeEnvironment(const char* name) {
    if (std::strcmp(name, "LC_ALL") == 0) return gAll;
    if (std::strcmp(name, "LC_NUMERIC") == 0) return gNumeric;
    if (std::strcmp(name, "LANG") == 0) return gLang;
    return nullptr;
}

TEST(MoneyFormat, LocaleNameTakesTheFirstSetVariable) {
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        const char* chosen;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"},
        {nullptr, "fr_FR.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8"},
        {"", "", "en_GB.UTF-8", "en_GB.UTF-8"},  // empty counts as unset
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        gAll = c.all;
        gNumeric = c.numeric;
        gLang = c.lang;
        EXPECT_EQ(numericLocaleName(&fakeEnvironment), c.chosen);
    }
}

}  // namespace
}  // namespace fd
