// Benchmarks of the core on large synthetic inputs.
#include "common/Text.h"

#include <benchmark/benchmark.h>
#include <string>

static void BM_UpperCase(benchmark::State& state) {
    const std::string line(10000, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(upper(line));
}
BENCHMARK(BM_UpperCase);
