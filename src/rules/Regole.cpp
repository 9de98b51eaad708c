/*
 * Reads, checks and writes the geometry rule records of ORBA-GEN.CNF through the shared
 * TabellaValori and ParametroCorrente::Righe, and reads the colour a rule's box holds. LeggiRegole
 * fills the table that the window edits. The window runs ControllaRegola on each rule before it
 * puts the values back. ScriviRegole then turns the table back into records under the same
 * five-field text and length rule.
 */
#include "rules/Regole.h"

#include "app/Avvio.h"
#include "common/FileSystem.h"
#include "common/Numeri.h"
#include "common/Orario.h"
#include "common/Text.h"
#include "paramfile/Formato.h"
#include "state/StatoApplicazione.h"

#include <cmath>

namespace {

constexpr size_t lunghezzaTesto = 80;

std::string numero(int n) {
    return FormattaNumero(n, 1, 0);
}

// The text a record would hold: ScriviRecordCnf drops the leading blanks.
bool troppoLungo(const std::string& testo) {
    return trimBlanksLeft(testo).size() > lunghezzaTesto;
}

// Always gives five fields: missing ones stay empty and extra ones are dropped, so {"a", "b"}
// gives "a,b,,,".
std::string testoRegola(const std::vector<std::string>& campi) {
    std::string testo;
    for (size_t i = 0; i < CampiRegola; ++i) {
        if (i > 0) testo += ",";
        if (i < campi.size()) testo += campi[i];
    }
    return testo;
}

std::string troppoLunga(int regola) {
    return "La regola " + numero(regola) +
           " \xe8 troppo lunga: i suoi cinque valori, separati da virgole, superano gli 80 "
           "caratteri di un record di " +
           FileRegole + ".";
}

Status illeggibile(int n, int16_t record) {
    const std::string perche =
        n < 0 ? "un numero di regole di geometria non valido (" + numero(n) + ")"
              : numero(n) + " regole di geometria, ma la finestra ne mostra al massimo " +
                    numero(ColonneRegole);
    return Status::failure(ErrorCode::Invalid, "Il record " + numero(record) + " del file " +
                                                   FileRegole + " indica " + perche +
                                                   ".\nIl file non \xe8 stato modificato.");
}

} // namespace

// The table and Righe are cleared first, so a failure leaves them blank. Field 0 of each record is
// skipped: the header's fields 1 and 2 are the count and the priority, and each following rule
// record keeps its fields from 1 on.
Status LeggiRegole(StatoApplicazione& stato, int16_t record) {
    TabellaValori& tabella = stato.TabellaValori;
    tabella.PulisciTabella();
    stato.ParametroCorrente.Righe = 0;
    const auto intestazione = splitFields(LeggiRecordCnf(record), ",");
    if (intestazione.size() > 1) tabella.imposta(0, 0, intestazione[1]);
    if (intestazione.size() > 2) tabella.imposta(1, 0, intestazione[2]);
    const int n = toInt16(LeggiNumero(tabella(0, 0)));
    if (n < 0 || n > ColonneRegole) {
        tabella.PulisciTabella();
        return illeggibile(n, record);
    }
    for (int i = 1; i <= n; ++i) {
        const auto campi = splitFields(LeggiRecordCnf(static_cast<int16_t>(record + i)), ",");
        tabella.impostaRiga(static_cast<size_t>(i), {campi.begin() + 1, campi.end()});
    }
    stato.ParametroCorrente.Righe = n;
    return Status::success();
}

std::optional<std::string> ControllaRegola(int regola, const std::vector<std::string>& valori,
                                           const std::vector<std::string>& nomi) {
    // Only the first value holding a comma is reported, numbered from 1, with its field's name
    // when that is not blank: a comma in the third value of rule 2 gives "Il campo 3 ... della
    // regola 2".
    for (size_t i = 0; i < valori.size(); ++i) {
        if (valori[i].find(',') == std::string::npos) continue;
        const std::string nome = i < nomi.size() && !trimBlanks(nomi[i]).empty()
                                     ? " (" + trimBlanks(nomi[i]) + ")"
                                     : std::string();
        return "Il campo " + numero(static_cast<int>(i) + 1) + nome + " della regola " +
               numero(regola) + " contiene una virgola: la virgola separa i valori della regola " +
               "nel file, quindi il valore va scritto senza virgole (per i decimali usare il " +
               "punto).";
    }
    if (troppoLungo(testoRegola(valori))) return troppoLunga(regola);
    return std::nullopt;
}

std::string NomeCopiaRegole(const std::tm& ora) {
    return "Orba-Gen.OLD_" + orarioCopia(ora);
}

Status ScriviRegole(const StatoApplicazione& stato, int16_t record) {
    const TabellaValori& tabella = stato.TabellaValori;
    std::vector<std::string> testi = {tabella(0, 0) + "," + tabella(1, 0)};
    // Every rule's length is checked before the copy is made, so a refused rule creates no copy
    // and writes nothing.
    for (int i = 1; i <= stato.ParametroCorrente.Righe; ++i) {
        testi.push_back(testoRegola(tabella.riga(static_cast<size_t>(i))));
        if (troppoLungo(testi.back())) return Status::failure(ErrorCode::Invalid, troppoLunga(i));
    }
    // The copy is taken from the lower-cased file name; if copying fails, nothing is written.
    if (Status s = files::copyFile(lower(FileRegole), NomeCopiaRegole(oraLocale())); !s) return s;
    // Every record in one replace of the file: the rules change all together or not at all.
    return ScriviRecordsCnf(stato, record, testi);
}

namespace {
bool cifra(char c) {
    return c >= '0' && c <= '9';
}

// LeggiNumero reads 0 from any text without a leading number; such a text is not a colour.
bool iniziaConNumero(const std::string& testo) {
    const std::string t = trimBlanks(testo);
    size_t i = t.size() > 0 && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i < t.size() && cifra(t[i])) return true;
    if (i + 1 < t.size() && (t[i] == '.' || t[i] == ',') && cifra(t[i + 1])) return true;
    return i + 2 < t.size() && t[i] == '&' &&
           (upperChar(t[i + 1]) == 'H' || upperChar(t[i + 1]) == 'O');
}
} // namespace

std::optional<uint32_t> ColoreRegola(const std::string& testo) {
    if (!iniziaConNumero(testo)) return std::nullopt;
    const double valore = std::nearbyint(LeggiNumero(testo)); // halves to the even neighbour
    // The negated test also turns away a NaN. "2.5" gives 2 and "3.5" gives 4; "-1" and "16777216"
    // give nothing.
    if (!(valore >= 0 && valore <= 0xFFFFFF)) return std::nullopt;
    return static_cast<uint32_t>(valore);
}

// Uses the same reading as the box's background, so a box shown without colour starts the dialog
// from black.
uint32_t ColoreIniziale(const std::string& testo) {
    const auto colore = ColoreRegola(testo);
    return colore && *colore != 1 ? *colore : 0;
}
