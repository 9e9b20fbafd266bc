#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "level_flow/game_manager.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "sports/foot_ball.h"
#include "sports/penalty_rules.h"

namespace {

// The gameplay frame during level 10's penalty kicks: one kick after another, the ball shot and
// rolling, the keeper diving, the kick cameras and the fade, never a frame waiting for a press.
// Budget: at most 0.3 ms per frame, as BM_DayScene_Frame.
void BM_DayScene_Frame_Kicking(benchmark::State& state) {
    fd::Runtime rt;
    fd::GameManager* gm = fd::bench::playLevel(rt, state, 10);
    if (!gm) return;
    auto* ball = rt.world().findOne<fd::FootBall>();
    if (!ball) {
        state.SkipWithError("no FootBall in level 10");
        return;
    }
    long kicks = 0;
    for (auto _ : state) {
        if (!ball->kickUnderWay()) {
            // Never won or lost, however many kicks the benchmark runs.
            ball->count = fd::kGoalsToWin;
            ball->TotalChances = fd::kPenaltyChances;
            if (kicks++ % 2) {
                ball->FatherToSon();
            } else {
                ball->FatherToDaughter();
            }
        }
        gm->timer = 120;
        rt.frame(1.f / 60);
    }
    if (kicks < 2 && state.iterations() > 600) state.SkipWithError("the kicks did not go on");
    state.counters["kicks"] = static_cast<double>(kicks);
}
BENCHMARK(BM_DayScene_Frame_Kicking)->Unit(benchmark::kMicrosecond);

}  // namespace
