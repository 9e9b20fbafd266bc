/*
 * Reads settings from JSON text into a Settings, strictly: an unknown name or an unfitting value
 * ends the reading with an error that names the file. loadSettings applies the defaults file and
 * then the user file to one Settings through applySettingsText, so the user's values win. For each
 * member applySettingsText looks up the name in the table from entries() and runs that row's
 * Apply, which checks the value, then stores it or returns the reason. fault puts the file name in
 * front of that reason.
 */
#include "platform/prefs/settings.h"

#include "platform/core/web_link.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/prefs/atomic_file.h"

namespace fd {
namespace {

using Json = nlohmann::json;

// Why a value does not fit, phrased to follow "setting \"name\" ...", or nothing when it fits.
using Apply = std::function<std::optional<std::string>(Settings&, const Json&)>;

// Gives a value's JSON type and its text for an error message. Text over 60 bytes is cut to 57
// plus "...", and invalid UTF-8 is replaced so that dump does not throw while an error is being
// reported.
std::string shown(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return std::string(value.type_name()) + " " + text;
}

// The pointer to member lets one checker serve each plain string setting; the returned function
// captures nothing else and writes only after the type has passed.
Apply stringField(std::string Settings::*member) {
    return [member](Settings& s, const Json& v) -> std::optional<std::string> {
        if (!v.is_string()) return "must be a string, got " + shown(v);
        s.*member = v.get<std::string>();
        return std::nullopt;
    };
}

Apply boolField(bool Settings::*member) {
    return [member](Settings& s, const Json& v) -> std::optional<std::string> {
        if (!v.is_boolean()) return "must be true or false, got " + shown(v);
        s.*member = v.get<bool>();
        return std::nullopt;
    };
}

Apply webPageField(std::string Settings::*member) {
    return [member](Settings& s, const Json& v) -> std::optional<std::string> {
        if (!v.is_string()) return "must be a string, got " + shown(v);
        const auto link = v.get<std::string>();
        // An empty string skips the link test, so a user file can blank out an address the
        // defaults set.
        if (!link.empty() && !isWebLink(link)) return "must be an https address (or empty), got " + shown(v);
        s.*member = link;
        return std::nullopt;
    };
}

std::optional<std::string> applyFillDelay(Settings& s, const Json& v) {
    if (!v.is_number()) return "must be a number of seconds, got " + shown(v);
    const double seconds = v.get<double>();
    // Checked as a double before narrowing to float; both ends, 0 and 3600, are allowed.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 3600)
        return "must be between 0 and 3600 seconds, got " + shown(v);
    s.adFillDelaySeconds = static_cast<float>(seconds);
    return std::nullopt;
}

// Takes a string and not a number so that leading zeros survive: "0042" is kept as written, while
// 42 is refused.
std::optional<std::string> applyPin(Settings& s, const Json& v) {
    if (!v.is_string()) return "must be a string of 4 digits, got " + shown(v);
    const auto pin = v.get<std::string>();
    bool digits = pin.size() == 4;
    for (char c : pin) digits = digits && c >= '0' && c <= '9';
    if (!digits) return "must be exactly 4 digits, got " + shown(v);
    s.atmPin = pin;
    return std::nullopt;
}

std::optional<std::string> applyPromos(Settings& s, const Json& v) {
    const std::string expected = "must be a list of " + std::to_string(kPromoSlots) + " strings, got ";
    if (!v.is_array() || v.size() != static_cast<size_t>(kPromoSlots)) return expected + shown(v);
    // All entries are checked before the first is stored, so a list with one bad entry leaves
    // promoStoreIds untouched. The copy below indexes v by the size of promoStoreIds, which
    // therefore must not exceed kPromoSlots.
    for (const auto& item : v)
        if (!item.is_string()) return expected + "an entry " + shown(item);
    for (size_t i = 0; i < s.promoStoreIds.size(); ++i) s.promoStoreIds[i] = v[i].get<std::string>();
    return std::nullopt;
}

struct Entry {
    std::string_view name;
    Apply apply;
};

// Built once, at the first call, and kept for the whole run, so pointers to its rows stay valid. A
// new setting needs a row here, or files that name it are refused as unknown.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = {
        {"storeId", stringField(&Settings::storeId)},
        {"publisherName", stringField(&Settings::publisherName)},
        {"adAppId", stringField(&Settings::adAppId)},
        {"adRewardedVideoId", stringField(&Settings::adRewardedVideoId)},
        {"adFillDelaySeconds", applyFillDelay},
        {"adNeverFill", boolField(&Settings::adNeverFill)},
        {"promoStoreIds", applyPromos},
        {"atmPin", applyPin},
        {"developerMode", boolField(&Settings::developerMode)},
        {"pauseWhenAway", boolField(&Settings::pauseWhenAway)},
        {"sunShadows", boolField(&Settings::sunShadows)},
        {"storeWebPage", webPageField(&Settings::storeWebPage)},
        {"publisherWebPage", webPageField(&Settings::publisherWebPage)},
        {"privacyPage", webPageField(&Settings::privacyPage)},
    };
    return all;
}

SettingsError fault(std::string_view fileName, std::string_view what) {
    return {std::string(fileName) + ": " + std::string(what)};
}

}  // namespace

// Stops at the first fault, and members applied before it stay in `settings`, so a caller should
// drop the object on an error. Json keeps its members sorted by name, so with two bad settings the
// alphabetically first is the one reported.
std::optional<SettingsError> applySettingsText(Settings& settings, std::string_view text,
                                               std::string_view fileName) {
    Json doc;
    try {
        // The throwing form of parse is used because the exception's text says where the JSON went
        // wrong.
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return fault(fileName, std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) return fault(fileName, "must hold one JSON object of settings, got " + shown(doc));
    for (const auto& [name, value] : doc.items()) {
        const Entry* entry = nullptr;
        for (const auto& e : entries())
            if (e.name == name) entry = &e;
        if (!entry) return fault(fileName, "unknown setting \"" + name + "\"");
        if (auto why = entry->apply(settings, value))
            return fault(fileName, "setting \"" + name + "\" " + *why);
    }
    return std::nullopt;
}

std::variant<Settings, SettingsError> loadSettings(const std::filesystem::path& defaultsFile,
                                                   const std::filesystem::path& userFile) {
    Settings settings;
    const auto defaults = readWholeFile(defaultsFile);
    // The defaults file has to exist.
    if (defaults.status == FileReadStatus::Missing) return fault(defaultsFile.string(), "is missing");
    if (defaults.status == FileReadStatus::Unreadable) return fault(defaultsFile.string(), defaults.error);
    if (auto err = applySettingsText(settings, defaults.bytes, defaultsFile.string())) return *err;

    const auto user = readWholeFile(userFile);
    // A missing user file is fine and leaves the defaults as they are. One that exists must be
    // readable and valid: an empty file is not JSON and fails the load.
    if (user.status == FileReadStatus::Unreadable) return fault(userFile.string(), user.error);
    if (user.status == FileReadStatus::Read)
        if (auto err = applySettingsText(settings, user.bytes, userFile.string())) return *err;
    return settings;
}

}  // namespace fd
