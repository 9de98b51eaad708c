#include "app/SelezioneMacchina.h"

#include "app/Avvio.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "paramfile/Formato.h"

namespace {

const char* const parametroInesistente = "Parametro inesistente";

// The guided form's personalisation tab needs the post-processor's description file.
bool descriptionFileExists(StatoApplicazione& stato, Dialoghi& dialoghi,
                           const std::string& programma) {
    if (!files::isFile(stato.FileImpostazioni))
        dialoghi.inform("Manca il file " + displayPath(stato.FileImpostazioni) +
                            ".\nNon compariranno le varie descrizioni.",
                        "File Error");
    const std::string& impostazioni = stato.FileImpostazioni;
    stato.FileDescrizioniPpr =
        impostazioni.substr(0, impostazioni.size() >= 4 ? impostazioni.size() - 4 : 0) + "_" +
        programma + ".INI";
    stato.DescrizioniPpr = files::isFile(stato.FileDescrizioniPpr);
    return stato.DescrizioniPpr;
}

} // namespace

std::vector<std::string> ElencoMacchine(const std::string& percorsoBase) {
    std::vector<std::string> macchine;
    for (const std::string& nome : files::listFiles(percorsoBase + "MAC\\"))
        if (EstensioneFile(nome) == "MAC" && nome.size() > 4)
            macchine.push_back(nome.substr(0, nome.size() - 4));
    return macchine;
}

bool SelezionaMacchina(StatoApplicazione& stato, Dialoghi& dialoghi, const std::string& macchina,
                       bool configAvanzata) {
    const std::string& base = stato.PercorsoBase;
    const std::string fileMacchina = base + "MAC\\" + macchina + ".MAC";
    stato.MacchinaCorrente = macchina;

    // Both reads of the machine file come first, then the one of the post-processor file.
    stato.NomeTxt = LeggiParametro(fileMacchina, "TXTPOST-PROCESSOR", 1, base, dialoghi);
    if (stato.NomeTxt.find('.') == std::string::npos) stato.NomeTxt += ".TXT";
    const std::string programma = LeggiParametro(fileMacchina, "POST-PROCESSOR", 1, base, dialoghi);
    const std::string nomeProgramma = programma.substr(0, programma.find('.'));
    stato.NomePPR = nomeProgramma + ".EXE";
    stato.NomeIni = LeggiParametro(base + stato.NomeTxt, "CUSTOMPAR", 1, base, dialoghi);

    if (configAvanzata) return stato.NomeIni != parametroInesistente;
    return descriptionFileExists(stato, dialoghi, nomeProgramma);
}
