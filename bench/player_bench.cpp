#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "level_flow/game_manager.h"
#include "platform/runtime/runtime.h"
#include "player/car_player.h"

namespace {

// The gameplay frame with the player walking a small square in the house under the follow
// camera, turning the camera as it goes. Budget: at most 0.3 ms per frame, as BM_DayScene_Frame.
void BM_DayScene_Frame_Walking(benchmark::State& state) {
    fd::Runtime rt;
    fd::GameManager* gm = fd::bench::playLevel(rt, state);
    if (!gm) return;
    const char* axes[] = {"Vertical", "Horizontal", "Vertical", "Horizontal"};
    const float values[] = {1, 1, -1, -1};
    long frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            const int leg = static_cast<int>(frame / 30 % 4);
            rt.script().releaseAll();
            rt.script().holdAxis(axes[leg], values[leg]);
            rt.script().holdAxis("Mouse X", leg % 2 ? 0.2f : -0.2f);
        }
        ++frame;
        gm->timer = 120;
        rt.frame(1.f / 60);
    }
}
BENCHMARK(BM_DayScene_Frame_Walking)->Unit(benchmark::kMicrosecond);

// The gameplay frame while the family car drives in circles on the road by the house, under the
// chase camera. Budget: at most 0.3 ms per frame, as BM_DayScene_Frame.
void BM_DayScene_Frame_Driving(benchmark::State& state) {
    fd::Runtime rt;
    fd::GameManager* gm = fd::bench::playLevel(rt, state);
    if (!gm) return;
    fd::GameObject* car = gm->Car.get();
    auto* driver = car ? car->get<fd::CarPlayer>() : nullptr;
    if (!driver) {
        state.SkipWithError("no CarPlayer on the car");
        return;
    }
    driver->EnterInCar();
    for (int i = 0; i < 70; ++i) rt.frame(1.f / 60);
    rt.script().holdAxis("Vertical", 0.5f);
    rt.script().holdAxis("Horizontal", -0.6f);
    for (auto _ : state) {
        gm->timer = 120;
        rt.frame(1.f / 60);
    }
    if (gm->Player.empty() || gm->Player[0]->activeSelf()) state.SkipWithError("the drive ended early");
}
BENCHMARK(BM_DayScene_Frame_Driving)->Unit(benchmark::kMicrosecond);

}  // namespace
