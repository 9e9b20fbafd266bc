#pragma once
// The one link opener of the run for the menus and the shop: store pages, the publisher's list and
// the promoted games. Headless runs (and unit tests) only log and record the links; the window front
// end switches launching on. The link reaches the opener as one argument, never through a shell.
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// Opens "market://details?id=" + storeId.
void openStorePageLink(std::string_view storeId);
// Opens "market://search?q=pub:" + the publisher's name with "+" for every blank.
void openPublisherLink(std::string_view publisher);
// Starts the desktop opener for every later link (the window front end) or only records them.
void setStoreLinkLaunch(bool launch);
// Every link opened this run, oldest first.
const std::vector<std::string>& openedStoreLinks();
void clearOpenedStoreLinks();

}  // namespace fd
