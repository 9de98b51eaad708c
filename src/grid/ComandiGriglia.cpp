/*
 * Takes snapshots of grid rows and turns row edits into undo-stack commands over a Griglia.
 * RigaGriglia::di copies every column of a row plus its origin, and metti writes such a copy back.
 * ComandoRiga moves one row between two snapshots. ComandoStrutturale inserts or removes a row and
 * restores its content on insertion. Every undo and redo ends by calling the DopoComando callback
 * with the row to make current. When the change was made before the push, the first redo only
 * calls the callback.
 */
#include "grid/ComandiGriglia.h"

#include "grid/Griglia.h"

#include <algorithm>
#include <utility>

// Reads columnCount() columns through the grid accessors, so columns past a row's stored cells are
// captured as empty text with both marks false.
RigaGriglia RigaGriglia::di(const Griglia& grid, int riga) {
    RigaGriglia r;
    for (int c = 0; c < grid.columnCount(); ++c) {
        r.testi.push_back(grid.text(riga, c));
        r.grassetto.push_back(grid.isBold(riga, c));
        r.corsivo.push_back(grid.isItalic(riga, c));
    }
    r.origine = grid.origin(riga);
    return r;
}

void RigaGriglia::metti(Griglia& grid, int riga) const {
    // Columns the grid gained since are emptied.
    const int columns = std::max(grid.columnCount(), static_cast<int>(testi.size()));
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<size_t>(c);
        const bool known = i < testi.size();
        // A column the snapshot lacks that is already empty and not bold is left untouched, so
        // setText does not create a cell for it.
        if (!known && grid.text(riga, c).empty() && !grid.isBold(riga, c)) continue;
        grid.setText(riga, c, known ? testi[i] : std::string());
        // Columns beyond the snapshot get false for both marks, because known is false.
        grid.setBold(riga, c, known && grassetto[i]);
        grid.setItalic(riga, c, known && corsivo[i]);
    }
    // setOrigin adds rows if needed but sends no notification for the origin itself.
    grid.setOrigin(riga, origine);
}

ComandoRiga::ComandoRiga(Griglia& grid, int riga, RigaGriglia prima, RigaGriglia dopo,
                         bool giaFatto, const QString& testo, DopoComando dopoComando)
    : QUndoCommand(testo), grid_(grid), riga_(riga), prima_(std::move(prima)),
      dopo_(std::move(dopo)), saltaRedo_(giaFatto), dopoComando_(std::move(dopoComando)) {}

void ComandoRiga::undo() {
    prima_.metti(grid_, riga_);
    if (dopoComando_) dopoComando_(riga_);
}

void ComandoRiga::redo() {
    // std::exchange returns the flag and clears it, so only the first redo (the push when
    // giaFatto) skips writing dopo_. Later redos write it. The callback runs in both cases.
    if (!std::exchange(saltaRedo_, false)) dopo_.metti(grid_, riga_);
    if (dopoComando_) dopoComando_(riga_);
}

ComandoStrutturale::ComandoStrutturale(Griglia& grid, Tipo tipo, int riga, RigaGriglia contenuto,
                                       const QString& testo, DopoComando dopoComando)
    : QUndoCommand(testo), grid_(grid), tipo_(tipo), riga_(riga), contenuto_(std::move(contenuto)),
      dopoComando_(std::move(dopoComando)) {}

void ComandoStrutturale::inserisci() {
    grid_.insertRow(riga_);
    contenuto_.metti(grid_, riga_);
    if (dopoComando_) dopoComando_(riga_);
}

void ComandoStrutturale::rimuovi() {
    grid_.removeRow(riga_);
    // The removed index may now be past the end. For example, with rows 0 to 5, removing row 5
    // leaves rowCount 5, so the callback gets row 4.
    if (dopoComando_) dopoComando_(std::min(riga_, grid_.rowCount() - 1));
}

void ComandoStrutturale::undo() {
    // Undo performs the opposite of the recorded kind.
    if (tipo_ == Tipo::Inserita)
        rimuovi();
    else
        inserisci();
}

void ComandoStrutturale::redo() {
    // saltaRedo_ starts true, so the redo that QUndoStack::push runs only reports the row, with
    // the same clamping as rimuovi for a removal.
    if (std::exchange(saltaRedo_, false)) {
        if (dopoComando_)
            dopoComando_(tipo_ == Tipo::Inserita ? riga_ : std::min(riga_, grid_.rowCount() - 1));
        return;
    }
    if (tipo_ == Tipo::Inserita)
        inserisci();
    else
        rimuovi();
}
