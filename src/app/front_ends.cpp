#include "app/front_ends.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"

namespace fd {
namespace {

int runHelp(const AppOptions&) {
    std::fputs(usageText(), stdout);
    return kExitOk;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// With no display to open a window on, the game is still shown running, headless.
int runWindow(const AppOptions& options) {
    // A driven run is a test of the window: without one it fails instead of playing the demo.
    if (hasDisplay() || !options.drive.empty()) return runWindowFrontEnd(options);
    std::fputs("familyday: no display found; running the headless demo instead\n", stderr);
    return runDemoFrontEnd(options);
}

// In order: the first front end that wants the options runs.
const FrontEnd kFrontEnds[] = {
    {"help", [](const AppOptions& o) { return o.help; }, runHelp},
    {"check-scenes", [](const AppOptions& o) { return o.checkScenes; }, runSceneCheckFrontEnd},
    {"bake-walkable", [](const AppOptions& o) { return !o.bakeWalkable.empty(); }, runWalkableBakeFrontEnd},
    {"scenario", [](const AppOptions& o) { return !o.scenario.empty(); }, runScenarioFrontEnd},
    {"monkey", [](const AppOptions& o) { return o.monkey; }, runMonkeyFrontEnd},
    {"screenshot", [](const AppOptions& o) { return !o.screenshot.empty(); }, runScreenshotFrontEnd},
    {"bench-render", [](const AppOptions& o) { return o.benchRender; }, runBenchRenderFrontEnd},
    {"bench-startup", [](const AppOptions& o) { return o.benchStartup; }, runBenchStartupFrontEnd},
    {"demo", [](const AppOptions& o) { return o.demo || o.headless; }, runDemoFrontEnd},
    {"window", [](const AppOptions&) { return true; }, runWindow},
};

}  // namespace

const FrontEnd& chooseFrontEnd(const AppOptions& options) {
    for (const FrontEnd& f : kFrontEnds)
        if (f.wanted(options)) return f;
    return kFrontEnds[std::size(kFrontEnds) - 1];
}

namespace {

std::unique_ptr<Runtime> runtimeIn(const AppOptions& options, std::optional<std::filesystem::path> dataDir,
                                   bool headless, ModelReading modelReading,
                                   std::optional<std::filesystem::path> configDir = {}) {
    RuntimeOptions r;
    r.modelReading = modelReading;
    r.dataDir = std::move(dataDir);
    r.configDir = std::move(configDir);
    if (options.seed) r.seed = *options.seed;
    if (options.assetsDir) r.assetsDir = *options.assetsDir;
    r.headless = headless;
    log::info("assets: " + r.assetsDir.string());
    auto runtime = std::make_unique<Runtime>(r);
    if (options.scenesDir) runtime->world().scenes().setFolder(*options.scenesDir);
    // Said whether or not the log is echoed: a run that saves nothing must not look as if it did.
    if (const std::string problem = savingProblem(runtime->prefs()); !problem.empty())
        std::fprintf(stderr, "familyday: %s\n", problem.c_str());
    return runtime;
}

}  // namespace

std::string savingProblem(const PrefsStore& prefs) {
    const auto file = prefs.filePath();
    const std::string folder = file ? file->parent_path().string() : std::string();
    switch (prefs.saving()) {
        case PrefsSaving::InUseElsewhere:
            return "Family Day is already running with " + folder + "; progress made here will not be saved";
        case PrefsSaving::Failing:
            return "progress cannot be saved: " + folder + " cannot be written";
        case PrefsSaving::InMemory:
        case PrefsSaving::Saving:
            break;
    }
    return {};
}

std::unique_ptr<Runtime> makeRuntime(const AppOptions& options, bool headless, ModelReading modelReading) {
    std::optional<std::filesystem::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    return runtimeIn(options, std::move(dataDir), headless, modelReading);
}

std::unique_ptr<Runtime> makeWindowRuntime(const AppOptions& options, const EnvironmentLookup& environment) {
    const std::filesystem::path folder = resolveDataDir(options.dataDir, environment);
    // Made before the store opens, so the first start of the game already has its place.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        log::error("data folder " + folder.string() + " cannot be made (" + ec.message() +
                   "); progress will not be saved");
    else
        log::info("data folder: " + folder.string());
    // The player's settings are the window's: other runs keep theirs in memory.
    return runtimeIn(options, folder, false, ModelReading::WithScenes, resolveConfigDir(environment));
}

}  // namespace fd
