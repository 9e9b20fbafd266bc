// familyday: picks a front end from the options and runs it.
#include <csignal>
#include <cstdio>
#include <variant>

#include "app/all_types.h"
#include "app/command_line.h"
#include "app/front_ends.h"
#include "platform/prefs/data_dir.h"

int main(int argc, char** argv) {
    fd::registerAllTypes();
    auto parsed = fd::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "familyday: %s\n\n%s", error->c_str(), fd::usageText());
        return fd::kExitRefused;
    }
    const auto& options = std::get<fd::AppOptions>(parsed);
    // A file-size limit (ulimit -f) would end the game in the middle of a save; ignored, the write
    // fails with EFBIG instead and is handled like a full disk: the old save stays, the failure is told.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.dataDir && !options.help) {
        if (const std::string why = fd::dataFolderProblem(*options.dataDir); !why.empty()) {
            std::fprintf(stderr, "familyday: --data-dir %s cannot be used: %s\n", options.dataDir->c_str(),
                         why.c_str());
            return fd::kExitRefused;
        }
    }
    return fd::chooseFrontEnd(options).run(options);
}
