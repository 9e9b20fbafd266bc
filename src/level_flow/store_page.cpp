/*
 * Builds a link from a store id and hands it to one shared opener, created on first use.
 */
#include "level_flow/store_page.h"

#include <memory>

#include "platform/ads/store_link.h"

namespace fd {

namespace {
std::unique_ptr<LinkOpener>& opener() {
    static std::unique_ptr<LinkOpener> instance = std::make_unique<LinkOpener>();
    return instance;
}
}  // namespace

void openStorePage(std::string_view storeId) {
    opener()->open(storePageLink(storeId));
}

// Replaces the whole opener, so openedStorePages() then reads the new one's record; call it before
// opening links.
void setStorePageLaunch(bool launch) {
    opener() = std::make_unique<LinkOpener>(LinkOpenerSettings{.launch = launch});
}

const std::vector<std::string>& openedStorePages() {
    return opener()->opened();
}

}  // namespace fd
