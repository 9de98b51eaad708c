/*
 * Finds the copies of a machine's parameter files and tidies the timed ones. fileDellaMacchina
 * gives the files, and ElencoCopie looks for copies of each in three places: the working-copy
 * folder, the path copiaDiGriglia gives, and the file's own folder, for names isCopiaGuidata
 * accepts. Each copy found is dated by its fingerprint, and the list is sorted newest first.
 * copiePiuVecchie keeps the timed copies older than a limit, and eliminaCopieVecchie deletes them,
 * collecting one error text for each failure.
 */
#include "history/Storico.h"

#include "common/FileSystem.h"
#include "common/Process.h"
#include "paramfile/NomiCopie.h"
#include "paramfile/ParamFile.h"
#include "state/StatoApplicazione.h"

#include <algorithm>
#include <cstdio>

namespace {

// The folder part of a path, up to and including its last separator, and the name after it.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    // Either separator counts: "C:\a\b.txt" gives {"C:\a\", "b.txt"}; a path with no separator
    // gives an empty folder and the whole path as the name.
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

void addIfThere(std::vector<CopiaFile>& copie, const FileMacchina& file, const std::string& path,
                const std::string& copia, OrigineCopia origine) {
    // A copy that cannot be fingerprinted, such as one that is not there, is skipped silently.
    const auto impronta = files::fingerprint(copia);
    if (!impronta) return;
    // modified is divided by 1'000'000'000 down to whole seconds, so copies written within the
    // same second get equal dates.
    copie.push_back({file.tipo, path, copia, origine,
                     static_cast<std::time_t>(impronta->modified / 1'000'000'000)});
}

} // namespace

std::vector<FileMacchina> fileDellaMacchina(const StatoApplicazione& stato,
                                            const std::string& macchina) {
    std::vector<FileMacchina> elenco;
    const auto add = [&](FileParametri tipo, const std::string& file) {
        if (!file.empty()) elenco.push_back({tipo, file});
    };
    // An empty machine name leaves the machine file out; empty NomeTxt or NomeIni are left out by
    // add too.
    add(FileParametri::Macchina, macchina.empty() ? std::string() : machineFile(macchina));
    add(FileParametri::PostProcessor, stato.NomeTxt);
    add(FileParametri::Personalizzazioni, stato.NomeIni);
    return elenco;
}

std::string fileDiMacchina(const std::string& percorsoBase, const std::string& macchina,
                           FileParametri tipo) {
    const std::string mac = machineFile(macchina);
    if (tipo == FileParametri::Macchina) return mac;
    // Reads percorsoBase + file split on "|" and returns field 1 of parameter nome. An unreadable
    // file or an absent parameter gives an empty string, which ends the chain.
    const auto named = [&](const std::string& file, const char* nome) -> std::string {
        const auto letto = ParamFile::read(percorsoBase + file, "|");
        return letto ? letto->value(nome, 1).value_or(std::string()) : std::string();
    };
    const std::string valore = named(mac, "TXTPOST-PROCESSOR");
    if (valore.empty()) return {};
    const std::string txt = filePostProcessor(valore);
    // The post-processor name goes through filePostProcessor; the CUSTOMPAR value is returned as
    // read.
    return tipo == FileParametri::PostProcessor ? txt : named(txt, "CUSTOMPAR");
}

std::vector<CopiaFile> ElencoCopie(const StatoApplicazione& stato, const std::string& macchina) {
    std::vector<CopiaFile> copie;
    for (const FileMacchina& file : fileDellaMacchina(stato, macchina)) {
        const std::string path = stato.PercorsoBase + file.file;
        const auto [cartella, nome] = splitPath(path);
        // The working copy is looked for only once copies are ready and a folder is set; the name
        // is joined with a backslash.
        if (stato.workingCopiesReady && !stato.CartellaCopie.empty())
            addIfThere(copie, file, path, stato.CartellaCopie + "\\" + nome, OrigineCopia::Lavoro);
        addIfThere(copie, file, path, copiaDiGriglia(path), OrigineCopia::Griglia);
        // The whole folder is listed again for each machine file.
        for (const std::string& altro : files::listFiles(cartella))
            if (isCopiaGuidata(altro, nome))
                addIfThere(copie, file, path, cartella + altro, OrigineCopia::Guidata);
    }
    // The sort is stable, so copies of the same second keep the order they were pushed: by file,
    // then working, grid, timed.
    std::stable_sort(copie.begin(), copie.end(),
                     [](const CopiaFile& a, const CopiaFile& b) { return a.data > b.data; });
    return copie;
}

std::vector<CopiaFile> copiePiuVecchie(const std::vector<CopiaFile>& copie, std::time_t limite) {
    std::vector<CopiaFile> vecchie;
    for (const CopiaFile& c : copie)
        if (c.origine == OrigineCopia::Guidata && c.data < limite) vecchie.push_back(c);
    return vecchie;
}

std::vector<std::string> eliminaCopieVecchie(const std::vector<CopiaFile>& copie) {
    std::vector<std::string> errori;
    for (const CopiaFile& c : copie)
        if (Status eliminata = files::deleteFile(c.percorso); !eliminata)
            errori.push_back(eliminata.error);
    return errori;
}

std::string dataOra(std::time_t data) {
    const std::tm ora = process::localTime(data);
    char testo[80];
    std::snprintf(testo, sizeof testo, "%02d/%02d/%04d %02d:%02d:%02d", ora.tm_mday, ora.tm_mon + 1,
                  ora.tm_year + 1900, ora.tm_hour, ora.tm_min, ora.tm_sec);
    return testo;
}
