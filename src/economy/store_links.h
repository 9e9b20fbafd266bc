#pragma once
// The one link opener of the run for the menus and the shop: store pages, the publisher's list, the
// promoted games and the privacy statement. Headless runs (and unit tests) only log and record the
// links; the window front end gives it the desktop's opener, which gets the https form of each
// (platform/ads/store_link.h), taken from the game's settings.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// Opens "market://details?id=" + storeId.
void openStorePageLink(std::string_view storeId);
// Opens "market://search?q=pub:" + the publisher's name with "+" for every blank.
void openPublisherLink(std::string_view publisher);
// Opens the privacy statement (Settings::privacyPage).
void openPrivacyLink();
// Hands every later link to the desktop (the window front end), telling the player through `tell`
// when one cannot be opened; an empty launcher only records them.
void setStoreLinkLauncher(std::function<bool(const std::string& link, std::string& why)> launcher,
                          std::function<void(const std::string& sentence)> tell);
// Every link opened this run, oldest first.
const std::vector<std::string>& openedStoreLinks();
void clearOpenedStoreLinks();

}  // namespace fd
