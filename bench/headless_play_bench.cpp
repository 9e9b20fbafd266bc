// Headless play speed: a whole level played from the start to its win by a scenario script (the
// stick, the buttons, the checkpoints, the win popup), as the tests play it, with the progress the
// test starts from (the script's NAME.prefs.json beside it). The counter game_s_per_s says how many
// seconds of game one second of this machine plays. Budget: at least 300 game seconds a second on
// one core (taskset -c 0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder holding what run_scenario.sh copies beside the script for its test run: the
// stored progress (NAME.prefs.json) and the player's settings (NAME.settings.json), when there are.
void freshDataFolder(const fs::path& folder, const fs::path& script) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* kind : {"prefs", "settings"}) {
        fs::path beside = script;
        beside.replace_extension(std::string(".") + kind + ".json");
        if (fs::exists(beside)) fs::copy_file(beside, folder / (std::string(kind) + ".json"));
    }
}

void BM_HeadlessPlay(benchmark::State& state, const char* script) {
    fd::log::setEcho(false);
    const fs::path path = fs::path(FD_SOURCE_DIR "/tests/scenarios") / script;
    fd::ParsedScenario parsed = fd::readScenarioFile(path.string());
    if (!parsed.ok()) {
        state.SkipWithError(("the scenario was refused: " + parsed.errors.front().message).c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("fd-bench-play-" + std::to_string(::getpid()));
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshDataFolder(data, path);
        state.ResumeTiming();
        fd::RuntimeOptions options;
        options.dataDir = data;
        fd::Runtime rt(options);
        fd::ScenarioRunner runner(rt);
        std::ostringstream quiet;
        runner.setOutput(&quiet);
        fd::ScenarioResult result = runner.run(parsed.script);
        if (!result.passed()) {
            const std::string why = result.failures.empty()
                                        ? std::string("the script stopped before its last line")
                                        : "line " + std::to_string(result.failures.front().line) + ": " +
                                              result.failures.front().message;
            state.SkipWithError(("the level was not won: " + why).c_str());
            break;
        }
        frames += result.frames;
    }
    fs::remove_all(data);
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) * fd::kScenarioFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_HeadlessPlay, Level08OnFoot, "player_walk_08.scenario")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessPlay, Level11Driving, "player_drive_win_11.scenario")
    ->Unit(benchmark::kMillisecond);

}  // namespace
