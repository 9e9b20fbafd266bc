/*
 * Builds store links, finds the web page that stands for a link, and opens links for the game.
 * LinkOpener::open() checks and records a link first, and only with a launcher asks webFormOf()
 * what to hand to the desktop. The builders and webFormOf() share the same prefixes, so a link
 * built here is recognised there.
 */
#include "platform/ads/store_link.h"

#include <cstdio>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/web_link.h"

namespace fd {
namespace {

constexpr std::string_view kStorePage = "market://details?id=";
constexpr std::string_view kPublisherPage = "market://search?q=pub:";

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// A store id as one piece of a path: letters, digits and . _ ~ - stay, the rest is %XX.
std::string escaped(std::string_view id) {
    // Works byte by byte: "a b" becomes "a%20b", and a letter of several UTF-8 bytes becomes one
    // group for each byte.
    std::string out;
    for (const char c : id) {
        // A plain char can be negative, and 0xE9 would then print as FFFFFFE9 and be cut short in
        // the buffer instead of giving E9.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '~' || c == '-';
        if (plain) {
            out += c;
        } else {
            // Room for the percent sign, two digits and the closing NUL.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string storePageLink(std::string_view storeId) {
    return std::string(kStorePage) + std::string(storeId);
}

std::string publisherPageLink(std::string_view publisher) {
    std::string name(publisher);
    for (char& c : name)
        if (c == ' ') c = '+';
    return std::string(kPublisherPage) + name;
}

std::optional<std::string> webFormOf(std::string_view link, std::string_view storeWebPage,
                                     std::string_view publisherWebPage) {
    std::string form;
    if (startsWith(link, kStorePage)) {
        const std::string_view id = link.substr(kStorePage.size());
        // An empty id would otherwise open the bare store page, and an unset page would leave the
        // id alone as the address.
        if (storeWebPage.empty() || id.empty()) return std::nullopt;
        form = std::string(storeWebPage) + escaped(id);
    } else if (startsWith(link, kPublisherPage)) {
        // The name inside the link is not used; the configured page already stands for the
        // publisher.
        form = std::string(publisherWebPage);
    } else {
        form = std::string(link);
    }
    // All three branches meet here, so a configured page has to pass the same test as a link given
    // directly.
    if (!isWebLink(form)) return std::nullopt;
    return form;
}

LinkOpener::LinkOpener(LinkOpenerSettings settings) : settings_(std::move(settings)) {}

void LinkOpener::setWebPages(std::string storeWebPage, std::string publisherWebPage) {
    storeWebPage_ = std::move(storeWebPage);
    publisherWebPage_ = std::move(publisherWebPage);
}

bool LinkOpener::open(std::string_view url) {
    std::string link(url);
    // Refused before the record is made, so opened() holds no such link. The log shows the text up
    // to its first NUL.
    if (link.empty() || link.front() == '-' || link.find('\0') != std::string::npos) {
        log::warning("links: refused to open \"" + link.substr(0, link.find('\0')) + "\"");
        return false;
    }
    // Recorded ahead of the launcher check, so headless and windowed runs leave the same record.
    opened_.push_back(link);
    log::info("opened " + link);
    if (!settings_.launcher) return true;
    // Telling the player is optional; without the callback only the log has the reason.
    auto tell = [&](const std::string& sentence) {
        if (settings_.tell) settings_.tell(sentence);
    };
    const auto form = webFormOf(link, storeWebPage_, publisherWebPage_);
    if (!form) {
        log::warning("links: " + link + " has no web page this desktop can open");
        tell("This page cannot be opened on this computer.");
        return true;
    }
    std::string why;
    if (!settings_.launcher(*form, why)) {
        log::warning("links: the desktop could not open " + *form + ": " + why);
        tell("The page could not be opened: " + *form);
        return true;
    }
    log::info("links: " + *form + " handed to the desktop");
    return true;
}

}  // namespace fd
