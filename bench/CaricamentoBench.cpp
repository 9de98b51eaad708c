// Opening the post-processor catalog (358 entries) on a synthetic 100 000-line file, and opening
// a block that spans most of such a file in the table grid.
#include "state/StatoApplicazione.h"
#include "catalog/ListeParametri.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every message is answered Ok and every file, folder and colour choice comes back empty, so
// nothing a benchmark triggers waits on a user.
class SilentDialogs : public Dialoghi {
public:
    Answer message(const std::string&, const std::string&, Buttons) override { return Answer::Ok; }
    std::string openFile(const std::string&, const FileFilter&, const std::string&,
                         const std::string&) override {
        return {};
    }
    std::string chooseFolder(const std::string&, bool) override { return {}; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }
};

// Comment runs, unknown parameters and catalog parameters spread over the file, half of the
// catalog found only in its second half; a block over the middle third.
std::vector<std::string> syntheticLines(const Catalogo& catalogo, int count) {
    // Each turn of the loop may add a marker, a comment, a blank line and one parameter line, so
    // the loop runs until the count is reached and the surplus is cut off at the end.
    const auto total = static_cast<size_t>(count);
    std::vector<std::string> lines;
    lines.reserve(total);
    for (size_t i = 0; lines.size() < total; ++i) {
        if (lines.size() == total / 3) lines.push_back("TOPFILEBEGIN");
        if (lines.size() == 2 * total / 3) lines.push_back("TOPFILEEND");
        if (i % 7 == 0) lines.push_back("'comment line " + std::to_string(i));
        if (i % 11 == 0) lines.push_back("");
        // The index cycles through entries 1 to size − 1 and never takes entry 0; with size N, i =
        // 0 gives entry 1, i = N − 2 gives entry N − 1 and i = N − 1 wraps back to entry 1.
        const std::string& nome = catalogo[i % (catalogo.size() - 1) + 1].Nome;
        // Catalog entries named TOPFILE… are skipped, so the block markers appear only where they
        // are inserted above.
        if (nome.starts_with("TOPFILE")) continue;
        // In the first half only odd turns write a real catalog name with two values; every other
        // line gets an added X, which matches no entry.
        if (lines.size() > total / 2 || i % 2 == 0)
            lines.push_back(nome + "X|" + std::to_string(i) + "|2 'not this one");
        else
            lines.push_back(nome + "|" + std::to_string(i) + "|2|3 'note");
    }
    lines.resize(total);
    return lines;
}

// stato is declared before griglie, so it is built first and can be handed to griglie's
// constructor.
struct Installation {
    std::filesystem::path folder;
    StatoApplicazione stato;
    Griglie griglie{stato};
    SilentDialogs dialoghi;

    explicit Installation(int lines) {
        // The folder is named by process id only; the destructor removes it when each benchmark's
        // Installation goes out of scope, before the next one makes it again.
        folder =
            std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        stato.PercorsoBase = folder.string() + "/";
        stato.NomeTxt = "GRANDE.TXT";
        // The catalog must be filled before the file is written, because syntheticLines takes its
        // parameter names from it.
        ListaParametriTxt(stato.Catalogo);
        files::writeLines(stato.PercorsoBase + stato.NomeTxt,
                          syntheticLines(stato.Catalogo, lines));
    }
    ~Installation() { std::filesystem::remove_all(folder); }
};

void BM_ApriPostProcessor100000Lines(benchmark::State& state) {
    Installation in(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Apertura esito =
            ApriPostProcessor(in.stato, in.griglie, in.stato.NomeTxt, in.dialoghi);
        benchmark::DoNotOptimize(esito.caricato);
    }
    // One item is one line of the file, so items per second reads as lines opened per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApriPostProcessor100000Lines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ApriTabellaBlockOfAThirdOfTheFile(benchmark::State& state) {
    Installation in(static_cast<int>(state.range(0)));
    // The post-processor is opened once, untimed, before the loop, so the loop measures only
    // ApriTabella.
    ApriPostProcessor(in.stato, in.griglie, in.stato.NomeTxt, in.dialoghi);
    int16_t begin = 0;
    // Entry 0 is skipped; begin stays 0 if no entry is named TOPFILEBEGIN, and the last match
    // wins.
    for (size_t i = 1; i < in.stato.Catalogo.size(); ++i)
        if (in.stato.Catalogo[i].Nome == "TOPFILEBEGIN") begin = static_cast<int16_t>(i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ApriTabella(in.stato, in.griglie, in.stato.NomeTxt, begin, in.dialoghi));
    }
    // The first grid row is left out of the count; the other grids here put their data from row 1.
    state.counters["rows"] = in.griglie.GrigliaTabella.rowCount() - 1;
}
BENCHMARK(BM_ApriTabellaBlockOfAThirdOfTheFile)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
