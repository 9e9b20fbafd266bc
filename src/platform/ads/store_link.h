#pragma once
// Leaving the game for a web or store page.
//
// How to use:
//   LinkOpener links({.launcher = openUrlOnDesktop, .tell = showNote});
//   links.setWebPages(settings.storeWebPage, settings.publisherWebPage);
//   links.open(storePageLink("com.example.game"));   // logged "opened market://details?id=..."
//
// Every link the game opens is logged and recorded. With a launcher (the window's), the desktop
// gets only an https form of it: a store link becomes its web page from the game's own settings,
// an https link goes as it is, anything else is not handed on. A link with no web form, or one the
// desktop cannot open, is told to the player in a sentence instead of failing unseen. Headless (no
// launcher) the link is only logged and recorded.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

struct LinkOpenerSettings {
    // Opens an https link on the desktop; false with the reason when it could not.
    std::function<bool(const std::string& link, std::string& why)> launcher;
    // Told, for the player, when a link cannot be opened.
    std::function<void(const std::string& sentence)> tell;
};

// "market://details?id=" + id, with nothing escaped.
std::string storePageLink(std::string_view storeId);
// "market://search?q=pub:" + the publisher's name with every blank turned into "+".
std::string publisherPageLink(std::string_view publisher);
// The https page a desktop opens for a link: a store page is `storeWebPage` followed by the store
// id (escaped), the publisher's list `publisherWebPage`, an https link itself. None for any other
// link, for a web page that is not set, or for a result that is not a plain https address.
std::optional<std::string> webFormOf(std::string_view link, std::string_view storeWebPage,
                                     std::string_view publisherWebPage);

class LinkOpener {
public:
    explicit LinkOpener(LinkOpenerSettings settings = {});

    void setWebPages(std::string storeWebPage, std::string publisherWebPage);
    // False (logged) for an empty link, one an opener would take for an option (leading '-'), or
    // one with a NUL in it; true once recorded, whether or not the desktop could open it.
    bool open(std::string_view url);

    // Every link opened (or, headless, that would have been), oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    void clearRecord() { opened_.clear(); }

private:
    LinkOpenerSettings settings_;
    std::string storeWebPage_;
    std::string publisherWebPage_;
    std::vector<std::string> opened_;
};

}  // namespace fd
