#pragma once
// Leaving the game for a web or store page: the link goes to the desktop's opener program.
//
// How to use:
//   LinkOpener links({.launch = !headless});
//   links.open(storePageLink("com.example.game"));   // logged "opened market://details?id=..."
//
// The link is handed to the opener as its one argument, with no shell in between, so blanks,
// quotes, $( ) or ; in it reach the opener unchanged. The game does not wait for the opener; a
// thread of its own collects it when it exits, so no zombie is left behind. Headless (launch off)
// the link is only logged and recorded.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

struct LinkOpenerSettings {
    // The program, looked up on PATH unless it holds a slash.
    std::string opener = "xdg-open";
    // Off by default so tests and headless runs never start programs.
    bool launch = false;
};

// "market://details?id=" + id, with nothing escaped.
std::string storePageLink(std::string_view storeId);
// "market://search?q=pub:" + the publisher's name with every blank turned into "+".
std::string publisherPageLink(std::string_view publisher);

class LinkOpener {
public:
    explicit LinkOpener(const LinkOpenerSettings& settings = {});

    // False (logged) for an empty link, one the opener would take for an option (leading '-'),
    // one with a NUL in it, or when the opener cannot be started.
    bool open(std::string_view url);

    // Every link opened (or, headless, that would have been), oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    void clearRecord() { opened_.clear(); }
    // Openers started and not yet collected.
    int runningOpeners() const { return running_->load(); }
    const LinkOpenerSettings& settings() const { return settings_; }

private:
    LinkOpenerSettings settings_;
    std::vector<std::string> opened_;
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace fd
