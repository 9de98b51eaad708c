#include "app/CopieLavoro.h"

#include "app/Avvio.h"
#include "common/Cp1252.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "common/Process.h"
#include "common/Text.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

const std::string nonPossoCreare =
    "Non posso creare la cartella temporanea dove salvare le attuali configurazioni";

std::string listed(const std::string& intro, const std::vector<std::string>& errori) {
    std::string testo = intro;
    for (const std::string& e : errori) testo += "\n" + e;
    return testo;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

std::string inside(const StatoApplicazione& stato, const char* nome) {
    return stato.CartellaCopie + "\\" + nome;
}

// --- The owner of a working-copy folder ---

struct Owner {
    std::string host;
    long process = 0;
};

std::string ownerText(const Owner& owner) {
    return "host=" + owner.host + "\npid=" + std::to_string(owner.process) + "\n";
}

Owner thisRun() {
    return {process::hostName(), process::currentProcess()};
}

// Nothing when the folder names no owner.
std::optional<Owner> ownerOf(const std::string& cartella) {
    const auto righe = files::readLines(cartella + "\\" + fileBlocco);
    if (!righe) return std::nullopt;
    Owner owner;
    for (const std::string& riga : *righe) {
        if (riga.rfind("host=", 0) == 0) owner.host = riga.substr(5);
        if (riga.rfind("pid=", 0) == 0) owner.process = std::atol(riga.c_str() + 4);
    }
    if (owner.process <= 0) return std::nullopt;
    return owner;
}

bool sameOwner(const Owner& a, const Owner& b) {
    return a.process == b.process && a.host == b.host;
}

bool ownedByThisRun(const std::string& cartella) {
    const auto owner = ownerOf(cartella);
    return owner && sameOwner(*owner, thisRun());
}

// On another computer a process cannot be looked at: it is taken as still at work.
bool stillAtWork(const Owner& owner) {
    return owner.host != process::hostName() || process::processAlive(owner.process);
}

std::string describe(const std::optional<Owner>& owner) {
    if (!owner) return "proprietario sconosciuto";
    return "processo " + std::to_string(owner->process) + " sul computer " + owner->host;
}

// --- Restoring ---

// The installation files of the groups that have a working copy.
std::vector<std::string> withCopy(const StatoApplicazione& stato,
                                  const std::vector<FileParametri>& gruppi) {
    std::vector<std::string> nomi;
    for (FileParametri gruppo : gruppi) {
        const FileKindInfo& kind = fileKind(gruppo);
        for (const std::string& nome : files::listFiles(stato.PercorsoBase + kind.folder))
            if (EstensioneFile(nome) == kind.extension &&
                files::isFile(stato.CartellaCopie + "\\" + nome))
                nomi.push_back(kind.folder + nome);
    }
    return nomi;
}

std::vector<FileParametri> allKinds() {
    std::vector<FileParametri> gruppi;
    for (const FileKindInfo& kind : fileKinds()) gruppi.push_back(kind.kind);
    return gruppi;
}

std::string restoredText(size_t ripristinati) {
    return ripristinati == 1 ? "Ripristinato 1 file"
                             : "Ripristinati " + std::to_string(ripristinati) + " file";
}

void restoreAndReport(const StatoApplicazione& stato, Dialoghi& dialoghi,
                      const std::vector<FileParametri>& gruppi, size_t daRipristinare) {
    std::vector<std::string> errori;
    for (FileParametri gruppo : gruppi) {
        const FileKindInfo& kind = fileKind(gruppo);
        append(errori, CopiaConfigurazioni(stato, kind.folder, kind.extension, true));
    }
    if (errori.empty()) {
        dialoghi.inform(restoredText(daRipristinare) + ".");
        return;
    }
    const size_t ripristinati = daRipristinare - std::min(errori.size(), daRipristinare);
    dialoghi.inform(listed(restoredText(ripristinati) + " su " + std::to_string(daRipristinare) +
                               ". Non \xe8 stato possibile ripristinare questi file:",
                           errori));
}

// --- Taking the copies ---

// The folder is made under a name of this run's own, marked, and only then given its name, so
// that another program never sees it without its owner.
Status createOwnedFolder(const StatoApplicazione& stato) {
    const std::string& cartella = stato.CartellaCopie;
    if (files::exists(cartella))
        return Status::failure(displayPath(cartella) +
                               (files::isFolder(cartella)
                                    ? ": la cartella esiste gi\xe0"
                                    : ": esiste gi\xe0 un file con questo nome"));
    const std::string preparata = cartella + "." + std::to_string(process::currentProcess());
    if (files::isFolder(preparata)) files::removeFolder(preparata);
    if (Status creata = files::createFolder(preparata); !creata) return creata;
    Status marcata = files::replaceFile(preparata + "\\" + fileBlocco, ownerText(thisRun()));
    if (marcata) marcata = files::renameFolder(preparata, cartella);
    if (!marcata) files::removeFolder(preparata);
    return marcata;
}

void copyEverything(StatoApplicazione& stato, Dialoghi& dialoghi) {
    std::vector<std::string> errori;
    for (const FileKindInfo& kind : fileKinds())
        append(errori, CopiaConfigurazioni(stato, kind.folder, kind.extension, false));
    if (Status flushed = files::flushAll(stato.CartellaCopie); !flushed)
        errori.push_back(flushed.error);
    // Every copy is on the disk by now: the mark tells a later start that the set is whole.
    if (errori.empty()) {
        if (Status marcata = files::replaceFile(inside(stato, fileCompleto), ""); !marcata)
            errori.push_back(marcata.error);
    }
    if (!errori.empty())
        dialoghi.inform(
            listed("Non \xe8 stato possibile salvare una copia di questi file:", errori));
}

// A folder left by a program that did not end: its complete set holds the files as they were
// before that program's edits; the user decides whether they come back. Then it goes.
void settleAbandoned(StatoApplicazione& stato, Dialoghi& dialoghi,
                     const std::optional<Owner>& owner) {
    const std::string cartella = displayPath(stato.CartellaCopie);
    if (files::isFile(inside(stato, fileCompleto))) {
        const auto nomi = withCopy(stato, allKinds());
        if (!nomi.empty() &&
            dialoghi.ask("In " + cartella + " ci sono le copie di lavoro lasciate da un Vantor " +
                         "che non si \xe8 chiuso (" + describe(owner) +
                         "): " + std::to_string(nomi.size()) +
                         " file come erano prima delle sue modifiche.\nRipristinare " +
                         "l'installazione da quelle copie?\nS\xec: i file tornano come erano. " +
                         "No: le copie vengono eliminate."))
            restoreAndReport(stato, dialoghi, allKinds(), nomi.size());
    } else {
        dialoghi.inform("Le copie di lavoro in " + cartella + " lasciate da un Vantor che non si " +
                        "\xe8 chiuso (" + describe(owner) +
                        ") sono incomplete: vengono eliminate.");
    }
    EliminaCopie(stato);
}

// A folder found at start-up. True when it is gone and fresh copies are to be taken.
bool settleFoundFolder(StatoApplicazione& stato, Dialoghi& dialoghi) {
    const auto owner = ownerOf(stato.CartellaCopie);
    if (owner && sameOwner(*owner, thisRun())) {
        dialoghi.inform(nonPossoCreare);
        stato.workingCopiesReady = true;
        return false;
    }
    if (owner && stillAtWork(*owner)) {
        dialoghi.inform("Un altro Vantor sta lavorando su questa installazione (" +
                        describe(owner) +
                        ").\nLe copie di lavoro non vengono prese e il ripristino non \xe8 "
                        "disponibile.\nSe quel programma non \xe8 pi\xf9 in funzione, eliminare il "
                        "file " +
                        displayPath(inside(stato, fileBlocco)) + " e riaprire l'installazione.");
        return false;
    }
    settleAbandoned(stato, dialoghi, owner);
    if (!files::exists(stato.CartellaCopie)) return true;
    dialoghi.inform(nonPossoCreare + ":\n" + displayPath(stato.CartellaCopie) +
                    ": la cartella non si pu\xf2 eliminare");
    return false;
}

} // namespace

