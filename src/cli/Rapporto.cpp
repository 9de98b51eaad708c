/*
 * Builds a machine's report and exports it as a page. For each of the machine's files,
 * componiRapporto reads the file and, when a working copy of that file type exists and can be
 * read, compares the two with cambiamenti. Compositore then walks the file's lines: each line a
 * catalog knows is grouped with its parameter's other lines, found through trova, and any other
 * non-blank, non-comment line is listed as unknown. The same Compositore serves every file of one
 * report, sharing the catalogs, the settings file and the language. EsportaRapporto opens the
 * installation, asks where to write, and writes the page.
 */
#include "cli/Rapporto.h"

#include "cli/Parametro.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Text.h"
#include "history/Confronto.h"
#include "history/Storico.h"
#include "paramfile/ParamFile.h"
#include "state/StatoApplicazione.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace cli {

namespace {

// What changed since the working copy: by parameter name and by line of the file as it is now.
struct Cambiamenti {
    // Holds only differences whose name a catalog knows; unknown lines count only through linee.
    std::unordered_map<std::string, TipoDifferenza> nomi; // name -> how it differs
    std::unordered_set<size_t> linee;                     // from 0
    std::vector<std::string> rimossi;
};

// copia is the old side and file the new one, so the line numbers gathered come from lineaNuova
// and index file's lines as they are now; unchanged lines are left out.
Cambiamenti cambiamenti(const ParamFile& copia, const ParamFile& file, FileParametri tipo) {
    Cambiamenti c;
    for (const Differenza& d : confronta(copia, file, tipo)) {
        if (!d.sconosciuto) c.nomi.emplace(d.nome, d.tipo);
        // A removed line has no number in the current file, so a removed parameter reaches the
        // report only by name.
        if (d.tipo == TipoDifferenza::Rimosso && !d.sconosciuto) c.rimossi.push_back(d.nome);
        for (const RigaConfronto& r : d.righe)
            if (r.tipo != TipoDifferenza::Uguale && r.lineaNuova) c.linee.insert(*r.lineaNuova);
    }
    return c;
}

RigaRapporto riga(const ParamFile& doc, size_t linea, bool conNome, const Cambiamenti& c) {
    const std::string& testo = doc.lines()[linea];
    return {linea + 1, valoriDellaRiga(testo, doc.separator(), conNome),
            commentoDellaRiga(testo, doc.separator()), c.linee.count(linea) > 0};
}

// Joins the catalog's comment entries at indices 5 and 6 with one space, skipping empty ones: "A"
// and "" give "A", "A" and "B" give "A B".
std::string descrizioneCatalogo(const Voce& voce) {
    if (!voce.catalogo) return {};
    std::string testo;
    for (size_t slot : {5, 6})
        if (!voce.catalogo->Commento[slot].empty())
            testo += (testo.empty() ? "" : " ") + voce.catalogo->Commento[slot];
    return testo;
}

// Keeps references to the catalogs and settings, so both must outlive it; componi can be called
// once per file of the same report.
class Compositore {
public:
    Compositore(const Cataloghi& cataloghi, const IniLetto& impostazioni, std::string lingua)
        : cataloghi_(cataloghi), impostazioni_(impostazioni), lingua_(std::move(lingua)) {}

    void componi(FileRapporto& f, const ParamFile& doc, const Cambiamenti& c) {
        // Marks the lines already claimed by a parameter, so that its later rows and its end line
        // are not read again as parameters or as unknown lines.
        std::vector<bool> presa(doc.lines().size(), false);
        for (size_t i = 0; i < doc.lines().size(); ++i) {
            const std::string& testo = doc.lines()[i];
            // Blank and comment lines are neither parameters nor unknown lines.
            if (presa[i] || trimBlanks(testo).empty() || isCommentLine(testo)) continue;
            if (!parametro(f, doc, i, c, presa)) f.sconosciute.push_back(riga(doc, i, false, c));
        }
        f.rimossi = c.rimossi;
    }

private:
    // The parameter whose line i is, with all its lines; false when no catalog knows it or its
    // lines cannot be told apart.
    bool parametro(FileRapporto& f, const ParamFile& doc, size_t i, const Cambiamenti& c,
                   std::vector<bool>& presa) {
        // The name is looked up in the catalog of this file's type only.
        const Voce voce =
            cataloghi_.voce(f.file.tipo, nomeDellaRiga(doc.lines()[i], doc.separator()));
        if (!voce.conosciuta()) return false;
        const auto pos = trova(doc, voce);
        if (!pos || !pos->presente() || (pos->inizio && *pos->inizio != i) ||
            (!pos->inizio && pos->righe.front() != i))
            return false;
        ParametroRapporto p;
        // A block is reported under its begin line's name, and that name is also the key used to
        // look up its difference.
        p.nome = voce.forma == Forma::Blocco ? voce.nomeInizio : voce.nome;
        p.forma = voce.forma;
        p.descrizione = descrizioneCatalogo(voce);
        // Reads key DESGENERALE from section "<name>_<language>" of the settings file; the
        // description is empty when that key is absent.
        p.descrizioneImpostazioni =
            impostazioni_.value(p.nome + "_" + lingua_, "DESGENERALE").value_or("");
        if (pos->inizio) {
            // The begin line's first field is the name, so it is dropped from the values.
            p.inizio = riga(doc, *pos->inizio, true, c);
            presa[*pos->inizio] = true;
        }
        for (size_t linea : pos->righe) {
            p.righe.push_back(riga(doc, linea, righeConNome(voce), c));
            presa[linea] = true;
        }
        // The end line is claimed but not shown; a change on it still marks the block as changed
        // below.
        if (pos->fine) presa[*pos->fine] = true;
        const bool linee = (p.inizio && p.inizio->diversa) ||
                           std::any_of(p.righe.begin(), p.righe.end(),
                                       [](const RigaRapporto& r) { return r.diversa; }) ||
                           (pos->fine && c.linee.count(*pos->fine));
        // A difference found by name takes priority. Otherwise any changed line makes the
        // parameter Cambiato, for example a block whose name is unchanged but one of whose rows
        // differs.
        if (const auto d = c.nomi.find(p.nome); d != c.nomi.end())
            p.differenza = d->second;
        else if (linee)
            p.differenza = TipoDifferenza::Cambiato;
        f.parametri.push_back(std::move(p));
        return true;
    }

