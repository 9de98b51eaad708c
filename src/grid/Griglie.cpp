#include "grid/Griglie.h"

#include "state/StatoApplicazione.h"

bool Griglie::isMultiLine(int riga) const {
    const auto& catalogo = stato_.Catalogo;
    return riga >= 0 && static_cast<size_t>(riga) < catalogo.size() &&
           catalogo[static_cast<size_t>(riga)].Tipo >= 1;
}

void Griglie::ScriviCella(int riga, int colonna, const std::string& testo, bool tabella) {
    Griglia& grid = scelta(tabella);
    grid.setText(riga, colonna, testo);
    grid.setCurrent(riga, colonna);
    if (!tabella) grid.setItalic(riga, colonna, isMultiLine(riga));
}

std::string Griglie::LeggiCella(int riga, int colonna, bool tabella) {
    Griglia& grid = scelta(tabella);
    grid.setCurrent(riga, colonna);
    return grid.text(riga, colonna);
}

void Griglie::PulisciGriglia() {
    Griglia::Batch batch(GrigliaParametri);
    GrigliaParametri.clearData();
    for (int r = 1; r < GrigliaParametri.rowCount(); ++r)
        for (int c = 0; c < GrigliaParametri.columnCount(); ++c)
            GrigliaParametri.setItalic(r, c, isMultiLine(r));
}
