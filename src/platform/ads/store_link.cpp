#include "platform/ads/store_link.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace fd {

std::string storePageLink(std::string_view storeId) {
    return "market://details?id=" + std::string(storeId);
}

std::string publisherPageLink(std::string_view publisher) {
    std::string name(publisher);
    for (char& c : name)
        if (c == ' ') c = '+';
    return "market://search?q=pub:" + name;
}

LinkOpener::LinkOpener(const LinkOpenerSettings& settings) : settings_(settings) {}

bool LinkOpener::open(std::string_view url) {
    std::string link(url);
    if (link.empty() || link.front() == '-' || link.find('\0') != std::string::npos) {
        log::warning("links: refused to open \"" + link.substr(0, link.find('\0')) + "\"");
        return false;
    }
    if (settings_.launch) {
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // The opener starts with no signals blocked and default handlers, whatever the game set.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::string program = settings_.opener;
        char* argv[] = {program.data(), link.data(), nullptr};
        pid_t pid = 0;
        int err = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
        posix_spawnattr_destroy(&attr);
        if (err != 0) {
            log::error("links: could not start " + program + " for " + link + ": " + std::strerror(err));
            return false;
        }
        // Collect the opener when it exits, without holding up the frame loop.
        running_->fetch_add(1);
        std::thread([pid, running = running_] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            running->fetch_sub(1);
        }).detach();
    }
    opened_.push_back(link);
    log::info("opened " + link);
    return true;
}

}  // namespace fd
