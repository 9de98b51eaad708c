#include "grid/Salvataggio.h"

#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "grid/Griglie.h"
#include "paramfile/Formato.h"
#include "paramfile/NomiCopie.h"
#include "state/FileMessages.h"
#include "state/StatoApplicazione.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string_view>

namespace {

using Lines = std::vector<std::string>;

// The text after a line's comment mark: the first apostrophe, or for "=" the first "|".
std::string commentOf(std::string_view line, const std::string& separatore) {
    return splitTrailingComment(line, separatore).comment.value_or(std::string());
}

// Cell 0 of the row, then each value after the separator, up to the entry's count or the row's
// last non-empty cell, whichever is further (values the file had beyond the count stay); empty
// cells still carry their separator.
std::string rowText(const Griglia& grid, int row, int values, const std::string& separatore) {
    int last = values;
    for (int m = grid.columnCount() - 1; m > last; --m)
        if (!grid.text(row, m).empty()) {
            last = m;
            break;
        }
    std::string text = grid.text(row, 0);
    for (int m = 1; m <= last; ++m) text += separatore + grid.text(row, m);
    return text;
}

const DefParametro* entry(const Catalogo& catalogo, int index) {
    return index >= 1 && static_cast<size_t>(index) < catalogo.size()
               ? &catalogo[static_cast<size_t>(index)]
               : nullptr;
}

// The bold rows of the parameter grid into the lines, owned strings or views into the file as
// read; `keep` turns a new line's text into a line of that kind.
template <class Line, class Keep>
void writeParameterRows(const StatoApplicazione& stato, const Griglia& grid,
                        std::vector<Line>& righe, const std::string& separatore, Keep keep) {
    for (int k = 1; k < grid.rowCount(); ++k) {
        const DefParametro* voce = entry(stato.Catalogo, k);
        if (!voce || !grid.isBold(k, 0)) continue;
        const std::string& nome = grid.text(k, 0);
        std::string text = rowText(grid, k, voce->NumValori, separatore) + "'";
        auto found = std::find_if(righe.begin(), righe.end(), [&](std::string_view line) {
            return isLineOf(line, nome, separatore);
        });
        if (found == righe.end())
            righe.push_back(keep(std::move(text)));
        else
            *found = keep(text + commentOf(*found, separatore));
    }
}

// InserisciRiga for lines of either kind.
template <class Line> void insertAt(std::vector<Line>& righe, Line testo, int posizione) {
    const auto at = static_cast<size_t>(std::clamp<long>(posizione - 1, 0, righe.size()));
    righe.insert(righe.begin() + static_cast<std::ptrdiff_t>(at), std::move(testo));
}

// Row k goes to the k-th line of the parameter wherever it stands; rows beyond the file's lines
// follow its last line (or the end of the file), and lines beyond the grid's last row go. A row
// that was not edited is the line it was loaded from, comment included; a row that was edited
// is rebuilt from its cells and keeps the comment of that line; a copied row has none.
template <class Line, class Keep>
void writeTableRows(const DefParametro& voce, const Griglia& grid, std::vector<Line>& righe,
                    const std::string& separatore, Keep keep) {
    if (grid.rowCount() < 2) return; // a table grid always shows a row; never erase the table
    std::vector<size_t> occurrences;
    for (size_t j = 0; j < righe.size(); ++j)
        if (isLineOf(righe[j], voce.Nome, separatore)) occurrences.push_back(j);
    const auto original = [&](int origin) -> const Line* {
        return origin >= 1 && static_cast<size_t>(origin) <= occurrences.size()
                   ? &righe[occurrences[static_cast<size_t>(origin) - 1]]
                   : nullptr;
    };
    std::vector<Line> texts;
    for (int k = 1; k < grid.rowCount(); ++k) {
        const Line* loaded = original(grid.origin(k));
        if (loaded && !grid.isBold(k, 0))
            texts.push_back(*loaded);
        else
            texts.push_back(keep(rowText(grid, k, voce.NumValori, separatore) + "'" +
                                 (loaded ? commentOf(*loaded, separatore) : std::string())));
    }
    const size_t kept = std::min(texts.size(), occurrences.size());
    for (size_t k = 0; k < kept; ++k) righe[occurrences[k]] = texts[k];
    // From the end, so that the positions still to visit do not move.
    for (size_t k = occurrences.size(); k > kept; --k)
        righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(occurrences[k - 1]));
    if (kept == texts.size()) return;
    int position = kept == 0 ? static_cast<int>(righe.size()) + 1
                             : static_cast<int>(occurrences[kept - 1]) + 2;
    for (size_t k = kept; k < texts.size(); ++k) insertAt(righe, texts[k], position++);
}

