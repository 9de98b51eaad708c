#include "machine/Riscrittura.h"

#include "common/Dialoghi.h"
#include "common/Orario.h"
#include "common/Text.h"
#include "paramfile/NomiCopie.h"
#include "paramfile/ParamFile.h"
#include "state/FileMessages.h"
#include "state/ParametroCorrente.h"
#include "state/TabellaValori.h"

#include <algorithm>
#include <optional>
#include <vector>

std::string UnisciRiga(int r, const std::string& separatore, const ParametroCorrente& parametro,
                       const TabellaValori& tabella) {
    const size_t riga = static_cast<size_t>(std::max(r, 0));
    size_t campi = static_cast<size_t>(std::max(parametro.NumCampi, 0));
    if (parametro.TipoEditor < tipo_editor::MatriceTorretta)
        campi = std::max(campi, tabella.campi(riga));
    std::string testo;
    for (size_t i = 0; i < campi; ++i) {
        if (i > 0) testo += separatore;
        testo += tabella(i, riga);
    }
    return testo;
}

std::string MantieniCommento(const std::string& vecchia, const std::string& nuova,
                             bool senzaCommento) {
    const auto apostrofo = vecchia.find('\'');
    if (senzaCommento || apostrofo == std::string::npos) return nuova;
    return nuova + vecchia.substr(apostrofo);
}

std::string NomeCopiaOld(const std::string& file, const std::tm& ora) {
    return copiaGuidata(file, ora);
}

namespace {

bool apreBlocco(int tipo) {
    return tipo == tipo_editor::MatriceBlocco || tipo == tipo_editor::MatriceBloccoConRiga;
}

// Where the parameter's rows stand in the file. Blocks are found exactly as the reader found
// them, so the rows the editor was given are the lines that get rewritten.
PosizioniRighe trovaRighe(const std::vector<std::string>& linee, const std::string& separatore,
                          const ParametroCorrente& p) {
    if (apreBlocco(p.TipoEditor)) return TrovaRighe(linee, p.Nome, separatore);
    PosizioniRighe pos;
    for (size_t i = 0; i < linee.size(); ++i) {
        if (ChiaveRiga(linee[i], separatore) != p.Nome) continue;
        if (p.TipoEditor < tipo_editor::MatriceTorretta) {
            pos.righe.push_back(i);
            continue;
        }
        // The turret: its header and the station lines it declared when read.
        const size_t fine = std::min(linee.size(), i + 1 + std::max(p.RigheLette, 0));
        for (size_t j = i; j < fine; ++j) pos.righe.push_back(j);
        break;
    }
    return pos;
}

std::vector<std::string> riscriviLinee(const std::vector<std::string>& linee,
                                       const PosizioniRighe& pos, const std::string& separatore,
                                       const ParametroCorrente& p, const TabellaValori& tabella) {
    const int trovate = static_cast<int>(pos.righe.size());
    std::vector<std::string> nuove;
    for (int r = trovate; r < p.Righe; ++r) nuove.push_back(UnisciRiga(r, separatore, p, tabella));

    // New rows go after the last row found; a block that stands without rows takes them after
    // its opening line, instead of gaining a second block at the end of the file.
    std::optional<size_t> dopo;
    if (trovate > 0)
        dopo = pos.righe.back();
    else if (apreBlocco(p.TipoEditor))
        dopo = pos.apertura;

    std::vector<std::string> uscita;
    uscita.reserve(linee.size() + nuove.size() + 2);
    size_t prossima = 0; // index into pos.righe
    for (size_t i = 0; i < linee.size(); ++i) {
        if (prossima < pos.righe.size() && pos.righe[prossima] == i) {
            const int r = static_cast<int>(prossima++);
            if (r < p.Righe)
                uscita.push_back(MantieniCommento(linee[i], UnisciRiga(r, separatore, p, tabella),
                                                  p.SenzaCommento));
        } else {
            uscita.push_back(linee[i]);
        }
        if (dopo == i) uscita.insert(uscita.end(), nuove.begin(), nuove.end());
    }
    if (!dopo && !nuove.empty()) {
        const bool blocco = p.TipoEditor == tipo_editor::MatriceBlocco;
        if (blocco) uscita.push_back(p.Nome);
        uscita.insert(uscita.end(), nuove.begin(), nuove.end());
        if (blocco) uscita.push_back(SostituisciTesto(p.Nome, "BEGIN", "END", true));
    }
    return uscita;
}

Status fallito(const ParametroCorrente& p, const Status& errore, Dialoghi& dialoghi) {
    dialoghi.message("Il parametro " + p.Nome + " non \xe8 stato salvato.\n" + errore.error,
                     "File Error", Buttons::Ok);
    return errore;
}

} // namespace

Status RiscriviParametro(const std::string& file, const std::string& separatore,
                         ParametroCorrente& parametro, const TabellaValori& tabella,
                         Dialoghi& dialoghi, const Orologio& orologio) {
    // The file is read again just before writing: only the parameter's own lines must still be
    // those the editor was given.
    const auto letto = ParamFile::read(file, separatore);
    if (!letto) return fallito(parametro, letto.status(), dialoghi);
    const PosizioniRighe pos = trovaRighe(letto->lines(), separatore, parametro);
    if (parametro.LineeLette) {
        std::vector<std::string> adesso;
        for (size_t i : pos.righe) adesso.push_back(letto->lines()[i]);
        if (adesso != *parametro.LineeLette)
            return fallito(parametro, modificatoDaAltri(file), dialoghi);
    }
    if (Status copia = letto->writeBackup(NomeCopiaOld(file, orologio())); !copia)
        return fallito(parametro, copia, dialoghi);
    const auto nuove = riscriviLinee(letto->lines(), pos, separatore, parametro, tabella);
    if (const auto scritto = sostituisciConAvviso(*letto, nuove, dialoghi); !scritto)
        return fallito(parametro, scritto.status(), dialoghi);
    parametro.Righe = 0;
    return Status::success();
}
