// vantor check: the faults of the machines' files, each file looked at once.
#include "cli/Cli.h"
#include "cli/Comandi.h"
#include "cli/Controllo.h"
#include "cli/Json.h"

#include <set>
#include <tuple>

namespace cli {

namespace {

// Only Gravita::Errore is written as "error"; every other severity is written as "warning".
const char* gravita(Gravita g) {
    return g == Gravita::Errore ? "error" : "warning";
}

// What the whole run gathers across machines: the findings in the order found, the keys of link
// findings already used, the machines looked at, and the count of files read. erroriDiFile records
// that some machine or file could not be read, which turns the exit code into 2.
struct Esito {
    std::vector<Rilievo> rilievi;
    std::set<std::tuple<std::string, size_t, std::string>> collegamenti;
    std::vector<std::string> macchine;
    size_t file = 0;
    bool erroriDiFile = false;
};

// visti is shared by every machine of the run, so a file that several machines use is read and
// checked once. Files not on disk are skipped here.
void controllaMacchina(Contesto& c, const Installazione& inst, const Macchina& m,
                       std::set<std::string>& visti, Esito& esito) {
    esito.macchine.push_back(m.nome);
    // Machines sharing a post-processor file name the same missing file once.
    for (const Rilievo& r : controllaCollegamenti(inst, m))
        if (esito.collegamenti.emplace(r.file, r.riga, r.messaggio).second)
            esito.rilievi.push_back(r);
    for (const FileCollegato& f : m.file) {
        // Existence is tested before the insert, so a path that is not on disk is never recorded
        // as seen.
        if (!f.esiste || !visti.insert(f.percorso).second) continue;
        const auto doc = ParamFile::read(f.percorso);
        // An unreadable file becomes a warning on standard error and does not stop the check of
        // the other files.
        if (!doc) {
            c.avviso(doc.error());
            esito.erroriDiFile = true;
            continue;
        }
        ++esito.file;
        auto trovati = controllaFile(c.cataloghi(), f.tipo, *doc, inst.mostra(f.percorso));
        esito.rilievi.insert(esito.rilievi.end(), trovati.begin(), trovati.end());
    }
}

void stampa(Contesto& c, const Esito& esito, size_t errori, size_t avvisi) {
    if (c.a.json) {
        Json j;
        j.beginObject().key("machines").texts(esito.macchine);
        j.field("files", esito.file).field("errors", errori).field("warnings", avvisi);
        j.key("findings").beginArray();
        for (const Rilievo& r : esito.rilievi) {
            j.beginObject().field("code", r.codice).field("severity", gravita(r.gravita));
            j.key("file").text(r.file).key("line");
            r.riga ? j.number(static_cast<long long>(r.riga)) : j.null();
            j.key("name");
            r.nome.empty() ? j.null() : j.text(r.nome);
            j.field("message", r.messaggio).key("suggestion");
            r.suggerimento.empty() ? j.null() : j.text(r.suggerimento);
            j.endObject();
        }
        j.endArray().endObject();
        c.scriviUtf8(j.str());
        return;
    }
    for (const Rilievo& r : esito.rilievi)
        c.scrivi(r.file + (r.riga ? ":" + std::to_string(r.riga) : std::string()) + ": " +
                 (r.gravita == Gravita::Errore ? "errore " : "avviso ") + r.codice + ": " +
                 r.messaggio + "\n");
    // The summary always follows the findings, with singular or plural words, e.g. "1 errore, 2
    // avvisi in 3 file di 1 macchina".
    c.scrivi(std::to_string(errori) + (errori == 1 ? " errore, " : " errori, ") +
             std::to_string(avvisi) + (avvisi == 1 ? " avviso" : " avvisi") + " in " +
             std::to_string(esito.file) + " file di " + std::to_string(esito.macchine.size()) +
             (esito.macchine.size() == 1 ? " macchina\n" : " macchine\n"));
}

} // namespace

// With no machine named, every machine of the installation is checked. A named machine that cannot
// be loaded is warned about, and the rest are still checked.
int comandoCheck(Contesto& c) {
    const auto inst = c.installazione();
    if (!inst) return c.errore(inst.error(), esitoErrore);
    const std::vector<std::string> nomi = c.a.parole.empty() ? inst->macchine() : c.a.parole;
    Esito esito;
    std::set<std::string> visti;
    for (const std::string& nome : nomi) {
        const auto m = inst->macchina(nome);
        if (!m) {
            c.avviso(m.error());
            esito.erroriDiFile = true;
            continue;
        }
        controllaMacchina(c, *inst, *m, visti, esito);
    }
    size_t errori = 0;
    for (const Rilievo& r : esito.rilievi) errori += r.gravita == Gravita::Errore;
    const size_t avvisi = esito.rilievi.size() - errori;
    stampa(c, esito, errori, avvisi);
    // Exit 2 wins whenever a machine or file could not be read. Otherwise any error gives 1, and
    // warnings alone give 1 only with c.a.severo; 0 errors and 3 warnings end with 0 without it.
    if (esito.erroriDiFile) return esitoErrore;
    return errori || (avvisi && c.a.severo) ? esitoRilievi : esitoBene;
}

} // namespace cli
