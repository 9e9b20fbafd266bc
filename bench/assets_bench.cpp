// Reading models: every shipped .glb read into plain data, as the first load of a scene that uses
// them all does (later loads in the run find them in the library). No GL context. Budget: the
// whole set in at most 30 ms on one core, well inside the first gameplay load's 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/assets/model_loader.h"

namespace {

void BM_ReadModels(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(FD_SOURCE_DIR "/assets/models"))
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    std::uintmax_t bytes = 0;
    for (const auto& file : files) bytes += std::filesystem::file_size(file);
    for (auto _ : state) {
        for (const auto& file : files) {
            const fd::ModelLoad load = fd::loadModel(file, file.filename().string());
            if (!load) state.SkipWithError(load.error.c_str());
            benchmark::DoNotOptimize(load.model.get());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadModels)->Name("BM_ReadModels/Shipped")->Unit(benchmark::kMillisecond);

}  // namespace