// The block's rows replace the block in the file, in the grid's order. A row that was not edited
// is the line it was loaded from, byte for byte, wherever it moved (the begin and end lines
// included); an edited or added row is written from its cells, followed by the comment of the
// line it was loaded from, if that line had one. An absent block is appended: its begin name,
// the rows after the first, and its end name.
template <class Line, class Keep>
Status writeBlockRows(const Catalogo& catalogo, const DefParametro& voce, const Griglia& grid,
                      std::vector<Line>& righe, const std::string& separatore, Keep keep) {
    const DefParametro* fine = entry(catalogo, voce.Collegato);
    const std::string endName = fine ? fine->Nome : std::string();
    const int values = fine ? fine->NumValori : 0;
    const int rows = grid.rowCount() - 1;

    const auto extent = findBlock(righe, voce.Nome, endName, separatore);
    if (!extent && extent.code() != ErrorCode::Missing) return extent.status();
    const auto fromCells = [&](int k, const Line* loaded) {
        std::string text = rowText(grid, k, values, separatore);
        if (loaded)
            if (auto comment = splitTrailingComment(*loaded, separatore).comment)
                text += "'" + *comment;
        return keep(std::move(text));
    };

    std::vector<Line> block;
    if (extent) {
        // Unedited lines move into the block rather than being copied: a block may hold a
        // hundred thousand rows. A line that moved is read where it went (`moved`).
        const size_t count = extent->end - extent->begin + 1;
        std::vector<size_t> moved(count, count);
        block.reserve(static_cast<size_t>(rows)); // so that pointers into it stay valid
        for (int k = 1; k <= rows; ++k) {
            const int origin = grid.origin(k);
            const bool fromFile = origin >= 1 && static_cast<size_t>(origin) <= count;
            const size_t o = fromFile ? static_cast<size_t>(origin) - 1 : 0;
            const Line* line = !fromFile          ? nullptr
                               : moved[o] < count ? &block[moved[o]]
                                                  : &righe[extent->begin + o];
            if (!line || grid.isBold(k, 0)) {
                block.push_back(fromCells(k, line));
            } else if (moved[o] < count) {
                block.push_back(*line); // a second row from the same line
            } else {
                moved[o] = block.size();
                block.push_back(std::move(righe[extent->begin + o]));
            }
        }
        const auto first =
            righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(extent->begin),
                        righe.begin() + static_cast<std::ptrdiff_t>(extent->end) + 1);
        righe.insert(first, std::make_move_iterator(block.begin()),
                     std::make_move_iterator(block.end()));
        return Status::success();
    }
    // Row 1 holds the absent block's name; a last row typed as the end line ends it.
    const bool endTyped = rows >= 2 && startsWithName(grid.text(rows, 0), endName);
    block.push_back(keep(voce.Nome));
    for (int k = 2; k <= (endTyped ? rows - 1 : rows); ++k) block.push_back(fromCells(k, nullptr));
    block.push_back(keep(endName));
    righe.insert(righe.end(), block.begin(), block.end());
    return Status::success();
}

} // namespace

void InserisciRiga(std::vector<std::string>& righe, const std::string& testo, int posizione) {
    insertAt(righe, testo, posizione);
}

namespace {

// The grids into the lines, owned strings or views into the file as read; `keep` turns the text
// of a line the save writes into a line of that kind.
template <class Line, class Keep>
Status applyGrids(const StatoApplicazione& stato, const Griglie& griglie, std::vector<Line>& righe,
                  const std::string& separatore, bool tabella, Keep keep) {
    if (!tabella) {
        writeParameterRows(stato, griglie.GrigliaParametri, righe, separatore, keep);
        return Status::success();
    }
    const DefParametro* voce = entry(stato.Catalogo, stato.ParametroTabella);
    if (!voce) return Status::success();
    if (voce->Tipo >= 3)
        return writeBlockRows(stato.Catalogo, *voce, griglie.GrigliaTabella, righe, separatore,
                              keep);
    if (voce->Tipo >= 1) writeTableRows(*voce, griglie.GrigliaTabella, righe, separatore, keep);
    return Status::success();
}

} // namespace

Result<std::vector<std::string>> applicaGriglie(const StatoApplicazione& stato,
                                                const Griglie& griglie,
                                                std::vector<std::string> righe,
                                                const std::string& separatore, bool tabella) {
    const Status esito = applyGrids(stato, griglie, righe, separatore, tabella,
                                    [](std::string text) { return text; });
    if (!esito) return esito;
    return righe;
}

namespace {

// The file's bytes after the save. The new lines go in among views of the lines as read, so that
// a large file is not copied line by line.
Result<std::string> nuovoContenuto(const StatoApplicazione& stato, const Griglie& griglie,
                                   const ParamFile& letto, const std::string& separatore,
                                   bool tabella) {
    std::vector<std::string_view> righe = letto.lineViews();
    std::deque<std::string> nuove; // where the views of the new lines point; never moves them
    const Status esito =
        applyGrids(stato, griglie, righe, separatore, tabella, [&](std::string text) {
            return std::string_view(nuove.emplace_back(std::move(text)));
        });
    if (!esito) return esito;
    return letto.render(righe);
}

} // namespace

bool SalvaFile(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
               const std::string& separatore, bool tabella, Dialoghi& dialoghi) {
    const std::string path = files::inFolder(stato.PercorsoBase, file);
    const std::string untouched = "\nIl file " + file + " non \xe8 stato modificato.";
    const auto fail = [&](const std::string& why) {
        dialoghi.message(why + untouched, "File Error", Buttons::Ok);
        return false;
    };
    const auto letto = leggiPerFinestra(path, stato.PercorsoBase, dialoghi, separatore);
    if (!letto) return false;
    // The file must still be the one the grid shows.
    const auto& mostrato = griglie.fileLetto(tabella);
    if (mostrato && mostrato->path == files::resolve(path).string() &&
        !(mostrato->fingerprint == *letto->fingerprint()))
        return fail(modificatoDaAltri(file).error);
    auto nuovo = nuovoContenuto(stato, griglie, *letto, separatore, tabella);
    if (!nuovo) return fail(nuovo.error());
    if (Status copia = letto->writeBackup(copiaDiGriglia(path)); !copia) return fail(copia.error);
    const auto scritto = sostituisciConAvviso(*letto, *nuovo, dialoghi);
    if (!scritto) return fail(scritto.error());
    griglie.salvato(path, *scritto);
    return true;
}
