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
    state.SetLabel("budget: game_s_per_s >= 300 on one core");
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) * fd::kScenarioFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
// Every level's win walkthrough, and the two levels the tests also win another way: on foot
// where the day is planned by car (8), by car where the walkthrough goes on foot (11).
struct PlayedLevel {
    const char* name;
    const char* script;
};
constexpr PlayedLevel kPlayedLevels[] = {
    {"Level00", "player_win_00.scenario"}, {"Level01", "player_win_01.scenario"},
    {"Level02", "player_win_02.scenario"}, {"Level03", "player_win_03.scenario"},
    {"Level04", "player_win_04.scenario"}, {"Level05", "player_win_05.scenario"},
    {"Level06", "player_win_06.scenario"}, {"Level07", "player_win_07.scenario"},
    {"Level08", "player_win_08.scenario"}, {"Level08OnFoot", "player_walk_08.scenario"},
    {"Level09", "player_win_09.scenario"}, {"Level10", "player_win_10.scenario"},
    {"Level11", "player_win_11.scenario"}, {"Level11Driving", "player_drive_win_11.scenario"},
    {"Level12", "player_win_12.scenario"}, {"Level13", "player_win_13.scenario"},
    {"Level14", "player_win_14.scenario"},
};

[[maybe_unused]] const bool kRegistered = [] {
    for (const PlayedLevel& level : kPlayedLevels)
        benchmark::RegisterBenchmark((std::string("BM_HeadlessPlay/") + level.name).c_str(), BM_HeadlessPlay,
                                     level.script)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