    const Cataloghi& cataloghi_;
    const IniLetto& impostazioni_;
    std::string lingua_;
};

} // namespace

// The result is indexed by the file type's numeric value. Only copies whose origin is Lavoro are
// kept, and any slot without one stays empty.
std::array<std::string, 3> copieDiLavoro(const StatoApplicazione& stato,
                                         const std::string& macchina) {
    std::array<std::string, 3> copie;
    for (const CopiaFile& c : ElencoCopie(stato, macchina))
        if (c.origine == OrigineCopia::Lavoro)
            copie[static_cast<size_t>(c.tipo)] = percorsoSuDisco(c.percorso);
    return copie;
}

// Builds just the state fields the other overload reads. Copies count as ready only when the copy
// folder exists on disk.
std::array<std::string, 3> copieDiLavoro(const Installazione& inst, const Macchina& m) {
    StatoApplicazione stato;
    stato.PercorsoBase = inst.base();
    stato.CartellaCopie = inst.base() + "~ConfigTMP";
    stato.workingCopiesReady = files::isFolder(stato.CartellaCopie);
    stato.NomeTxt = m[FileParametri::PostProcessor].nome;
    stato.NomeIni = m[FileParametri::Personalizzazioni].nome;
    return copieDiLavoro(stato, m.nome);
}

// A file that has no name or does not exist gets only its entry and displayed name. A read failure
// is stored in errore, and the report goes on with the next file.
Rapporto componiRapporto(const Installazione& inst, const Cataloghi& cataloghi, const Macchina& m,
                         const std::array<std::string, 3>& copie, std::time_t adesso) {
    Rapporto r;
    r.macchina = m.nome;
    r.installazione = inst.base();
    r.data = dataOra(adesso);
    r.lingua = inst.lingua();
    const IniLetto impostazioni = IniLetto::read(inst.fileImpostazioni());
    Compositore compositore(cataloghi, impostazioni, r.lingua);
    for (const FileCollegato& file : m.file) {
        FileRapporto& f = r.file.emplace_back();
        f.file = file;
        f.mostrato = file.nome.empty() ? std::string() : inst.mostra(file.percorso);
        if (file.nome.empty() || !file.esiste) continue;
        const auto doc = ParamFile::read(file.percorso);
        if (!doc) {
            f.errore = doc.error();
            continue;
        }
        // The file's fingerprint gives the modification time in nanoseconds; dividing by 10^9
        // turns it into seconds for time_t.
        f.data = dataOra(static_cast<std::time_t>(doc->fingerprint()->modified / 1'000'000'000));
        f.byte = doc->bytes().size();
        Cambiamenti c;
        const std::string& copia = copie[static_cast<size_t>(file.tipo)];
        if (!copia.empty())
            if (const auto letta = ParamFile::read(copia, doc->separator())) {
                f.copiaDiLavoro = copia;
                c = cambiamenti(*letta, *doc, file.tipo);
            }
        compositore.componi(f, *doc, c);
    }
    return r;
}

Status EsportaRapporto(const StatoApplicazione& stato, Dialoghi& dialoghi) {
    // Every failure path shows the reason in a message box and also returns it as a failure
    // status.
    const auto fallito = [&](const std::string& perche) {
        dialoghi.message("Il rapporto non \xe8 stato scritto.\n" + perche, "File Error",
                         Buttons::Ok);
        return Status::failure(perche);
    };
    const auto inst = Installazione::apri(stato.PercorsoBase);
    if (!inst) return fallito(inst.error());
    const auto macchina = inst->macchina(stato.MacchinaCorrente);
    if (!macchina) return fallito(macchina.error());
    const std::string nome = macchina->nome + ".html";
    const std::string file =
        dialoghi.openFile(stato.PercorsoBase, filterFor(nome), "Esporta rapporto", nome);
    // An empty answer from the dialog means it was cancelled; this is not a failure, and nothing
    // is written.
    if (file.empty()) return Status::success();
    // The report uses default-constructed catalogs and the working copies that this session
    // recorded for the machine.
    const Rapporto r = componiRapporto(*inst, Cataloghi(), *macchina,
                                       copieDiLavoro(stato, macchina->nome), std::time(nullptr));
    if (Status scritto = files::replaceFile(file, paginaRapporto(r)); !scritto)
        return fallito(scritto.error);
    return Status::success();
}

} // namespace cli
