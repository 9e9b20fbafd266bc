#include "economy/store_links.h"

#include "platform/ads/store_link.h"

namespace fd {

namespace {
struct Links {
    LinkOpener opener;
    std::vector<std::string> opened;
};

Links& links() {
    static Links instance;
    return instance;
}

void openLink(const std::string& link) {
    if (links().opener.open(link)) links().opened.push_back(link);
}
}  // namespace

void openStorePageLink(std::string_view storeId) {
    openLink(storePageLink(storeId));
}

void openPublisherLink(std::string_view publisher) {
    openLink(publisherPageLink(publisher));
}

void setStoreLinkLaunch(bool launch) {
    links().opener = LinkOpener(LinkOpenerSettings{.launch = launch});
}

const std::vector<std::string>& openedStoreLinks() {
    return links().opened;
}

void clearOpenedStoreLinks() {
    links().opened.clear();
}

}  // namespace fd
