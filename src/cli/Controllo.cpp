/*
 * Finds the faults of one parameter file, and the missing files a machine names. Each finding
 * carries a code from the table below, its severity, a shown file name and a 1-based line.
 * Controllore checks the bytes first: the byte-order mark, the line ends and the characters of
 * each line. It then walks the lines, each step returning the next line to look at, so a block or
 * a turret's station rows are taken as one unit. Known names are checked by their catalog entry's
 * form, then the findings are stably sorted by line. controllaCollegamenti works apart from this,
 * on the files the machine names.
 */
#include "cli/Controllo.h"

#include "cli/Parametro.h"
#include "common/Cp1252.h"
#include "common/Numeri.h"
#include "common/Text.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace cli {

namespace {

// clang-format off
constexpr CodiceControllo codici[] = {
    {"VAN001", Gravita::Avviso, "nome che nessun catalogo conosce"},
    {"VAN002", Gravita::Avviso, "numero di valori diverso da quello della voce"},
    {"VAN003", Gravita::Errore, "valore non numerico in una voce numerica"},
    {"VAN004", Gravita::Errore, "blocco senza la riga di chiusura, o chiusura senza blocco"},
    {"VAN005", Gravita::Errore, "blocco presente pi\xf9 volte"},
    {"VAN006", Gravita::Avviso, "parametro di una riga sola presente su pi\xf9 righe"},
    {"VAN007", Gravita::Errore, "intestazione della torretta che non corrisponde alle righe delle stazioni"},
    {"VAN008", Gravita::Avviso, "righe che terminano con LF soltanto"},
    {"VAN009", Gravita::Avviso, "file che comincia con il segno di ordine dei byte (BOM)"},
    {"VAN010", Gravita::Errore, "byte che non sono testo Windows-1252"},
    {"VAN011", Gravita::Avviso, "testo che sembra scritto in UTF-8"},
    {"VAN012", Gravita::Errore, "file del post-processor o di personalizzazione nominato ma assente"},
};
// clang-format on

constexpr int stazioniPerRiga = 25;
// The header's count of station rows must be a whole number from 0 to this value.
constexpr int righeTorrettaMassime = 5;

// Gives the count and a word that is singular only for 1: volte(3, "riga", "righe") gives "3
// righe".
std::string volte(size_t n, const char* una, const char* tante) {
    return std::to_string(n) + " " + (n == 1 ? una : tante);
}

// A value the post-processor can read as a number: a sign, digits, at most one decimal point or
// comma; colons as the value editor lets them through.
bool numerico(std::string_view v) {
    if (!v.empty() && (v[0] == '-' || v[0] == '+')) v.remove_prefix(1);
    int cifre = 0, decimali = 0;
    for (char c : v) {
        if (c >= '0' && c <= '9')
            ++cifre;
        else if (c == '.' || c == ',')
            ++decimali;
        else if (c != ':')
            return false;
    }
    // Examples: "-1,5" and "12:30" pass. "1.2,3" has two decimal signs and "+" has no digit, so
    // both fail.
    return cifre > 0 && decimali <= 1;
}

// Joins counts for a message: {2, 3, 5} gives "2, 3 o 5", {4} gives "4", and no counts give empty
// text.
std::string elenco(const std::vector<int>& numeri) {
    std::string t;
    for (size_t i = 0; i < numeri.size(); ++i)
        t += (i ? (i + 1 == numeri.size() ? " o " : ", ") : "") + std::to_string(numeri[i]);
    return t;
}

// Counts the occurrences of sep; a station row is a line with exactly stazioniPerRiga of them.
size_t separatori(std::string_view riga, const std::string& sep) {
    size_t n = 0;
    for (size_t p = riga.find(sep); p != std::string_view::npos; p = riga.find(sep, p + 1)) ++n;
    return n;
}

// Checks one file once. righe_ and sep_ refer into the ParamFile, which must outlive the checker,
// and esegui moves the findings out. righeSingole_ and blocchi_ remember where a name was first
// seen, for the duplicate findings.
class Controllore {
public:
    Controllore(const Cataloghi& cataloghi, FileParametri tipo, const ParamFile& file,
                std::string mostrato)
        : cataloghi_(cataloghi), tipo_(tipo), file_(file), righe_(file.lines()),
          sep_(file.separator()), mostrato_(std::move(mostrato)) {}

