// familyday: picks a front end from the options and runs it.
#include <cstdio>
#include <variant>

#include "app/command_line.h"
#include "app/front_ends.h"

int main(int argc, char** argv) {
    auto parsed = fd::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "familyday: %s\n\n%s", error->c_str(), fd::usageText());
        return fd::kExitRefused;
    }
    const auto& options = std::get<fd::AppOptions>(parsed);
    return fd::chooseFrontEnd(options).run(options);
}
