// familyday --bake-walkable DIR: every scene's walkable area baked into DIR, as the build does for
// the assets it ships, so a fresh install reads them instead of baking at its first load.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/front_ends.h"
#include "platform/agents/nav_agent.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "platform/nav/nav_bake_cache.h"

namespace fd {

int runWalkableBakeFrontEnd(const AppOptions& options) {
    namespace fs = std::filesystem;
    log::setEcho(options.verbose);
    fs::path target = fs::path(options.bakeWalkable).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();  // "DIR/" names DIR
    // Baked whole into a folder of its own, then put in place, so the folder never holds the area of
    // a scene since changed, nor half a bake when one fails.
    const fs::path fresh = target.string() + ".new-" + std::to_string(::getpid());
    std::error_code ec;
    // What a bake cut off before left beside the folder.
    const std::string leftPrefix = target.filename().string() + ".new-";
    for (const auto& entry :
         fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec))
        if (entry.path().filename().string().rfind(leftPrefix, 0) == 0) fs::remove_all(entry.path(), ec);
    ec.clear();
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    if (ec) {
        std::cout << "cannot make " << fresh.string() << ": " << ec.message() << "\n";
        return kExitRefused;
    }
    // Nothing read back: every area is baked from the scenes as they are now.
    NavBakeCache::setShippedFolders({});
    NavBakeCache::setSharedFolder(fresh);
    std::vector<std::string> names;
    {
        auto runtime = makeRuntime(options, true);
        names = runtime->world().scenes().names();
    }
    int bad = 0, baked = 0;
    for (const auto& name : names) {
        auto runtime = makeRuntime(options, true);
        World& world = runtime->world();
        if (!world.loadScene(name) || !world.switchPendingScene()) {
            ++bad;
            std::cout << "BAD  " << name << ": " << world.lastSceneError() << "\n";
            continue;
        }
        const NavService* nav = world.service<NavService>();
        if (!nav || !nav->baked()) continue;
        ++baked;
        std::cout << "baked " << name << "\n";
    }
    NavBakeCache::setSharedFolder(std::nullopt);
    if (bad > 0) {
        fs::remove_all(fresh, ec);
        std::cout << bad << " scene" << (bad == 1 ? "" : "s") << " could not be built; " << target.string()
                  << " left as it was\n";
        return kExitFailed;
    }
    // A bake that could not be kept (logged by the cache) must fail the build, not ship nothing.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(fresh, ec))
        kept += entry.path().filename().string().rfind("walkable-", 0) == 0 ? 1 : 0;
    if (kept < std::min(baked, 1)) {
        std::cout << "no walkable area could be kept in " << fresh.string() << "\n";
        fs::remove_all(fresh, ec);
        return kExitFailed;
    }
    fs::remove_all(target, ec);
    fs::rename(fresh, target, ec);
    if (ec) {
        std::cout << "cannot put the areas in " << target.string() << ": " << ec.message() << "\n";
        fs::remove_all(fresh, ec);
        return kExitFailed;
    }
    std::cout << baked << " walkable area" << (baked == 1 ? "" : "s") << " baked into " << target.string()
              << "\n";
    return kExitOk;
}

}  // namespace fd
