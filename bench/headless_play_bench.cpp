// Headless play speed: a whole level played from the start to its win by a scenario script (the
// stick, the buttons, the checkpoints, the win popup), as the tests play it. No budget is set for
// it; the counter game_s_per_s says how many seconds of game one second of this machine plays.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"

namespace {

void BM_HeadlessPlay(benchmark::State& state, const char* script) {
    fd::log::setEcho(false);
    fd::ParsedScenario parsed = fd::readScenarioFile(std::string(FD_SOURCE_DIR "/tests/scenarios/") + script);
    if (!parsed.ok()) {
        state.SkipWithError(("the scenario was refused: " + parsed.errors.front().message).c_str());
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        fd::Runtime rt;
        fd::ScenarioRunner runner(rt);
        std::ostringstream quiet;
        runner.setOutput(&quiet);
        fd::ScenarioResult result = runner.run(parsed.script);
        if (!result.failures.empty()) {
            state.SkipWithError(("the level was not won: " + result.failures.front().message).c_str());
            return;
        }
        frames += result.frames;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) * fd::kScenarioFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_HeadlessPlay, Level08OnFoot, "player_walk_08.scenario")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessPlay, Level11Driving, "player_drive_win_11.scenario")
    ->Unit(benchmark::kMillisecond);

}  // namespace
