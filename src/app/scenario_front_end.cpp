// familyday --headless --scenario FILE: a scenario script against a headless run.
#include <iostream>

#include "app/front_ends.h"
#include "platform/core/log.h"
#include "platform/scenario/scenario_runner.h"

namespace fd {

int runScenarioFrontEnd(const AppOptions& options) {
    // Failures are printed with their lines; the raw log only with --verbose.
    log::setEcho(options.verbose);
    // The whole script is read before anything runs, so a mistake on its last line costs nothing.
    ParsedScenario parsed = readScenarioFile(options.scenario);
    if (!parsed.ok()) {
        for (const auto& e : parsed.errors)
            std::cout << describeAt(options.scenario, e.line, e.message) << "\n";
        std::cout << options.scenario << ": refused, " << parsed.errors.size()
                  << (parsed.errors.size() == 1 ? " line is" : " lines are") << " wrong; nothing was run\n";
        return kExitRefused;
    }
    auto runtime = makeRuntime(options, true);
    if (!runtime->settingsError().empty())
        std::cout << options.scenario << ": note: " << runtime->settingsError()
                  << " (the defaults are used)\n";
    ScenarioRunner runner(*runtime);
    runner.setOutput(&std::cout);
    ScenarioResult result = runner.run(parsed.script);
    int failed = static_cast<int>(result.failures.size());
    std::cout << options.scenario << ": " << (result.passed() ? "passed" : "FAILED") << ", "
              << result.expectations << " expectation" << (result.expectations == 1 ? "" : "s")
              << " checked, " << failed << " failure" << (failed == 1 ? "" : "s") << ", " << result.frames
              << " frames\n";
    return result.passed() ? kExitOk : kExitFailed;
}

}  // namespace fd
