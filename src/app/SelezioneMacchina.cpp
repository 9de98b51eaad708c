/*
 * Lists the machine files of an installation, warns about those left out, and selects a machine by
 * reading its machine file and the post-processor text file that it names into the application
 * state. Selection also decides whether personalisation can be configured. In advanced mode this
 * depends on the post-processor file's CUSTOMPAR value; otherwise it depends on the
 * post-processor's description file existing.
 */
#include "app/SelezioneMacchina.h"

#include "app/Avvio.h"
#include "common/Cp1252.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "paramfile/TipiFile.h"
#include "state/FileMessages.h"

namespace {

const char* const parametroInesistente = "Parametro inesistente";

// The guided form's personalisation tab needs the post-processor's description file.
bool descriptionFileExists(StatoApplicazione& stato, Dialoghi& dialoghi,
                           const std::string& programma) {
    // A missing settings file is only reported, and the description file's name is still built
    // from it.
    if (!files::isFile(stato.FileImpostazioni))
        dialoghi.inform("Manca il file " + displayPath(stato.FileImpostazioni) +
                            ".\nNon compariranno le varie descrizioni.",
                        "File Error");
    const std::string& impostazioni = stato.FileImpostazioni;
    // The last four characters of FileImpostazioni are replaced with "_" + program + ".INI"; for
    // example, "X\SET.INI" with "PP1" gives "X\SET_PP1.INI". A name shorter than four characters
    // is replaced entirely.
    stato.FileDescrizioniPpr =
        impostazioni.substr(0, impostazioni.size() >= 4 ? impostazioni.size() - 4 : 0) + "_" +
        programma + ".INI";
    stato.DescrizioniPpr = files::isFile(stato.FileDescrizioniPpr);
    return stato.DescrizioniPpr;
}

} // namespace

std::vector<std::string> ElencoMacchine(const std::string& percorsoBase) {
    std::vector<std::string> macchine;
    const FileKindInfo& mac = fileKind(FileParametri::Macchina);
    // Names of four characters or fewer are skipped, because removing the last four would leave
    // nothing.
    for (const std::string& nome : files::listFiles(percorsoBase + mac.folder))
        if (EstensioneFile(nome) == mac.extension && nome.size() > 4)
            macchine.push_back(nome.substr(0, nome.size() - 4));
    return macchine;
}

void AvvisaMacchineEscluse(const std::string& percorsoBase, Dialoghi& dialoghi) {
    const FileKindInfo& mac = fileKind(FileParametri::Macchina);
    std::string elenco;
    for (const std::string& nome : files::unrepresentableFiles(percorsoBase + mac.folder))
        if (EstensioneFile(nome) == mac.extension) elenco += "\n" + systemNameForMessage(nome);
    if (elenco.empty()) return;
    dialoghi.inform("Queste macchine non sono elencate: i loro nomi contengono caratteri che i "
                    "file di Tarvo non possono scrivere. Rinominarle per modificarle." +
                        elenco,
                    "Attention");
}

bool SelezionaMacchina(StatoApplicazione& stato, Dialoghi& dialoghi, const std::string& macchina,
                       bool configAvanzata) {
    const std::string& base = stato.PercorsoBase;
    const std::string fileMacchina = base + machineFile(macchina);
    stato.MacchinaCorrente = macchina;

    // Both reads of the machine file come first, then the one of the post-processor file.
    stato.NomeTxt =
        filePostProcessor(LeggiParametro(fileMacchina, "TXTPOST-PROCESSOR", 1, base, dialoghi));
    const std::string programma = LeggiParametro(fileMacchina, "POST-PROCESSOR", 1, base, dialoghi);
    // The program name is the POST-PROCESSOR value up to its first dot, so "PP1.EXE" gives "PP1"
    // and NomePPR "PP1.EXE"; a value without a dot is kept whole.
    const std::string nomeProgramma = programma.substr(0, programma.find('.'));
    stato.NomePPR = nomeProgramma + ".EXE";
    stato.NomeIni =
        LeggiParametro(files::inFolder(base, stato.NomeTxt), "CUSTOMPAR", 1, base, dialoghi);

    // In advanced mode only CUSTOMPAR decides, and the result is false when NomeIni equals
    // parametroInesistente.
    if (configAvanzata) return stato.NomeIni != parametroInesistente;
    return descriptionFileExists(stato, dialoghi, nomeProgramma);
}