    // Byte findings are added first. The stable sort by line keeps findings on the same line in
    // the order they were added.
    std::vector<Rilievo> esegui() {
        controllaByte();
        // controllaRiga may pass over several lines at once, e.g. a whole block, so i moves by its
        // result.
        for (size_t i = 0; i < righe_.size();) i = controllaRiga(i);
        std::stable_sort(rilievi_.begin(), rilievi_.end(),
                         [](const Rilievo& a, const Rilievo& b) { return a.riga < b.riga; });
        return std::move(rilievi_);
    }

private:
    // The severity comes from the table by code, and the index becomes a 1-based line. The
    // returned reference lets the caller add to the finding, but it holds only until the next
    // finding is added.
    Rilievo& aggiungi(const char* codice, size_t indice, std::string nome, std::string messaggio) {
        Rilievo r;
        r.codice = codice;
        r.gravita = codiceControllo(codice).gravita;
        r.file = mostrato_;
        r.riga = indice + 1;
        r.nome = std::move(nome);
        r.messaggio = std::move(messaggio);
        rilievi_.push_back(std::move(r));
        return rilievi_.back();
    }

    // Line ends, the byte-order mark and the bytes of every line.
    void controllaByte() {
        if (!file_.layout().bom.empty())
            aggiungi("VAN009", 0, {}, "il file comincia con il segno UTF-8 di ordine dei byte");
        const std::string& b = file_.bytes();
        size_t riga = 0, soloLf = 0, prima = 0;
        for (size_t i = file_.layout().bom.size(); i < b.size(); ++i) {
            if (b[i] == '\r') {
                if (i + 1 < b.size() && b[i + 1] == '\n') ++i;
                ++riga;
            } else if (b[i] == '\n') {
                if (soloLf++ == 0) prima = riga;
                ++riga;
            }
        }
        if (soloLf)
            aggiungi("VAN008", prima, {},
                     volte(soloLf, "riga termina", "righe terminano") +
                         " con LF soltanto, senza CR (la prima \xe8 questa)");
        // The text of each split line is checked as well.
        for (size_t i = 0; i < righe_.size(); ++i) controllaTesto(i);
    }

    // Reports only the first bad byte of a line: a control byte other than tab, or a byte
    // cp1252Defines rejects. The UTF-8 test runs only on a line with no bad byte.
    void controllaTesto(size_t i) {
        const std::string& riga = righe_[i];
        for (size_t k = 0; k < riga.size(); ++k) {
            const auto c = static_cast<unsigned char>(riga[k]);
            if ((c < 0x20 && c != '\t') || !cp1252Defines(c)) {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", c);
                aggiungi("VAN010", i, {},
                         std::string("byte ") + byte + " alla colonna " + std::to_string(k + 1) +
                             ": non \xe8 testo Windows-1252");
                return;
            }
        }
        if (looksLikeUtf8(riga))
            aggiungi("VAN011", i, {},
                     "la riga sembra scritta in UTF-8: le sue lettere accentate non sono "
                     "Windows-1252");
    }

    // Checks the line and what belongs to it; gives the next line to look at.
    size_t controllaRiga(size_t i) {
        const std::string& riga = righe_[i];
        if (riga.empty() || isCommentLine(riga)) return i + 1;
        const std::string nome = nomeDellaRiga(riga, sep_);
        if (nome.empty()) return i + 1;
        const Voce voce = cataloghi_.voce(tipo_, nome);
        if (!voce.conosciuta()) {
            Rilievo& r =
                aggiungi("VAN001", i, nome, nome + ": nessun catalogo conosce questo nome");
            r.suggerimento = cataloghi_.vicino(tipo_, nome);
            if (!r.suggerimento.empty()) r.messaggio += " (forse " + r.suggerimento + "?)";
            return i + 1;
        }
        switch (voce.forma) {
        case Forma::Blocco:
            return controllaBlocco(i, voce);
        case Forma::Torretta:
            return controllaTorretta(i, voce);
        case Forma::Riga:
            // The first line of a single-line parameter is remembered. A later line with the same
            // name is reported against it, and its values are still checked by falling through.
            if (const auto [prima, nuova] = righeSingole_.emplace(nome, i); !nuova)
                aggiungi("VAN006", i, nome,
                         nome + " compare di nuovo (la prima volta alla riga " +
                             std::to_string(prima->second + 1) +
                             "): la griglia modifica la prima riga, il modulo guidato l'ultima");
            [[fallthrough]];
        case Forma::Tabella:
            controllaValori(i, voce);
            return i + 1;
        }
        // Any other form is passed over one line at a time.
        return i + 1;
    }

