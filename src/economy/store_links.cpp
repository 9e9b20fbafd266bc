/*
 * Three public calls build or fetch a link and pass it to one helper, which refreshes the web
 * pages, tries the opener and records the link on success. The opener and the record share one
 * object, so replacing the launcher keeps the links recorded so far.
 */
#include "economy/store_links.h"

#include <utility>

#include "platform/ads/store_link.h"
#include "platform/runtime/services.h"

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
    // The pages are the current run's settings.
    links().opener.setWebPages(settings().storeWebPage, settings().publisherWebPage);
    // A link the opener reports as not opened stays out of the record.
    if (links().opener.open(link)) links().opened.push_back(link);
}
}  // namespace

void openStorePageLink(std::string_view storeId) {
    openLink(storePageLink(storeId));
}

void openPublisherLink(std::string_view publisher) {
    openLink(publisherPageLink(publisher));
}

void openPrivacyLink() {
    openLink(settings().privacyPage);
}

void setStoreLinkLauncher(std::function<bool(const std::string& link, std::string& why)> launcher,
                          std::function<void(const std::string& sentence)> tell) {
    links().opener = LinkOpener({.launcher = std::move(launcher), .tell = std::move(tell)});
}

const std::vector<std::string>& openedStoreLinks() {
    return links().opened;
}

void clearOpenedStoreLinks() {
    links().opened.clear();
}

}  // namespace fd
