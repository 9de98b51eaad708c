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
#include <deque>
#include <optional>
#include <string_view>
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
using Linee = std::vector<std::string_view>;

PosizioniRighe trovaRighe(const Linee& linee, const std::string& separatore,
                          const ParametroCorrente& p) {
    if (apreBlocco(p.TipoEditor)) return TrovaRighe(linee, p.Nome, separatore);
    PosizioniRighe pos;
    for (size_t i = 0; i < linee.size(); ++i) {
        if (!keyIs(linee[i], p.Nome, separatore)) continue;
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

// The file's lines after the write-back: views of the lines as read, among them the rewritten and
// the new rows, whose texts `testi` keeps. A large file is not copied line by line.
Linee riscriviLinee(const Linee& linee, const PosizioniRighe& pos, const std::string& separatore,
                    const ParametroCorrente& p, const TabellaValori& tabella,
                    std::deque<std::string>& testi) {
    const auto tieni = [&](std::string testo) {
        return std::string_view(testi.emplace_back(std::move(testo)));
    };
    const int trovate = static_cast<int>(pos.righe.size());
    Linee nuove;
    for (int r = trovate; r < p.Righe; ++r)
        nuove.push_back(tieni(UnisciRiga(r, separatore, p, tabella)));

    // New rows go after the last row found; a block that stands without rows takes them after
    // its opening line, instead of gaining a second block at the end of the file.
    std::optional<size_t> dopo;
    if (trovate > 0)
        dopo = pos.righe.back();
    else if (apreBlocco(p.TipoEditor))
        dopo = pos.apertura;

    Linee uscita;
    uscita.reserve(linee.size() + nuove.size() + 2);
    size_t prossima = 0; // index into pos.righe
    for (size_t i = 0; i < linee.size(); ++i) {
        if (prossima < pos.righe.size() && pos.righe[prossima] == i) {
            const int r = static_cast<int>(prossima++);
            if (r < p.Righe)
                uscita.push_back(tieni(MantieniCommento(std::string(linee[i]),
                                                        UnisciRiga(r, separatore, p, tabella),
                                                        p.SenzaCommento)));
        } else {
            uscita.push_back(linee[i]);
        }
        if (dopo == i) uscita.insert(uscita.end(), nuove.begin(), nuove.end());
    }
    if (!dopo && !nuove.empty()) {
        const bool blocco = p.TipoEditor == tipo_editor::MatriceBlocco;
        if (blocco) uscita.push_back(tieni(p.Nome));
        uscita.insert(uscita.end(), nuove.begin(), nuove.end());
        if (blocco) uscita.push_back(tieni(SostituisciTesto(p.Nome, "BEGIN", "END", true)));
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
    const Linee linee = letto->lineViews();
    const PosizioniRighe pos = trovaRighe(linee, separatore, parametro);
    if (parametro.LineeLette) {
        std::vector<std::string> adesso;
        for (size_t i : pos.righe) adesso.emplace_back(linee[i]);
        if (adesso != *parametro.LineeLette)
            return fallito(parametro, modificatoDaAltri(file), dialoghi);
    }
    if (Status copia = letto->writeBackup(NomeCopiaOld(file, orologio())); !copia)
        return fallito(parametro, copia, dialoghi);
    std::deque<std::string> testi;
    const Linee nuove = riscriviLinee(linee, pos, separatore, parametro, tabella, testi);
    if (const auto scritto = sostituisciConAvviso(*letto, letto->render(nuove), dialoghi); !scritto)
        return fallito(parametro, scritto.status(), dialoghi);
    parametro.Righe = 0;
    return Status::success();
}
