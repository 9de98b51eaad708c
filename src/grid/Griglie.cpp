/*
 * Ties the parameter grid's italic marks to the catalog of the application state. A catalog entry
 * with Tipo 1 or more makes its row italic on write and on clearing. Keeps the resolved path and
 * fingerprint of the file each grid was read from, and renews the fingerprint after saves.
 * Classifies table grid rows as block begin, end or interior by comparing their origins with
 * origineInizio and origineFine.
 */
#include "grid/Griglie.h"

#include "state/StatoApplicazione.h"

bool Griglie::isMultiLine(int riga) const {
    const auto& catalogo = stato_.Catalogo;
    // Rows outside the catalog, including any past its end, are never multi-line.
    return riga >= 0 && static_cast<size_t>(riga) < catalogo.size() &&
           catalogo[static_cast<size_t>(riga)].Tipo >= 1;
}

void Griglie::ScriviCella(int riga, int colonna, const std::string& testo, bool tabella) {
    Griglia& grid = scelta(tabella);
    grid.setText(riga, colonna, testo);
    grid.setCurrent(riga, colonna);
    // Only the parameter grid gets its italic mark refreshed.
    if (!tabella) grid.setItalic(riga, colonna, isMultiLine(riga));
}

std::string Griglie::LeggiCella(int riga, int colonna, bool tabella) {
    Griglia& grid = scelta(tabella);
    grid.setCurrent(riga, colonna);
    return grid.text(riga, colonna);
}

void Griglie::PulisciGriglia() {
    // This outer Batch also covers clearData's own nested Batch, so the clearing and the italic
    // pass are announced as one reset.
    Griglia::Batch batch(GrigliaParametri);
    GrigliaParametri.clearData();
    // Italic is set again on every column of each row after clearData. setItalic(false) on missing
    // cells creates nothing, but true creates the row's cells.
    for (int r = 1; r < GrigliaParametri.rowCount(); ++r)
        for (int c = 0; c < GrigliaParametri.columnCount(); ++c)
            GrigliaParametri.setItalic(r, c, isMultiLine(r));
}

void Griglie::letto(bool tabella, const std::string& path, const files::Fingerprint& fingerprint) {
    // The resolved path is stored so that salvato can compare it with the path it resolves.
    fileLetto(tabella) = FileLetto{files::resolve(path).string(), fingerprint};
}

void Griglie::salvato(const std::string& path, const files::Fingerprint& fingerprint) {
    const std::string key = files::resolve(path).string();
    // Both grids may show the same file, and each record that matches takes the new fingerprint.
    for (auto* file : {&fileParametri_, &fileTabella_})
        if (*file && (*file)->path == key) (*file)->fingerprint = fingerprint;
}

Griglie::RigaBlocco Griglie::rigaDiBlocco(int riga) const {
    const auto& catalogo = stato_.Catalogo;
    const auto indice = static_cast<size_t>(stato_.ParametroTabella);
    // Every row is interior unless ParametroTabella is a catalog index of 1 or more whose entry
    // has Tipo 3 or above.
    if (indice < 1 || indice >= catalogo.size() || catalogo[indice].Tipo < 3)
        return RigaBlocco::Interna;
    const int origine = GrigliaTabella.origin(riga);
    // With a known begin origin, the row must carry it. Otherwise the begin row is row 1 with
    // origin 0, a row not loaded from the file.
    if (origineInizio > 0 ? origine == origineInizio : riga == 1 && origine == 0)
        return RigaBlocco::Inizio;
    if (origineFine > 0 && origine == origineFine) return RigaBlocco::Fine;
    return RigaBlocco::Interna;
}