    // The count must be one of the catalog's counts when it lists any. Empty values are not tested
    // as numbers, and only the first bad value of a line is reported.
    void controllaValori(size_t i, const Voce& voce) {
        const auto valori = valoriDellaRiga(righe_[i], sep_, true);
        const int n = static_cast<int>(valori.size());
        if (!voce.valori.empty() &&
            std::find(voce.valori.begin(), voce.valori.end(), n) == voce.valori.end())
            aggiungi("VAN002", i, voce.nome,
                     voce.nome + " ha " + volte(valori.size(), "valore", "valori") +
                         ", la voce ne vuole " + elenco(voce.valori));
        if (!voce.numerica) return;
        for (size_t k = 0; k < valori.size(); ++k)
            if (!valori[k].empty() && !numerico(valori[k])) {
                aggiungi("VAN003", i, voce.nome,
                         voce.nome + ": il valore " + std::to_string(k + 1) + " (\"" + valori[k] +
                             "\") non \xe8 un numero");
                return;
            }
    }

    // The line that ends a block begun at line i, if any.
    std::optional<size_t> fineBlocco(size_t i, const Voce& voce) const {
        for (size_t j = i + 1; j < righe_.size(); ++j) {
            const bool fine = voce.nomeFine.empty()
                                  ? upper(primoCampo(righe_[j])).find("END") != std::string::npos
                                  : startsWithName(righe_[j], voce.nomeFine);
            if (fine) return j;
        }
        return std::nullopt;
    }

    // Field index 1 of splitFields; empty when the line has no such field.
    std::string primoCampo(const std::string& riga) const {
        const auto campi = splitFields(riga, sep_);
        return campi.size() > 1 ? campi[1] : std::string();
    }

    // Reached both for a block's opening name and for its closing name met on its own. A block is
    // consumed up to its end line, so its inner lines are not checked as parameters.
    size_t controllaBlocco(size_t i, const Voce& voce) {
        if (nomeDellaRiga(righe_[i], sep_) != voce.nomeInizio) {
            aggiungi("VAN004", i, voce.nome,
                     voce.nome + " chiude un blocco " + voce.nomeInizio + " che non \xe8 aperto");
            return i + 1;
        }
        // A repeated opening is reported against the first one, and the repeated block is still
        // walked to its end.
        if (const auto [prima, nuovo] = blocchi_.emplace(voce.nomeInizio, i); !nuovo)
            aggiungi("VAN005", i, voce.nome,
                     "il blocco " + voce.nomeInizio + " c'\xe8 gi\xe0 alla riga " +
                         std::to_string(prima->second + 1) + ": le finestre ne vedono uno solo");
        const auto fine = fineBlocco(i, voce);
        if (!fine) {
            aggiungi("VAN004", i, voce.nome,
                     "il blocco " + voce.nomeInizio + " non ha la riga di chiusura " +
                         (voce.nomeFine.empty() ? std::string("(END)") : voce.nomeFine));
            // Every reader takes the rest of the file as the block's rows.
            return righe_.size();
        }
        return *fine + 1;
    }

