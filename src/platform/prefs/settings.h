#pragma once
// The game's settings: store and advertising identifiers and web pages, the cash machine's PIN,
// developer mode.
// The shipped assets/settings.json gives the values; a settings.json in the player's data folder may
// override any of them, key by key.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fd {

inline constexpr const char* kSettingsFileName = "settings.json";
inline constexpr int kPromoSlots = 7;

struct Settings {
    // The game's own package id, used for its store page.
    std::string storeId = "org.familyday.game";
    // The publisher as the store lists it, for the list of the publisher's games.
    std::string publisherName = "Family Day Games";
    // Given to the advertising service when it starts.
    std::string adAppId = "familyday-local-app";
    // The ad unit that serves rewarded videos.
    std::string adRewardedVideoId = "familyday-local-rewarded-video";
    // How long the local advertising provider takes to fill a load request.
    float adFillDelaySeconds = 1.0f;
    // When set, the local advertising provider never fills, as an offline phone would.
    bool adNeverFill = false;
    // The store ids of the publisher's other games, one per promotion slot, slot 1 first.
    std::array<std::string, kPromoSlots> promoStoreIds = {
        "org.familyday.promo1", "org.familyday.promo2", "org.familyday.promo3", "org.familyday.promo4",
        "org.familyday.promo5", "org.familyday.promo6", "org.familyday.promo7"};
    // Four digits.
    std::string atmPin = "7085";
    // Enables the developer keys.
    bool developerMode = false;
    // A level pauses (popup up, music held) when its window loses the focus or is minimised.
    bool pauseWhenAway = true;
    // The sun casts its shadows through a shadow map; off, figures get soft blob shadows, which
    // spares a slow machine's software renderer a few milliseconds a frame.
    bool sunShadows = true;
    // What a desktop opens for the store's links, which it has no handler for: the game's page is
    // storeWebPage followed by the store id, the publisher's list publisherWebPage. https only;
    // empty leaves that link unopened (with a note).
    std::string storeWebPage = "https://familyday.org/games/";
    std::string publisherWebPage = "https://familyday.org/games";
    // The privacy statement, opened from the main menu.
    std::string privacyPage = "https://familyday.org/privacy";

    bool operator==(const Settings&) const = default;
};

struct SettingsError {
    // Names the file and, where it is one setting's fault, the setting.
    std::string message;
};

// Applies the settings one file sets on top of `settings`. `fileName` only labels errors. On error
// `settings` may hold some of the file's values; callers discard it.
std::optional<SettingsError> applySettingsText(Settings& settings, std::string_view text,
                                               std::string_view fileName);

// Reads the shipped defaults (must exist), then the player's overrides (optional).
std::variant<Settings, SettingsError> loadSettings(const std::filesystem::path& defaultsFile,
                                                   const std::filesystem::path& userFile);

}  // namespace fd
