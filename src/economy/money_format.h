#pragma once
// How the shop writes a coin balance: small balances as plain numbers, larger ones with their digits
// grouped by three from the right, using the group separator of the player's locale.
#include <locale>
#include <string>
#include <string_view>

namespace fd {

// Balances up to this are written without grouping, whatever their length would allow.
inline constexpr int kPlainMoneyLimit = 50;

// The balance as the wallet's label shows it, with `locale` giving the group separator.
std::string formatMoney(int value, const std::locale& locale);

// The group separator of a locale as UTF-8 text; "," when the locale names none.
std::string groupSeparator(const std::locale& locale);

// The locale name the environment asks for numbers: LC_ALL, then LC_NUMERIC, then LANG, the first
// one set and not empty. `lookup` reads one variable (null when unset).
std::string numericLocaleName(const char* (*lookup)(const char*));

// The player's numeric locale, from the environment; the classic locale (with "," as its
// separator) when the name is unset or not installed.
const std::locale& playerLocale();

}  // namespace fd