    // The header's count of station rows, and that many lines of 25 stations right after it.
    size_t controllaTorretta(size_t i, const Voce& voce) {
        const auto valori = valoriDellaRiga(righe_[i], sep_, true);
        const std::string dichiarato = valori.empty() ? std::string() : valori[0];
        const bool intero =
            !dichiarato.empty() && dichiarato.find_first_not_of("0123456789") == std::string::npos;
        const int righe = intero ? toInt16(LeggiNumero(dichiarato)) : -1;
        // A header that is not a whole number from 0 to 5 is reported, and the station rows that
        // follow are skipped so they are not read as parameters.
        if (righe < 0 || righe > righeTorrettaMassime) {
            aggiungi("VAN007", i, voce.nome,
                     voce.nome + ": il numero di righe di stazioni \"" + dichiarato +
                         "\" non \xe8 un numero intero da 0 a 5");
            size_t j = i + 1;
            while (j < righe_.size() && separatori(righe_[j], sep_) == stazioniPerRiga) ++j;
            return j;
        }
        size_t j = i + 1;
        for (; j < righe_.size() && j <= i + static_cast<size_t>(righe); ++j) {
            if (separatori(righe_[j], sep_) == stazioniPerRiga) continue;
            // The first declared row without 25 separators is reported. The walk resumes at that
            // line, so it is then checked as a line of its own.
            aggiungi("VAN007", j, voce.nome,
                     voce.nome + " dichiara " + volte(righe, "riga", "righe") +
                         " di stazioni, ma questa non ha 25 stazioni separate da \"" + sep_ + "\"");
            return j;
        }
        // The file ended before the declared rows did, so the finding is reported at the header.
        if (j <= i + static_cast<size_t>(righe)) {
            aggiungi("VAN007", i, voce.nome,
                     voce.nome + " dichiara " + volte(righe, "riga", "righe") +
                         " di stazioni, ma il file finisce prima");
            return j;
        }
        if (j < righe_.size() && separatori(righe_[j], sep_) == stazioniPerRiga) {
            aggiungi("VAN007", j, voce.nome,
                     voce.nome + " dichiara " + volte(righe, "riga", "righe") +
                         " di stazioni, ma ne segue un'altra");
            while (j < righe_.size() && separatori(righe_[j], sep_) == stazioniPerRiga) ++j;
        }
        return j;
    }

    const Cataloghi& cataloghi_;
    FileParametri tipo_;
    const ParamFile& file_;
    // Refers into file_, so file_ must stay alive as long as the checker does.
    const std::vector<std::string>& righe_;
    const std::string& sep_;
    std::string mostrato_;
    std::vector<Rilievo> rilievi_;
    // Maps the name of a single-line parameter to the index of its first line.
    std::unordered_map<std::string, size_t> righeSingole_;
    // Maps a block's opening name to the index of its first opening line.
    std::unordered_map<std::string, size_t> blocchi_;
};

Rilievo mancante(const Installazione& inst, const FileCollegato& f, std::string messaggio) {
    Rilievo r;
    r.codice = "VAN012";
    r.gravita = codiceControllo(r.codice).gravita;
    r.file = inst.mostra(f.nominatoDa);
    r.riga = f.riga ? *f.riga + 1 : 0;
    r.messaggio = std::move(messaggio);
    return r;
}

} // namespace

std::span<const CodiceControllo> codiciControllo() {
    return codici;
}

// A code not in the table falls back to the first entry, VAN001, a warning.
const CodiceControllo& codiceControllo(std::string_view codice) {
    for (const CodiceControllo& c : codici)
        if (codice == c.codice) return c;
    return codici[0];
}

// Each call builds its own checker, so no state carries over between files.
std::vector<Rilievo> controllaFile(const Cataloghi& cataloghi, FileParametri tipo,
                                   const ParamFile& file, const std::string& mostrato) {
    return Controllore(cataloghi, tipo, file, mostrato).esegui();
}

// A post-processor file must be named and must exist. A personalisation file may be unnamed but
// must exist if named. An unnamed post-processor gives a finding with no name.
std::vector<Rilievo> controllaCollegamenti(const Installazione& inst, const Macchina& m) {
    std::vector<Rilievo> rilievi;
    const FileCollegato& txt = m[FileParametri::PostProcessor];
    const FileCollegato& ini = m[FileParametri::Personalizzazioni];
    if (txt.nome.empty()) {
        rilievi.push_back(mancante(inst, txt,
                                   "la macchina " + m.nome +
                                       " non nomina il file del post-processor "
                                       "(TXTPOST-PROCESSOR manca o \xe8 vuoto)"));
    } else if (!txt.esiste) {
        Rilievo r = mancante(inst, txt, "il file del post-processor " + txt.nome + " non esiste");
        r.nome = "TXTPOST-PROCESSOR";
        rilievi.push_back(r);
    }
    if (!ini.nome.empty() && !ini.esiste) {
        Rilievo r = mancante(inst, ini, "il file di personalizzazione " + ini.nome + " non esiste");
        r.nome = "CUSTOMPAR";
        rilievi.push_back(r);
    }
    return rilievi;
}

} // namespace cli
