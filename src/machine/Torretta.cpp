/*
 * Reads "|"-separated tables such as the turret from a machine file's lines into the value table,
 * and converts stations between text and editor boxes. LeggiTorretta stores each line keyed by the
 * name as the next table row. At the first such line it checks the declared row count and records
 * the lines the write-back replaces; for the turret it then reads the station lines through
 * leggiStazioni and stops. StazioneDaParti and TestoStazione convert a station between its ":"
 * parts and the editor's boxes and tick. CampiFila packs a row of stations for the write-back.
 */
#include "machine/Torretta.h"

#include "common/Numeri.h"
#include "common/Text.h"
#include "paramfile/Formato.h"
#include "state/TabellaValori.h"

#include <algorithm>

namespace {

// Every separator splits, with empty parts kept: "3::A" gives {"3", "", "A"}, and n separators
// always give n + 1 parts.
std::vector<std::string> dividi(const std::string& testo, char separatore) {
    std::vector<std::string> parti;
    size_t inizio = 0;
    for (size_t p; (p = testo.find(separatore, inizio)) != std::string::npos; inizio = p + 1)
        parti.push_back(testo.substr(inizio, p - inizio));
    parti.push_back(testo.substr(inizio));
    return parti;
}

std::string unisci(const std::vector<std::string>& parti, const char* separatore, size_t da,
                   size_t a) {
    std::string testo;
    for (size_t i = da; i < a && i < parti.size(); ++i) {
        if (i > da) testo += separatore;
        testo += parti[i];
    }
    return testo;
}

Status rifiuta(const std::string& nome, const std::string& file, const std::string& motivo) {
    return Status::failure(ErrorCode::Invalid, "Il parametro " + nome + " del file " + file +
                                                   " non si pu\xf2 modificare: " + motivo + ".");
}

std::string numero(long long n) {
    return std::to_string(n);
}

// The station lines after the header at line h: each station one row from riga on.
Status leggiStazioni(const std::vector<std::string>& linee, size_t h, int file,
                     TabellaValori& tabella, size_t& riga, const std::string& nomeFile) {
    // Line h + 1 + i always exists here, because LeggiTorretta refuses a count beyond the lines
    // that follow the header.
    for (int i = 0; i < file; ++i) {
        const size_t l = h + 1 + static_cast<size_t>(i);
        // Stations are split as the fields of a line: the "|" after the last one ends it. A
        // trailing comment is no station (and is not written back).
        const std::string& linea = linee[l];
        const auto stazioni = splitFields(linea.substr(0, linea.find('\'')), "|");
        // Part 0 is not a station, so station j is part j + 1 and the count is one less: a line
        // split into 26 parts holds 25 stations, the most allowed.
        const int quante = static_cast<int>(stazioni.size()) - 1;
        if (quante > torretta::StazioniPerFila)
            return rifiuta(torretta::Nome, nomeFile,
                           "la riga " + numero(static_cast<long long>(l) + 1) + " ha " +
                               numero(quante) + " stazioni, al massimo " +
                               numero(torretta::StazioniPerFila) + " (le altre andrebbero perse)");
        for (int j = 0; j < torretta::StazioniPerFila; ++j, ++riga) {
            const std::string testo = j < quante ? trimBlanks(stazioni[j + 1]) : std::string();
            tabella.impostaRiga(riga,
                                testo.empty() ? std::vector<std::string>{} : dividi(testo, ':'));
        }
    }
    return Status::success();
}

} // namespace

Result<RigheTrovate> LeggiTorretta(const std::vector<std::string>& linee, const std::string& nome,
                                   TabellaValori& tabella, const std::string& file) {
    const bool torretta = nome == torretta::Nome;
    RigheTrovate letti;
    letti.linee.emplace();
    size_t riga = 0;
    for (size_t h = 0; h < linee.size(); ++h) {
        if (ChiaveRiga(linee[h], "|") != nome) continue;
        const auto campi = splitFields(linee[h], "|");
        letti.larghezza = std::max(letti.larghezza, static_cast<int>(campi.size()) - 1);
        tabella.impostaRiga(riga++, CampiDellaRiga(linee[h], "|"));
        // Only the first matching line sets and checks the count. For other names, later matching
        // lines are only stored as rows; the turret stops after its first header.
        if (riga > 1) continue;

        const int dichiarate = toInt16(LeggiNumero(tabella(1, 0)));
        const size_t seguono = linee.size() - h - 1;
        const std::string righe =
            "l'intestazione dichiara " + numero(dichiarate) + " righe di stazioni";
        if (torretta && (dichiarate < 0 || dichiarate > torretta::MaxFile))
            return rifiuta(nome, file,
                           righe + ", ne sono ammesse da 0 a " + numero(torretta::MaxFile));
        if (dichiarate < 0) return rifiuta(nome, file, righe + ", un numero negativo");
        // A header on the last line that declares 2 rows has 0 lines after it, so it is refused
        // before any station line is indexed.
        if (static_cast<size_t>(dichiarate) > seguono)
            return rifiuta(nome, file,
                           righe + " ma il file ne contiene solo " +
                               numero(static_cast<long long>(seguono)) + " dopo l'intestazione");
        letti.righe = dichiarate;
        // The lines the write-back will replace: the header and those it declares.
        letti.linee.emplace(linee.begin() + static_cast<std::ptrdiff_t>(h),
                            linee.begin() + static_cast<std::ptrdiff_t>(h + 1 + dichiarate));
        if (!torretta) continue;
        if (Status s = leggiStazioni(linee, h, dichiarate, tabella, riga, file); !s) return s;
        break;
    }
    return letti;
}

// {"3", "12", "AR"} gives the boxes "3", "12" and "A", ticked. An empty or missing third part
// leaves the third box empty and the station unticked.
Stazione StazioneDaParti(const std::vector<std::string>& parti) {
    Stazione s;
    if (parti.size() > 0) s.valori[0] = parti[0];
    if (parti.size() > 1) s.valori[1] = parti[1];
    if (parti.size() > 2 && !parti[2].empty()) {
        s.valori[2] = parti[2].substr(0, 1);
        s.spuntata = parti[2].back() == 'R';
    }
    return s;
}

std::string TestoLetto(const std::vector<std::string>& parti) {
    return unisci(parti, ":", 0, parti.size());
}

std::string SegnoStazione(const std::string& primoValore, bool spuntata) {
    if (LeggiNumero(primoValore) < 1) return {};
    return spuntata ? "R" : "_";
}

// Reverses StazioneDaParti for a station with a marker: the boxes "3", "12" and "A", ticked, give
// "3:12:AR". An empty first or second box drops its ":" as well.
std::string TestoStazione(const Stazione& s) {
    std::string testo;
    if (!s.valori[0].empty()) testo += s.valori[0] + ":";
    if (!s.valori[1].empty()) testo += s.valori[1] + ":";
    return testo + s.valori[2] + SegnoStazione(s.valori[0], s.spuntata);
}

// The fields are stations 1 to 23 joined with "|", then station 24, then station 25 with "|"
// added. Joined with "|", they give all 25 stations and a closing "|". Missing stations become
// empty texts.
std::vector<std::string> CampiFila(const std::vector<std::string>& stazioni) {
    const size_t n = torretta::StazioniPerFila;
    auto stazione = [&](size_t i) { return i < stazioni.size() ? stazioni[i] : std::string(); };
    return {unisci(stazioni, "|", 0, n - 2), stazione(n - 2), stazione(n - 1) + "|"};
}
