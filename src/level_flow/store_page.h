#pragma once
// Leaving the game for a store page from the gameplay scene. Headless runs only log and record the
// link; the window front end turns real launching on with setStorePageLaunch(true).
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// Opens "market://details?id=" + storeId.
void openStorePage(std::string_view storeId);
void setStorePageLaunch(bool launch);
// Every link opened this run, oldest first.
const std::vector<std::string>& openedStorePages();

}  // namespace fd