std::vector<std::string> CopiaConfigurazioni(const StatoApplicazione& stato,
                                             const std::string& sottocartella,
                                             const std::string& estensione, bool ripristino) {
    const std::string installazione = stato.PercorsoBase + sottocartella;
    const std::string copie = stato.CartellaCopie + "\\";
    // Both folders looked up once, not once per file: installations hold thousands of machines.
    const std::filesystem::path origine = files::resolve(installazione);
    const std::filesystem::path destinazione = files::resolve(stato.CartellaCopie);
    std::vector<std::string> errori;
    for (const std::string& nome : files::listFiles(installazione)) {
        if (EstensioneFile(nome) != estensione) continue;
        const std::string originale = installazione + nome;
        const std::string copia = copie + nome;
        // A file made after start-up has no copy to go back to.
        if (ripristino && !files::isFile(copia)) continue;
        // A restore rewrites the user's files, each flushed as a save is; the working copies are
        // only a safety net, flushed all at once when every one is taken.
        const Status esito =
            ripristino ? files::copyFile(copia, originale)
                       : files::copyUnflushed(origine / files::pathOf(nome),
                                              destinazione / files::pathOf(nome), originale, copia);
        if (!esito) errori.push_back(esito.error);
    }
    return errori;
}

void takeWorkingCopies(StatoApplicazione& stato, Dialoghi& dialoghi) {
    const std::string cartella = stato.PercorsoBase + "~ConfigTMP";
    // Leaving an installation for another: the copies of the one left go, as at the end.
    if (!ownedByThisRun(cartella)) releaseWorkingCopies(stato);
    stato.CartellaCopie = cartella;
    stato.workingCopiesReady = false;
    if (files::isFolder(cartella) && !settleFoundFolder(stato, dialoghi)) return;
    Status creata = createOwnedFolder(stato);
    if (!creata && files::isFolder(cartella)) {
        // Another program made it in the meantime.
        if (!settleFoundFolder(stato, dialoghi)) return;
        creata = createOwnedFolder(stato);
    }
    if (!creata) {
        dialoghi.inform(nonPossoCreare + ":\n" + creata.error);
        return;
    }
    stato.workingCopiesReady = true;
    copyEverything(stato, dialoghi);
}

