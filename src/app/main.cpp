// familyday: picks a front end from the options and runs it.
#include <csignal>
#include <cstdio>
#include <variant>

#include "app/all_types.h"
#include "app/assets_dir.h"
#include "app/command_line.h"
#include "app/front_ends.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/prefs/data_dir.h"

int main(int argc, char** argv) {
    fd::registerAllTypes();
    auto parsed = fd::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "familyday: %s\n\n%s", error->c_str(), fd::usageText());
        return fd::kExitRefused;
    }
    auto& options = std::get<fd::AppOptions>(parsed);
    // A file-size limit (ulimit -f) would end the game in the middle of a save; ignored, the write
    // fails with EFBIG instead and is handled like a full disk: the old save stays, the failure is told.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.version) {
        std::printf("%s\n", fd::versionText().c_str());
        return fd::kExitOk;
    }
    // An asked-for folder that cannot be the assets is refused; a default one is left to say what it misses.
    const bool assetsAskedFor =
        options.assetsDir || fd::systemEnvironment(fd::kAssetsVariable).value_or("") != "";
    options.assetsDir = fd::resolveAssetsDir(options.assetsDir, fd::runningProgramFile()).string();
    if (assetsAskedFor && !options.help) {
        if (const std::string why = fd::assetsFolderProblem(*options.assetsDir); !why.empty()) {
            std::fprintf(stderr, "familyday: the assets folder %s cannot be used: %s\n",
                         options.assetsDir->c_str(), why.c_str());
            return fd::kExitRefused;
        }
    }
    fd::NavBakeCache::setShippedFolders(fd::shippedWalkableFolders(*options.assetsDir));
    if (options.dataDir && !options.help) {
        if (const std::string why = fd::dataFolderProblem(*options.dataDir); !why.empty()) {
            std::fprintf(stderr, "familyday: --data-dir %s cannot be used: %s\n", options.dataDir->c_str(),
                         why.c_str());
            return fd::kExitRefused;
        }
    }
    return fd::chooseFrontEnd(options).run(options);
}
