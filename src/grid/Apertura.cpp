/*
 * Opens a parameter file of one of three kinds into the parameter grid, and one table or block
 * parameter into the table grid. Each Apri* function builds a Comando (kind, restore entries,
 * column widths) and runs it through open, which sets the widths, calls preparaGriglia and then
 * CaricaFile; apri picks the function by kind. preparaGriglia must come before loading, because it
 * re-creates stato.Catalogo, which the loading reads.
 */
#include "grid/Apertura.h"

#include "grid/Caricamento.h"
#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"

#include <utility>
#include <vector>

namespace {

using Larghezze = std::vector<std::pair<int, int>>; // column, twips

struct Comando {
    FileParametri tipo;
    VociRipristino ripristino;
    Larghezze larghezze;
};

// Columns 2 to 8 at 500 twips, shared by the machine and post-processor commands.
const Larghezze narrowValues = {{2, 500}, {3, 500}, {4, 500}, {5, 500},
                                {6, 500}, {7, 500}, {8, 500}};

Larghezze operator+(Larghezze a, const Larghezze& b) {
    // Widths are set in list order, so a column listed twice ends with the later width.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Apertura open(const Comando& comando, StatoApplicazione& stato, Griglie& griglie,
              const std::string& file, Dialoghi& dialoghi) {
    const FileKindInfo& kind = fileKind(comando.tipo);
    // esito holds the restore entries before loading, so they are returned even when the file
    // cannot be read.
    Apertura esito{comando.ripristino, false, file, kind.separator};
    // Columns a command does not set keep the width they had.
    for (auto [column, twips] : comando.larghezze)
        griglie.GrigliaParametri.setColumnWidth(column, twips);
    preparaGriglia(comando.tipo, stato, griglie);
    // kind.entries is the row count; the loading clamps it to the catalog size less one.
    esito.caricato = CaricaFile(stato, griglie, file, kind.entries, esito.separatore, dialoghi);
    return esito;
}

} // namespace

void preparaGriglia(FileParametri tipo, StatoApplicazione& stato, Griglie& griglie) {
    const FileKindInfo& kind = fileKind(tipo);
    stato.Catalogo = gridCatalog(tipo);
    Griglia& grid = griglie.GrigliaParametri;
    Griglia::Batch batch(grid);
    grid.setDataRows(kind.entries);
    griglie.PulisciGriglia();
}

std::string fileDi(FileParametri tipo, const StatoApplicazione& stato,
                   const std::string& macchina) {
    switch (tipo) {
    case FileParametri::Macchina:
        return machineFile(macchina);
    case FileParametri::PostProcessor:
        return stato.NomeTxt;
    case FileParametri::Personalizzazioni:
        return stato.NomeIni;
    }
    // Reached only by a value outside the three kinds, giving an empty file name.
    return {};
}

Apertura ApriMacchina(StatoApplicazione& stato, Griglie& griglie, const std::string& macchina,
                      Dialoghi& dialoghi) {
    // Only the machine command derives its file from macchina through fileDi; the other two open
    // the file they are given.
    const Comando comando{FileParametri::Macchina, VociRipristino{.Macchina = true, .Tutti = true},
                          Larghezze{{0, 2500}, {1, 3000}} + narrowValues};
    return open(comando, stato, griglie, fileDi(FileParametri::Macchina, stato, macchina),
                dialoghi);
}

Apertura ApriPostProcessor(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
                           Dialoghi& dialoghi) {
    const Comando comando{FileParametri::PostProcessor,
                          VociRipristino{.PostProcessor = true, .Tutti = true},
                          Larghezze{{0, 3000}, {1, 3000}} + narrowValues};
    return open(comando, stato, griglie, file, dialoghi);
}

Apertura ApriPersonalizzazioni(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
                               Dialoghi& dialoghi) {
    const Comando comando{FileParametri::Personalizzazioni,
                          VociRipristino{.Personalizzazioni = true, .Tutti = true},
                          Larghezze{{0, 1000}, {1, 500}}};
    return open(comando, stato, griglie, file, dialoghi);
}

Apertura apri(FileParametri tipo, StatoApplicazione& stato, Griglie& griglie,
              const std::string& macchina, Dialoghi& dialoghi) {
    switch (tipo) {
    case FileParametri::Macchina:
        return ApriMacchina(stato, griglie, macchina, dialoghi);
    case FileParametri::PostProcessor:
        return ApriPostProcessor(stato, griglie, stato.NomeTxt, dialoghi);
    case FileParametri::Personalizzazioni:
        return ApriPersonalizzazioni(stato, griglie, stato.NomeIni, dialoghi);
    }
    // A value outside the three kinds gives an Apertura that is not loaded and has no restore
    // entry enabled.
    return {};
}

bool ApriTabella(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
                 int16_t indice, Dialoghi& dialoghi) {
    // Set before loading, so it holds indice even when the file cannot be read.
    stato.ParametroTabella = indice;
    Griglia& grid = griglie.GrigliaTabella;
    grid.clear();
    grid.setColumnWidth(0, 2500);
    for (int c = 1; c <= 10; ++c) grid.setColumnWidth(c, 1000);
    // Tables are always split on "|", whatever the kind's own separator.
    if (!CaricaTabella(stato, griglie, file, indice, "|", dialoghi)) return false;
    grid.setCurrent(1, 0);
    return true;
}
