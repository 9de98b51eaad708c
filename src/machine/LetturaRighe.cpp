#include "machine/LetturaRighe.h"

#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Text.h"
#include "paramfile/Formato.h"
#include "state/TabellaValori.h"

#include <algorithm>

std::string SeparatoreDelFile(const std::string& file) {
    const std::string fine = file.size() >= 3 ? file.substr(file.size() - 3) : file;
    return upper(fine) == "INI" ? "=" : "|";
}

namespace {
bool contiene(const std::string& testo, const char* cosa) {
    return testo.find(cosa) != std::string::npos;
}
} // namespace

PosizioniRighe TrovaRighe(const std::vector<std::string>& linee, const std::string& nome,
                          const std::string& separatore) {
    PosizioniRighe pos;
    bool inBlocco = false;
    for (size_t i = 0; i < linee.size(); ++i) {
        if (!inBlocco && ChiaveRiga(linee[i], separatore) != nome) continue;
        // The block marks are looked for in the first field as written, comment and all.
        const auto campi = splitFields(linee[i], separatore);
        const int c = static_cast<int>(campi.size()) - 1;
        pos.larghezza = std::max(pos.larghezza, c);
        const std::string primo = c >= 1 ? upper(campi[1]) : std::string();
        if (contiene(primo, "BEGIN") && !contiene(primo, "BEGINSTEP")) {
            inBlocco = true;
            pos.apertura = i;
            if (c == 1) continue;
        } else if (contiene(primo, "END")) {
            inBlocco = false;
            continue;
        }
        pos.righe.push_back(i);
    }
    return pos;
}

// Cutting the whole line at its first apostrophe (not only its last field) keeps a comment that
// holds the separator out of the values, so it is not written twice when carried over on save.
std::vector<std::string> CampiDellaRiga(const std::string& riga, const std::string& separatore) {
    const auto campi = splitFields(riga.substr(0, riga.find('\'')), separatore);
    std::vector<std::string> valori;
    valori.reserve(campi.size() - 1);
    for (size_t i = 1; i < campi.size(); ++i) valori.push_back(trimBlanks(campi[i]));
    return valori;
}

std::optional<std::vector<std::string>>
LineeDelFile(const std::string& file, const std::string& percorsoBase, Dialoghi& dialoghi) {
    if (!files::exists(file)) {
        MessaggioFileMancante(file, percorsoBase, dialoghi);
        return std::nullopt;
    }
    auto linee = files::readLines(file);
    if (!linee) return std::nullopt;
    return std::move(*linee);
}

RigheTrovate LeggiRighe(const std::string& file, const std::string& nome, TabellaValori& tabella,
                        const std::string& percorsoBase, Dialoghi& dialoghi) {
    const auto linee = LineeDelFile(file, percorsoBase, dialoghi);
    if (!linee) return {};
    const std::string separatore = SeparatoreDelFile(file);
    const PosizioniRighe pos = TrovaRighe(*linee, nome, separatore);
    for (size_t r = 0; r < pos.righe.size(); ++r)
        tabella.impostaRiga(r, CampiDellaRiga((*linee)[pos.righe[r]], separatore));
    return {static_cast<int>(pos.righe.size()), pos.larghezza};
}
