#pragma once
// The two grids of advanced configuration, the parameter grid and the table grid, with the cell
// operations that the loaders, the writer and the value editor share.
#include "grid/Griglia.h"

#include <string>

struct StatoApplicazione;

class Griglie {
public:
    // The catalog in stato decides which rows of the parameter grid are italic.
    explicit Griglie(const StatoApplicazione& stato) : stato_(stato) {}

    Griglia GrigliaParametri;
    Griglia GrigliaTabella;

    Griglia& scelta(bool tabella) { return tabella ? GrigliaTabella : GrigliaParametri; }

    // Sets the cell's text (adding rows and columns as needed) and makes it current. In the
    // parameter grid the cell is italic exactly when its row's entry is a table or block.
    void ScriviCella(int riga, int colonna, const std::string& testo, bool tabella);
    // The cell's text; the cell becomes current.
    std::string LeggiCella(int riga, int colonna, bool tabella);
    // Every cell of rows 1 onward of the parameter grid empty and not bold.
    void PulisciGriglia();

private:
    bool isMultiLine(int riga) const;

    const StatoApplicazione& stato_;
};
