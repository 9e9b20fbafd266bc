#pragma once
// The program's front ends and how one is chosen. The table in front_ends.cpp is the one place a
// new front end is plugged in: the first entry whose `wanted` accepts the options runs.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "platform/prefs/data_dir.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"

namespace fd {

struct FrontEnd {
    const char* name;
    bool (*wanted)(const AppOptions&);
    int (*run)(const AppOptions&);
};

// Exit statuses shared by the front ends.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;    // an expectation or a scene check failed
inline constexpr int kExitRefused = 2;   // bad options, or a script or folder that cannot be used
inline constexpr int kExitNotBuilt = 3;  // the front end asked for does not exist in this build

const FrontEnd& chooseFrontEnd(const AppOptions& options);

// A run of the game as the options describe it: assets, data folder, seed, scenes folder. Its
// preferences stay in memory unless --data-dir names a folder. Front ends that draw, and the scene
// check, read the scenes' models with them.
std::unique_ptr<Runtime> makeRuntime(const AppOptions& options, bool headless,
                                     ModelReading modelReading = ModelReading::WhenAsked);
// The run a player's window plays: its preferences always live in the player's data folder (see
// resolveDataDir), made when missing and named once in the log, and the player's settings in the
// config folder (resolveConfigDir).
std::unique_ptr<Runtime> makeWindowRuntime(const AppOptions& options,
                                           const EnvironmentLookup& environment = systemEnvironment);

// What a player must be told about the saving of progress (another copy holds the folder, or it
// cannot be written), in a sentence; empty when progress is saved or was never meant to be.
std::string savingProblem(const PrefsStore& prefs);

// A scenario file read in full; on a mistake every wrong line is printed and nothing is returned.
std::optional<ScenarioScript> readScenarioOrReport(const std::string& path);
// Prints the result's summary line; the exit status it stands for.
int reportScenarioResult(const std::string& path, const ScenarioResult& result);

int runScenarioFrontEnd(const AppOptions& options);
int runDemoFrontEnd(const AppOptions& options);
int runMonkeyFrontEnd(const AppOptions& options);
int runSceneCheckFrontEnd(const AppOptions& options);
int runWalkableBakeFrontEnd(const AppOptions& options);
int runScreenshotFrontEnd(const AppOptions& options);
int runWindowFrontEnd(const AppOptions& options);
int runBenchRenderFrontEnd(const AppOptions& options);
int runBenchStartupFrontEnd(const AppOptions& options);

}  // namespace fd
