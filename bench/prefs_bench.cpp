#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace {

// One frame that changes the eight saved-state keys and writes them out, with the file and folder
// flushes a real frame does. Budget: at most 2 ms per iteration on the development machine (ext4 on a
// virtual disk), so even a frame that changes everything stays well inside one 60 Hz frame.
void BM_PrefsSetFlush(benchmark::State& state) {
    fd::log::setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "fd-prefs-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    const char* keys[] = {"Level", "SavedLevel", "TotalScore", "C_Num", "FirstRun", "Car0", "Car1", "CarID"};
    {
        fd::PrefsStore store(folder);
        std::int32_t n = 0;
        for (auto _ : state) {
            ++n;
            for (const char* key : keys) store.setInt(key, n);
            if (!store.flushIfDirty()) {
                state.SkipWithError("the write failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
