// Filtering a grid per keystroke: the 358-row post-processor grid and a 100 000-row table, each
// against a plain scan of the same rows' search texts for the typed text.
#include "Lavori.h"

#include "common/Text.h"
#include "grid/Griglia.h"
#include "ui/FiltroGriglia.h"
#include "ui/GrigliaModel.h"

#include <QString>
#include <iterator>
#include <memory>

namespace bench {

namespace {

// What a user types, one keystroke after the other, then erases.
const char* const keystrokes[] = {"p", "pi", "pin", "pinz", "pinze", "pinz", "pin", "pi", "p", ""};

// filtro is built on model and model on grid; members are destroyed in reverse order, so the
// filter goes first, then the model, then the grid.
struct Grid {
    Griglia grid;
    std::unique_ptr<GrigliaModel> model;
    std::unique_ptr<FiltroGriglia> filtro;
    std::vector<std::string> keys;
};

// Parameter grids name rows PARAMn with PINZE appended on every seventh row, so the longest
// keystrokes match about one row in seven; table grids give every row the same first cell.
std::unique_ptr<Grid> makeGrid(int rows, bool parameters) {
    auto g = std::make_unique<Grid>();
    std::vector<std::string> descriptions(static_cast<size_t>(rows) + 1);
    {
        Griglia::Batch batch(g->grid);
        for (int r = 1; r <= rows; ++r) {
            const std::string n = std::to_string(r);
            g->grid.setText(r, 0, parameters ? "PARAM" + n + (r % 7 == 0 ? "PINZE" : "") : "TESTA");
            for (int c = 1; c <= 10; ++c) g->grid.setText(r, c, std::to_string(r * c % 1000));
            g->grid.setOrigin(r, r);
            // Descriptions are kept only for the parameter grid; index 0 stays empty, so the
            // indices match grid rows, and each text ends in a byte above 127.
            descriptions[static_cast<size_t>(r)] = "Descrizione del parametro " + n + " perch\xe9";
        }
    }
    // The batch's scope has already closed here, so the model is built on the finished grid.
    g->model = std::make_unique<GrigliaModel>(g->grid, parameters ? GrigliaModel::Tipo::Parametri
                                                                  : GrigliaModel::Tipo::Tabella);
    if (parameters) g->model->setDescrizioni(std::move(descriptions));
    g->model->prendiApertura();
    g->filtro = std::make_unique<FiltroGriglia>(*g->model);
    // The model's search texts are copied out once so the floor scans exactly the texts the filter
    // searches.
    for (int r = 1; r <= rows; ++r) g->keys.push_back(g->model->testoRicerca(r));
    g->filtro->setTesto("x"); // search texts made once, as the first keystroke makes them
    g->filtro->setTesto("");
    return g;
}

// The first call builds both grids, whichever is asked for; any count other than 358 returns the
// 100000-row grid.
Grid& gridOf(int rows) {
    static std::unique_ptr<Grid> small = makeGrid(358, true);
    static std::unique_ptr<Grid> large = makeGrid(100000, false);
    return rows == 358 ? *small : *large;
}

// One iteration is one keystroke.
void BM_filter_keystroke(benchmark::State& state) {
    Grid& g = gridOf(static_cast<int>(state.range(0)));
    size_t k = 0;
    for (auto _ : state) {
        // k runs through the ten keystrokes in turn, typing the word and then erasing it, so
        // consecutive iterations narrow and then widen the filter.
        g.filtro->setTesto(QString::fromLatin1(keystrokes[k++ % std::size(keystrokes)]));
        benchmark::DoNotOptimize(g.filtro->rowCount());
    }
}

void BM_filter_scan_floor(benchmark::State& state) {
    Grid& g = gridOf(static_cast<int>(state.range(0)));
    size_t k = 0;
    for (auto _ : state) {
        // The typed text goes through searchKey before a plain substring count over every row.
        const std::string text = searchKey(keystrokes[k++ % std::size(keystrokes)]);
        int shown = 0;
        for (const std::string& key : g.keys) shown += key.find(text) != std::string::npos ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
}

// Wall-clock time is reported rather than CPU time.
BENCHMARK(BM_filter_keystroke)->Arg(358)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filter_scan_floor)
    ->Arg(358)
    ->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

// The last field carries a fixed target of one frame in place of a ratio to the floor.
void registerFilter(std::vector<Riga>& table) {
    for (const int rows : {358, 100000}) {
        const std::string arg = "/" + std::to_string(rows);
        table.push_back({"Filtering a grid per keystroke",
                         rows == 358 ? "358 rows" : "100 000 rows",
                         "BM_filter_keystroke" + arg,
                         {"BM_filter_scan_floor" + arg},
                         "scanning the rows' search texts",
                         0,
                         "\xe2\x89\xa4 16 ms (a frame)"});
    }
}

} // namespace bench
