// Comparing two post-processor files parameter by parameter: a synthetic file against a copy of it
// with values changed here and there, a table row gone and a block grown; and the same file
// against a copy that differs everywhere, as two unrelated machines may.
#include "history/Confronto.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Parameter lines of the catalog, comments, unknown lines, and a block over the middle third.
Lines synthetic(int count, const std::string& values) {
    const auto total = static_cast<size_t>(count);
    const char* names[] = {"CUSTOMPAR", "SPEZZACERCHIO", "ACCDEC", "INVERTXY", "BASENUM"};
    Lines lines;
    lines.reserve(total + 2);
    for (size_t i = 0; lines.size() < total; ++i) {
        if (lines.size() == total / 3) lines.push_back("TOPFILEBEGIN");
        if (lines.size() == 2 * total / 3) lines.push_back("TOPFILEEND");
        if (i % 7 == 0) lines.push_back("'comment line " + std::to_string(i));
        if (i % 13 == 0) lines.push_back("SCONOSCIUTO" + std::to_string(i % 50) + "|1");
        lines.push_back(std::string(names[i % 5]) + "|" + values + std::to_string(i) + "|2 'note");
    }
    return lines;
}

void BM_ConfrontaLocalChanges(benchmark::State& state) {
    const Lines vecchie = synthetic(static_cast<int>(state.range(0)), "");
    Lines nuove = vecchie;
    for (size_t j = 5; j < nuove.size(); j += nuove.size() / 20) nuove[j] += "0";
    nuove.insert(nuove.begin() + static_cast<std::ptrdiff_t>(nuove.size() / 2), {"G90", "G91"});
    nuove.erase(nuove.begin() + 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(confrontaRighe(vecchie, nuove, FileParametri::PostProcessor));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConfrontaLocalChanges)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConfrontaEverythingDiffers(benchmark::State& state) {
    const Lines vecchie = synthetic(static_cast<int>(state.range(0)), "");
    const Lines nuove = synthetic(static_cast<int>(state.range(0)), "9");
    for (auto _ : state)
        benchmark::DoNotOptimize(confrontaRighe(vecchie, nuove, FileParametri::PostProcessor));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConfrontaEverythingDiffers)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
