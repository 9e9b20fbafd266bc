// familyday --headless --scenario FILE: a scenario script against a headless run.
#include <iostream>

#include "app/front_ends.h"
#include "platform/core/log.h"

namespace fd {

std::optional<ScenarioScript> readScenarioOrReport(const std::string& path) {
    // The whole script is read before anything runs, so a mistake on its last line costs nothing.
    ParsedScenario parsed = readScenarioFile(path);
    if (parsed.ok()) return std::move(parsed.script);
    // Enough to mend a script by; a file that is not a script at all is not echoed line by line.
    constexpr size_t kShownErrors = 20;
    for (size_t i = 0; i < parsed.errors.size() && i < kShownErrors; ++i)
        std::cout << describeAt(path, parsed.errors[i].line, parsed.errors[i].message) << "\n";
    if (parsed.errors.size() > kShownErrors)
        std::cout << path << ": ... and " << parsed.errors.size() - kShownErrors << " more wrong lines\n";
    std::cout << path << ": refused, " << parsed.errors.size()
              << (parsed.errors.size() == 1 ? " line is" : " lines are") << " wrong; nothing was run\n";
    return std::nullopt;
}

int reportScenarioResult(const std::string& path, const ScenarioResult& result) {
    const int failed = static_cast<int>(result.failures.size());
    std::cout << path << ": " << (result.passed() ? "passed" : "FAILED") << ", " << result.expectations
              << " expectation" << (result.expectations == 1 ? "" : "s") << " checked, " << failed
              << " failure" << (failed == 1 ? "" : "s") << ", " << result.frames << " frames\n";
    return result.passed() ? kExitOk : kExitFailed;
}

int runScenarioFrontEnd(const AppOptions& options) {
    // Failures are printed with their lines; the raw log only with --verbose.
    log::setEcho(options.verbose);
    const auto script = readScenarioOrReport(options.scenario);
    if (!script) return kExitRefused;
    auto runtime = makeRuntime(options, true);
    if (!runtime->settingsError().empty())
        std::cout << options.scenario << ": note: " << runtime->settingsError()
                  << " (the defaults are used)\n";
    ScenarioRunner runner(*runtime);
    runner.setOutput(&std::cout);
    const ScenarioResult result = runner.run(*script);
    runtime->prefs().flush();
    if (const std::string problem = savingProblem(runtime->prefs()); !problem.empty())
        std::cout << options.scenario << ": note: " << problem << "\n";
    return reportScenarioResult(options.scenario, result);
}

}  // namespace fd
