/*
 * Locates a catalog entry's lines in a parameter file and builds the file's new lines after a
 * value is set. trova chooses by the entry's form: a keyed line or table is every line carrying
 * the name, a block is the lines between its begin and end, and a turret is its header plus the
 * station lines it declares. cambia uses that position to pick a line to replace or a place to
 * insert one. It rebuilds the text with nuovaRiga, keeping the old spelling of the name and the
 * trailing comment, and returns every line with the change applied.
 */
#include "cli/Parametro.h"

#include "common/Numeri.h"
#include "common/Text.h"

#include <algorithm>

namespace cli {

namespace {

std::string primoCampo(const std::string& riga, const std::string& separatore) {
    const auto campi = splitFields(riga, separatore);
    // Index 1 of the split, which bloccoGuidato treats as the first field; empty when the split
    // has fewer than two parts.
    return campi.size() > 1 ? campi[1] : std::string();
}

std::string numeroRighe(size_t n) {
    // 1 gives "1 riga" and 3 gives "3 righe".
    return n == 1 ? "1 riga" : std::to_string(n) + " righe";
}

// A block the guided form knows by its begin name alone: it ends at the first line whose first
// field holds END, as the guided reader has it.
Result<Posizione> bloccoGuidato(const ParamFile& file, const Voce& voce) {
    Posizione p;
    const auto& righe = file.lines();
    const auto inizio = file.firstLineOf(voce.nomeInizio);
    // A block with no begin line is absent rather than an error, so an empty Posizione comes back.
    if (!inizio) return p;
    size_t fine = *inizio + 1;
    while (fine < righe.size() &&
           upper(primoCampo(righe[fine], file.separator())).find("END") == std::string::npos)
        ++fine;
    if (fine == righe.size())
        return Status::failure(ErrorCode::Invalid,
                               "Il blocco " + voce.nome + " non ha la riga di chiusura.");
    // A second begin line after the close makes the block ambiguous, and it is refused.
    for (size_t j = fine + 1; j < righe.size(); ++j)
        if (isLineOf(righe[j], voce.nomeInizio, file.separator()))
            return Status::failure(ErrorCode::Invalid,
                                   "Il blocco " + voce.nome + " compare pi\xf9 volte nel file.");
    p.inizio = inizio;
    p.fine = fine;
    for (size_t j = *inizio + 1; j < fine; ++j) p.righe.push_back(j);
    return p;
}

Result<Posizione> blocco(const ParamFile& file, const Voce& voce) {
    if (voce.nomeFine.empty()) return bloccoGuidato(file, voce);
    Posizione p;
    const auto estensione = file.block(voce.nomeInizio, voce.nomeFine);
    if (!estensione) {
        // A Missing block counts as absent, as in the guided case; any other failure from
        // file.block goes to the caller.
        if (estensione.code() == ErrorCode::Missing) return p;
        return estensione.status();
    }
    p.inizio = estensione->begin;
    p.fine = estensione->end;
    for (size_t j = estensione->begin + 1; j < estensione->end; ++j) p.righe.push_back(j);
    return p;
}

// The header, and as many station lines after it as it declares.
Result<Posizione> torretta(const ParamFile& file, const Voce& voce) {
    Posizione p;
    const auto intestazione = file.firstLineOf(voce.nome);
    if (!intestazione) return p;
    const auto valori = valoriDellaRiga(file.lines()[*intestazione], file.separator(), true);
    // The declared count is the header's first value, and a negative count becomes 0.
    const int dichiarate =
        std::max<int>(0, toInt16(LeggiNumero(valori.empty() ? std::string() : valori[0])));
    // The lines after the header up to the end of file: a header at index 10 in a 15-line file
    // leaves 4.
    const size_t seguono = file.lines().size() - *intestazione - 1;
    if (static_cast<size_t>(dichiarate) > seguono)
        return Status::failure(ErrorCode::Invalid,
                               "L'intestazione di " + voce.nome + " dichiara " +
                                   numeroRighe(static_cast<size_t>(dichiarate)) +
                                   " di stazioni, ma nel file ne seguono " +
                                   std::to_string(seguono) + ".");
    p.inizio = intestazione;
    // The stations are the declared number of lines right after the header: 3 declared after a
    // header at 10 gives 11, 12 and 13.
    for (int r = 1; r <= dichiarate; ++r) p.righe.push_back(*intestazione + r);
    return p;
}

std::string unisci(const std::vector<std::string>& valori, const std::string& separatore) {
    std::string testo;
    for (size_t i = 0; i < valori.size(); ++i) testo += (i ? separatore : "") + valori[i];
    return testo;
}

// The new text of a line: its name as the old line wrote it (when the line is keyed), the values,
// and the old line's trailing comment.
std::string nuovaRiga(const Voce& voce, bool conNome, bool stazioni,
                      const std::optional<std::string>& vecchia,
                      const std::vector<std::string>& valori, const std::string& separatore) {
    const std::string& nome = voce.forma == Forma::Blocco ? voce.nomeInizio : voce.nome;
    std::string testo;
    if (conNome) {
        // A replaced line keeps its old spelling of the name, taken as many characters as the name
        // has; a new line uses the catalog spelling.
        testo = vecchia ? vecchia->substr(0, nome.size()) : nome;
        if (!valori.empty()) testo += separatore;
    }
    testo += unisci(valori, separatore);
    // Station lines end with a separator after the last value.
    if (stazioni) testo += separatore;
    // Everything from the comment mark onward is carried over to the new text.
    if (vecchia)
        if (const auto segno = commentMark(*vecchia, separatore); segno != std::string::npos)
            testo += vecchia->substr(segno);
    return testo;
}

Status fuoriIntervallo(const Voce& voce, int riga, size_t righe, bool aggiungibile) {
    std::string testo = "La riga " + std::to_string(riga) + " di " + voce.nome +
                        " non c'\xe8: " + voce.nome + " ha " + numeroRighe(righe);
    if (aggiungibile) testo += "; --row " + std::to_string(righe + 1) + " ne aggiunge una";
    return Status::failure(ErrorCode::Invalid, testo + ".");
}

} // namespace

std::string nomeDellaRiga(std::string_view riga, const std::string& separatore) {
    // The name ends at the first blank, tab, apostrophe or separator and is upper-cased; a line
    // with none of these is all name.
    size_t fine = riga.find_first_of(" \t'");
    if (!separatore.empty()) fine = std::min(fine, riga.find(separatore));
    return upper(riga.substr(0, fine));
}

std::vector<std::string> valoriDellaRiga(const std::string& riga, const std::string& separatore,
                                         bool nome) {
    const auto campi = splitFields(splitTrailingComment(riga, separatore).body, separatore);
    std::vector<std::string> valori;
    // Values start at field 1, or at field 2 when nome is set, and each one is trimmed.
    for (size_t i = nome ? 2 : 1; i < campi.size(); ++i) valori.push_back(trimBlanks(campi[i]));
    return valori;
}

std::optional<std::string> commentoDellaRiga(const std::string& riga,
                                             const std::string& separatore) {
    return splitTrailingComment(riga, separatore).comment;
}

bool righeConNome(const Voce& voce) {
    return voce.forma == Forma::Riga || voce.forma == Forma::Tabella;
}

Result<Posizione> trova(const ParamFile& file, const Voce& voce) {
    switch (voce.forma) {
    case Forma::Blocco:
        return blocco(file, voce);
    case Forma::Torretta:
        return torretta(file, voce);
    case Forma::Riga:
    case Forma::Tabella:
        break;
    }
    Posizione p;
    p.righe = file.linesOf(voce.nome);
    return p;
}

Result<Cambio> cambia(const ParamFile& file, const Voce& voce, std::optional<int> riga,
                      const std::vector<std::string>& valori) {
    const auto pos = trova(file, voce);
    if (!pos) return pos.status();
    const std::string& sep = file.separator();
    const auto& righe = pos->righe;
    const bool conNome = righeConNome(voce);

    // Where the line goes: a line replaced, or the place a new one is inserted at.
    std::optional<size_t> sostituita;
    size_t inserita = file.lines().size();
    bool intestazione = false;
    // A block or turret can be changed only when it is present, while a keyed line can be added.
    if (!conNome && !pos->presente())
        return Status::failure(ErrorCode::Missing, "Il parametro " + voce.nome +
                                                       " non c'\xe8 nel file " + file.path() + ".");
    if (!riga) {
        // Without --row, a block or turret changes its begin or header line.
        if (!conNome) {
            sostituita = pos->inizio;
            intestazione = true;
        } else if (righe.size() > 1) {
            return Status::failure(ErrorCode::Invalid, voce.nome + " compare su " +
                                                           numeroRighe(righe.size()) +
                                                           ": indicare quale con --row.");
        } else if (!righe.empty()) {
            // A keyed name found on one line replaces it; when the name is on no line, sostituita
            // stays empty and the line is appended at the end of file.
            sostituita = righe[0];
        }
    } else if (static_cast<size_t>(*riga) <= righe.size()) {
        // Rows count from 1, so --row 2 replaces righe[1].
        sostituita = righe[static_cast<size_t>(*riga) - 1];
    } else if (static_cast<size_t>(*riga) == righe.size() + 1 && voce.forma != Forma::Torretta) {
        if (!righe.empty())
            inserita = righe.back() + 1;
        else if (pos->fine)
            inserita = *pos->fine;
    } else {
        return fuoriIntervallo(voce, *riga, righe.size(), voce.forma != Forma::Torretta);
    }

    Cambio cambio;
    cambio.righe = file.lines();
    if (sostituita) cambio.prima = file.lines()[*sostituita];
    // Only station lines, not the header, get the trailing separator.
    const bool stazioni = voce.forma == Forma::Torretta && !intestazione;
    const std::string testo =
        nuovaRiga(voce, conNome || intestazione, stazioni, cambio.prima, valori, sep);
    if (sostituita) {
        cambio.linea = *sostituita;
        cambio.righe[*sostituita] = testo;
    } else {
        cambio.linea = inserita;
        // Inserting shifts the later lines down by one, and cambio.linea holds the new line's
        // index.
        cambio.righe.insert(cambio.righe.begin() + static_cast<std::ptrdiff_t>(inserita), testo);
    }
    return cambio;
}

} // namespace cli