void Ripristina(const StatoApplicazione& stato, Dialoghi& dialoghi,
                const std::vector<FileParametri>& gruppi) {
    const auto nomi = withCopy(stato, gruppi);
    if (nomi.empty()) {
        dialoghi.inform("Non esistono copie di lavoro da ripristinare.");
        return;
    }
    const std::string quanti = nomi.size() == 1 ? "1 file" : std::to_string(nomi.size()) + " file";
    if (!dialoghi.ask("Ripristinare " + quanti +
                      " dalle copie di lavoro prese all'avvio?\nLe modifiche fatte da allora " +
                      "andranno perse."))
        return;
    restoreAndReport(stato, dialoghi, gruppi, nomi.size());
}

void EliminaCopie(const StatoApplicazione& stato) {
    if (stato.CartellaCopie.empty() || !files::isFolder(stato.CartellaCopie)) return;
    files::deleteFiles(stato.CartellaCopie, "*");
    // A copy interrupted half-way left its temporary, which would keep the folder for good and
    // leave the next start without working copies.
    files::removeTemporaries(stato.CartellaCopie);
    // Only an emptied folder goes: anything that could not be deleted keeps it.
    std::error_code ec;
    std::filesystem::remove(files::resolve(stato.CartellaCopie), ec);
}

void releaseWorkingCopies(StatoApplicazione& stato) {
    if (!stato.workingCopiesReady || !ownedByThisRun(stato.CartellaCopie)) return;
    EliminaCopie(stato);
    stato.workingCopiesReady = false;
}

void TerminaProgramma(StatoApplicazione& stato) {
    releaseWorkingCopies(stato);
    stato.endProgram(0);
}
