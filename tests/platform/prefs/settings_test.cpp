#include "platform/prefs/settings.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace fd {
namespace {

using test::TempFolder;
using test::writeBytes;

// Read straight from the source tree, so editing the shipped defaults without changing Settings to
// match makes these tests fail.
const std::filesystem::path kShipped = std::filesystem::path(FD_SOURCE_DIR) / "assets" / kSettingsFileName;

// Returns the settings or, on an error, records a failure that does not stop the test and hands
// back default Settings. The default may equal what the caller expects, but the recorded failure
// still fails the test.
Settings loaded(const std::variant<Settings, SettingsError>& result) {
    if (const auto* error = std::get_if<SettingsError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<Settings>(result);
}

TEST(Settings, TheShippedFileHoldsTheDefaults) {
    TempFolder data;
    // No player's file has been written at this point, so its absence has to count as "no
    // overrides" and not as an error.
    const Settings s = loaded(loadSettings(kShipped, data / kSettingsFileName));
    EXPECT_EQ(s, Settings{});
    EXPECT_EQ(s.atmPin, "7085");
    EXPECT_FALSE(s.developerMode);
    EXPECT_FALSE(s.adNeverFill);
}

TEST(Settings, ThePlayersFileOverridesKeyByKey) {
    TempFolder data;
    writeBytes(data / kSettingsFileName,
               R"({"atmPin": "0042", "developerMode": true, "adFillDelaySeconds": 0})");
    const Settings s = loaded(loadSettings(kShipped, data / kSettingsFileName));
    // Starting from the defaults and comparing whole objects also proves that keys the player's
    // file leaves out keep their default values.
    Settings expected;
    expected.atmPin = "0042";
    expected.developerMode = true;
    // Zero is the lowest delay accepted, so it must be stored as a real value and not taken for
    // "unset".
    expected.adFillDelaySeconds = 0;
    EXPECT_EQ(s, expected);

    writeBytes(data / kSettingsFileName, "{}");
    EXPECT_EQ(loaded(loadSettings(kShipped, data / kSettingsFileName)), Settings{});
}

TEST(Settings, BadFilesNameTheSettingAndTheFile) {
    struct Case {
        const char* file;
        std::vector<std::string> messageHas;
    };
    // Each case breaks one rule and lists fragments the message must contain. The full-width
    // digits are four characters but twelve bytes in UTF-8, and they must be refused as digits.
    // Setting names are matched by exact case, so "AtmPin" is unknown.
    const Case cases[] = {
        {R"({"atmPin": "708"})", {"\"atmPin\"", "4 digits", "\"708\""}},
        {R"({"atmPin": "70855"})", {"\"atmPin\"", "4 digits"}},
        {R"({"atmPin": "70a5"})", {"\"atmPin\"", "4 digits"}},
        {R"({"atmPin": "７０８５"})", {"\"atmPin\"", "4 digits"}},
        {R"({"atmPin": 7085})", {"\"atmPin\"", "must be a string", "number 7085"}},
        {R"({"developerMode": 1})", {"\"developerMode\"", "true or false", "number 1"}},
        {R"({"adNeverFill": "no"})", {"\"adNeverFill\"", "true or false", "string \"no\""}},
        {R"({"storeId": null})", {"\"storeId\"", "must be a string", "null"}},
        {R"({"storeWebPage": "http://familyday.org/"})", {"\"storeWebPage\"", "https address"}},
        {R"({"privacyPage": "javascript:alert"})", {"\"privacyPage\"", "https address"}},
        {R"({"publisherName": ["a"]})", {"\"publisherName\"", "must be a string", "array"}},
        {R"({"adAppId": {}})", {"\"adAppId\"", "must be a string"}},
        {R"({"adRewardedVideoId": 3})", {"\"adRewardedVideoId\"", "must be a string"}},
        {R"({"adFillDelaySeconds": "2"})", {"\"adFillDelaySeconds\"", "number of seconds"}},
        {R"({"adFillDelaySeconds": -1})", {"\"adFillDelaySeconds\"", "between 0 and 3600"}},
        {R"({"promoStoreIds": ["a", "b"]})", {"\"promoStoreIds\"", "list of 7 strings"}},
        {R"({"promoStoreIds": ["a", "b", "c", "d", "e", "f", 7]})",
         {"\"promoStoreIds\"", "an entry number 7"}},
        {R"({"atmPn": "7085"})", {"unknown setting \"atmPn\""}},
        {R"({"AtmPin": "7085"})", {"unknown setting \"AtmPin\""}},
        {R"(["atmPin"])", {"one JSON object"}},
        {R"({"atmPin": "7085",})", {"not valid JSON", "line 1"}},
        {"", {"not valid JSON"}},
    };
    TempFolder data;
    const auto userFile = data / kSettingsFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(userFile, c.file);
        const auto result = loadSettings(kShipped, userFile);
        const auto* error = std::get_if<SettingsError>(&result);
        // The next lines dereference the error, so a bad file that loads without one has to end
        // the test here.
        ASSERT_NE(error, nullptr);
        // With a start position of 0, rfind can match only at the very beginning, so this says
        // that the message starts with the file's path.
        EXPECT_EQ(error->message.rfind(userFile.string() + ": ", 0), 0u) << error->message;
        for (const auto& part : c.messageHas)
            EXPECT_NE(error->message.find(part), std::string::npos) << error->message << "\nlacks: " << part;
    }
}

TEST(Settings, AFaultInTheShippedFileNamesThatFile) {
    TempFolder data;
    const auto defaults = data / "defaults.json";
    writeBytes(defaults, R"({"developerMode": "yes"})");
    // The player's file sets the same key correctly, yet the fault in the defaults must still be
    // reported: an override does not hide it.
    writeBytes(data / kSettingsFileName, R"({"developerMode": true})");
    const auto bad = loadSettings(defaults, data / kSettingsFileName);
    ASSERT_TRUE(std::holds_alternative<SettingsError>(bad));
    EXPECT_EQ(
        std::get<SettingsError>(bad).message.rfind(defaults.string() + ": setting \"developerMode\"", 0), 0u);

    // Unlike the player's file, the defaults file is required, so a missing one is an error.
    const auto missing = loadSettings(data / "absent.json", data / kSettingsFileName);
    ASSERT_TRUE(std::holds_alternative<SettingsError>(missing));
    EXPECT_NE(std::get<SettingsError>(missing).message.find("absent.json"), std::string::npos);
}

}  // namespace
}  // namespace fd
