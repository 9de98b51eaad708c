#include "app/CopieLavoro.h"

#include "app/Avvio.h"
#include "common/Cp1252.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"

#include <filesystem>

namespace {

void reportFailures(Dialoghi& dialoghi, const std::string& intro,
                    const std::vector<std::string>& errori) {
    if (errori.empty()) return;
    std::string testo = intro;
    for (const std::string& e : errori) testo += "\r\n" + e;
    dialoghi.inform(testo);
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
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
    stato.CartellaCopie = stato.PercorsoBase + "~ConfigTMP";
    stato.workingCopiesReady = false;
    if (files::isFolder(stato.CartellaCopie)) {
        dialoghi.inform("Non posso creare la cartella temporanea dove salvare le attuali "
                        "configurazioni");
        stato.workingCopiesReady = true;
        return;
    }
    const Status creata =
        files::exists(stato.CartellaCopie)
            ? Status::failure(stato.CartellaCopie + ": esiste gi\xe0 un file con questo nome")
            : files::createFolder(stato.CartellaCopie);
    if (!creata) {
        dialoghi.inform("Non posso creare la cartella temporanea dove salvare le attuali "
                        "configurazioni:\r\n" +
                        creata.error);
        return;
    }
    stato.workingCopiesReady = true;
    std::vector<std::string> errori;
    for (const FileKindInfo& kind : fileKinds())
        append(errori, CopiaConfigurazioni(stato, kind.folder, kind.extension, false));
    if (Status flushed = files::flushAll(stato.CartellaCopie); !flushed)
        errori.push_back(flushed.error);
    reportFailures(dialoghi, "Non \xe8 stato possibile salvare una copia di questi file:", errori);
}

void Ripristina(const StatoApplicazione& stato, Dialoghi& dialoghi,
                const std::vector<FileParametri>& gruppi) {
    std::vector<std::string> errori;
    for (FileParametri gruppo : gruppi) {
        const FileKindInfo& kind = fileKind(gruppo);
        append(errori, CopiaConfigurazioni(stato, kind.folder, kind.extension, true));
    }
    reportFailures(dialoghi, "Non \xe8 stato possibile ripristinare questi file:", errori);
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

void TerminaProgramma(StatoApplicazione& stato) {
    EliminaCopie(stato);
    stato.endProgram(0);
}
