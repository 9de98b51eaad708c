#include "grid/Salvataggio.h"

#include "state/StatoApplicazione.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "grid/Griglie.h"
#include "grid/Caricamento.h"
#include "paramfile/Formato.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The text after a line's comment mark: the first apostrophe, or for "=" the first "|".
std::string commentOf(const std::string& line, const std::string& separatore) {
    return splitTrailingComment(line, separatore).comment.value_or(std::string());
}

// Cell 0 of the row, then each of the first `values` values after the separator; empty cells
// still carry their separator.
std::string rowText(const Griglia& grid, int row, int values, const std::string& separatore) {
    std::string text = grid.text(row, 0);
    for (int m = 1; m <= values; ++m) text += separatore + grid.text(row, m);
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

// The block's begin line, its inner rows and its end line replace the block in the file; the
// begin and end lines are written as the bare names.
Status writeBlockRows(const Catalogo& catalogo, const DefParametro& voce, const Griglia& grid,
                      Lines& righe, const std::string& separatore) {
    const DefParametro* fine = entry(catalogo, voce.Collegato);
    const std::string endName = fine ? fine->Nome : std::string();
    const int values = fine ? fine->NumValori : 0;
    const int rows = grid.rowCount() - 1;

    const auto begin = std::find_if(righe.begin(), righe.end(), [&](const std::string& line) {
        return isLineOf(line, voce.Nome, separatore);
    });
    const bool present = begin != righe.end();
    auto end = righe.end();
    if (present) {
        end = std::find_if(begin + 1, righe.end(),
                           [&](const std::string& line) { return startsWithName(line, endName); });
        if (end == righe.end())
            return Status::failure("Il blocco " + voce.Nome + " non ha la riga di chiusura " +
                                   endName + ".");
        if (std::any_of(end + 1, righe.end(), [&](const std::string& line) {
                return isLineOf(line, voce.Nome, separatore);
            }))
            return Status::failure("Il blocco " + voce.Nome + " compare pi\xf9 volte nel file.");
    }
    // The grid's first and last rows are the begin and end rows, unless they were loaded from
    // an inner line of the block ("CANCELLA" removed the row before or after it): such a row is
    // still an inner line. An absent block has no end row in the grid unless one was typed.
    const int loaded = present ? static_cast<int>(end - begin) + 1 : 0;
    const auto innerLine = [&](int k) { return grid.origin(k) > 1 && grid.origin(k) < loaded; };
    const int firstInner = rows >= 1 && innerLine(1) ? 1 : 2;
    const bool endRow =
        present ? !innerLine(rows) : rows >= 2 && startsWithName(grid.text(rows, 0), endName);
    const int lastInner = rows >= firstInner && endRow ? rows - 1 : rows;
    // A comment or empty line of the block holds no value: unless it was edited, it comes back
    // as it stood, not as a line of bare separators.
    const auto innerText = [&](int k) {
        if (innerLine(k) && !grid.isBold(k, 0)) {
            const std::string& source = *(begin + (grid.origin(k) - 1));
            if (splitFields(splitTrailingComment(source, separatore).body, separatore).size() <= 1)
                return source;
        }
        return rowText(grid, k, values, separatore);
    };
    Lines block{voce.Nome};
    for (int k = firstInner; k <= lastInner; ++k) block.push_back(innerText(k));
    block.push_back(endName);

    if (!present) {
        righe.insert(righe.end(), block.begin(), block.end());
        return Status::success();
    }
    const auto first = righe.erase(begin, end + 1);
    righe.insert(first, block.begin(), block.end());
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
    const std::string path = stato.PercorsoBase + file;
    const std::string untouched = "\nIl file " + file + " non \xe8 stato modificato.";
    const auto fail = [&](const std::string& why) {
        dialoghi.message(why + untouched, "File Error", Buttons::Ok);
        return false;
    };
    auto righe = leggiFileParametri(stato, file, dialoghi);
    if (!righe) return false;
    auto nuove = applicaGriglie(stato, griglie, std::move(*righe), separatore, tabella);
    if (!nuove) return fail(nuove.error());
    if (Status copia = files::copyFile(path, path + "OLD"); !copia) return fail(copia.error);
    if (Status scrittura = writeParameterFile(path, *nuove, dialoghi); !scrittura)
        return fail(scrittura.error);
    return true;
}
