#include "grid/Salvataggio.h"

#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "grid/Griglie.h"
#include "paramfile/Formato.h"
#include "paramfile/NomiCopie.h"
#include "state/FileMessages.h"
#include "state/StatoApplicazione.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The text after a line's comment mark: the first apostrophe, or for "=" the first "|".
std::string commentOf(const std::string& line, const std::string& separatore) {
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

void writeParameterRows(const StatoApplicazione& stato, const Griglia& grid, Lines& righe,
                        const std::string& separatore) {
    for (int k = 1; k < grid.rowCount(); ++k) {
        const DefParametro* voce = entry(stato.Catalogo, k);
        if (!voce || !grid.isBold(k, 0)) continue;
        const std::string& nome = grid.text(k, 0);
        const std::string text = rowText(grid, k, voce->NumValori, separatore) + "'";
        auto found = std::find_if(righe.begin(), righe.end(), [&](const std::string& line) {
            return isLineOf(line, nome, separatore);
        });
        if (found == righe.end())
            righe.push_back(text);
        else
            *found = text + commentOf(*found, separatore);
    }
}

// Row k goes to the k-th line of the parameter wherever it stands; rows beyond the file's lines
// follow its last line (or the end of the file), and lines beyond the grid's last row go. A row
// that was not edited is the line it was loaded from, comment included; a row that was edited
// is rebuilt from its cells and keeps the comment of that line; a copied row has none.
void writeTableRows(const DefParametro& voce, const Griglia& grid, Lines& righe,
                    const std::string& separatore) {
    if (grid.rowCount() < 2) return; // a table grid always shows a row; never erase the table
    std::vector<size_t> occurrences;
    for (size_t j = 0; j < righe.size(); ++j)
        if (isLineOf(righe[j], voce.Nome, separatore)) occurrences.push_back(j);
    const auto original = [&](int origin) -> const std::string* {
        return origin >= 1 && static_cast<size_t>(origin) <= occurrences.size()
                   ? &righe[occurrences[static_cast<size_t>(origin) - 1]]
                   : nullptr;
    };
    Lines texts;
    for (int k = 1; k < grid.rowCount(); ++k) {
        const std::string* loaded = original(grid.origin(k));
        if (loaded && !grid.isBold(k, 0))
            texts.push_back(*loaded);
        else
            texts.push_back(rowText(grid, k, voce.NumValori, separatore) + "'" +
                            (loaded ? commentOf(*loaded, separatore) : std::string()));
    }
    const size_t kept = std::min(texts.size(), occurrences.size());
    for (size_t k = 0; k < kept; ++k) righe[occurrences[k]] = texts[k];
    // From the end, so that the positions still to visit do not move.
    for (size_t k = occurrences.size(); k > kept; --k)
        righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(occurrences[k - 1]));
    if (kept == texts.size()) return;
    int position = kept == 0 ? static_cast<int>(righe.size()) + 1
                             : static_cast<int>(occurrences[kept - 1]) + 2;
    for (size_t k = kept; k < texts.size(); ++k) InserisciRiga(righe, texts[k], position++);
}

// The block's rows replace the block in the file, in the grid's order. A row that was not edited
// is the line it was loaded from, byte for byte, wherever it moved (the begin and end lines
// included); an edited or added row is written from its cells, followed by the comment of the
// line it was loaded from, if that line had one. An absent block is appended: its begin name,
// the rows after the first, and its end name.
Status writeBlockRows(const Catalogo& catalogo, const DefParametro& voce, const Griglia& grid,
                      Lines& righe, const std::string& separatore) {
    const DefParametro* fine = entry(catalogo, voce.Collegato);
    const std::string endName = fine ? fine->Nome : std::string();
    const int values = fine ? fine->NumValori : 0;
    const int rows = grid.rowCount() - 1;

    const auto extent = findBlock(righe, voce.Nome, endName, separatore);
    if (!extent && extent.code() != ErrorCode::Missing) return extent.status();
    const auto source = [&](int k) -> const std::string* {
        const int origin = grid.origin(k);
        if (!extent || origin < 1) return nullptr;
        const size_t line = extent->begin + static_cast<size_t>(origin) - 1;
        return line <= extent->end ? &righe[line] : nullptr;
    };
    const auto fromCells = [&](int k, const std::string* loaded) {
        std::string text = rowText(grid, k, values, separatore);
        if (loaded)
            if (auto comment = splitTrailingComment(*loaded, separatore).comment)
                text += "'" + *comment;
        return text;
    };

    Lines block;
    if (extent) {
        for (int k = 1; k <= rows; ++k) {
            const std::string* loaded = source(k);
            block.push_back(loaded && !grid.isBold(k, 0) ? *loaded : fromCells(k, loaded));
        }
        const auto first =
            righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(extent->begin),
                        righe.begin() + static_cast<std::ptrdiff_t>(extent->end) + 1);
        righe.insert(first, block.begin(), block.end());
        return Status::success();
    }
    // Row 1 holds the absent block's name; a last row typed as the end line ends it.
    const bool endTyped = rows >= 2 && startsWithName(grid.text(rows, 0), endName);
    block.push_back(voce.Nome);
    for (int k = 2; k <= (endTyped ? rows - 1 : rows); ++k) block.push_back(fromCells(k, nullptr));
    block.push_back(endName);
    righe.insert(righe.end(), block.begin(), block.end());
    return Status::success();
}

} // namespace

void InserisciRiga(std::vector<std::string>& righe, const std::string& testo, int posizione) {
    const auto at = static_cast<size_t>(std::clamp<long>(posizione - 1, 0, righe.size()));
    righe.insert(righe.begin() + static_cast<std::ptrdiff_t>(at), testo);
}

Result<std::vector<std::string>> applicaGriglie(const StatoApplicazione& stato,
                                                const Griglie& griglie,
                                                std::vector<std::string> righe,
                                                const std::string& separatore, bool tabella) {
    if (!tabella) {
        writeParameterRows(stato, griglie.GrigliaParametri, righe, separatore);
        return righe;
    }
    const DefParametro* voce = entry(stato.Catalogo, stato.ParametroTabella);
    if (!voce) return righe;
    if (voce->Tipo >= 3) {
        const Status esito =
            writeBlockRows(stato.Catalogo, *voce, griglie.GrigliaTabella, righe, separatore);
        if (!esito) return esito;
    } else if (voce->Tipo >= 1) {
        writeTableRows(*voce, griglie.GrigliaTabella, righe, separatore);
    }
    return righe;
}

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
    auto nuove = applicaGriglie(stato, griglie, letto->lines(), separatore, tabella);
    if (!nuove) return fail(nuove.error());
    if (Status copia = letto->writeBackup(copiaDiGriglia(path)); !copia) return fail(copia.error);
    const auto scritto = sostituisciConAvviso(*letto, *nuove, dialoghi);
    if (!scritto) return fail(scritto.error());
    griglie.salvato(path, *scritto);
    return true;
}
