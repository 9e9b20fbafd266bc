// The benchmark program: every component type registered first, as the game does at start.
#include <benchmark/benchmark.h>

#include "app/all_types.h"

int main(int argc, char** argv) {
    fd::registerAllTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
