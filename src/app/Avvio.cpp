/*
 * Start-up finds the installation folder that holds ORBA-GEN.CNF, asking through the dialogs until
 * one is found or the user chooses to close, then makes it current. It fills the state with the
 * base path, the language from record 15, the settings file and a version check, then takes the
 * working copies. The CNF record helpers read and write records of 85 bytes whose text is the
 * first 80. LeggiRecordCnf opens the file by bare name, so it relies on Avvio having made the
 * folder current first.
 */
#include "app/Avvio.h"

#include "app/CopieLavoro.h"
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Numeri.h"
#include "common/Percorsi.h"
#include "common/Text.h"

namespace {

const char* const fileCnf = "ORBA-GEN.CNF";
constexpr int lunghezzaRecord = 85;
constexpr int lunghezzaTesto = 80;

// An empty folder name counts as not holding the file, so a cancelled choice is never accepted.
bool holdsCnf(const std::string& folder) {
    return !folder.empty() && files::isFile(SistemaBarra(folder, true) + fileCnf);
}

int16_t versionPart(const std::string& text) {
    return toInt16(LeggiNumero(text));
}

} // namespace

std::string TitoloProgramma(int16_t major, int16_t minor) {
    return "Configurazione Macchina Versione " + FormattaNumero(major, 1, 0) + "." +
           FormattaNumero(minor, -2, 0);
}

std::optional<CartellaBase> CercaCartellaBase(StatoApplicazione& stato, Dialoghi& dialoghi,
                                              bool chiedi) {
    const std::string corrente = files::currentFolder();
    // Without chiedi, a current folder that already holds the file is taken with no question; with
    // chiedi the user is always asked first.
    if (!chiedi && holdsCnf(corrente)) return CartellaBase{corrente};
    for (;;) {
        const std::string scelta =
            ScegliCartella(dialoghi, "Selezionare la cartella dov'\xe8 installato Tarvo:");
        if (holdsCnf(scelta)) return CartellaBase{scelta};
        // The user's folder lacks the file but the current one has it: the current folder is used,
        // and annullata is set only when the choice was empty.
        if (holdsCnf(corrente)) return CartellaBase{corrente, scelta.empty()};
        // The loop asks again until a folder holds the file or the user agrees to close, which
        // ends the program with code 0 and gives no folder.
        if (dialoghi.ask("File Orba-gen.cnf non trovato\nVuoi chiudere l'applicazione ?",
                         "File not found")) {
            stato.endProgram(0);
            return std::nullopt;
        }
    }
}

std::string LeggiRecordCnf(int16_t record) {
    // The bare name is resolved against the current folder; a missing record gives an empty
    // string.
    const auto testo = files::readRecord(fileCnf, record, lunghezzaRecord, lunghezzaTesto);
    return testo ? trimBlanks(*testo) : std::string();
}

std::string LinguaInstallazione(const std::string& percorsoBase) {
    const auto testo =
        files::readRecord(percorsoBase + fileCnf, 15, lunghezzaRecord, lunghezzaTesto);
    const std::string lingua = testo ? trimBlanks(*testo) : std::string();
    // Anything but ITA in any case gives ENG; ITA comes back as read, so "ita" stays "ita".
    return upper(lingua) == "ITA" ? lingua : "ENG";
}

Status ScriviRecordCnf(const StatoApplicazione& stato, int16_t record, const std::string& testo) {
    return ScriviRecordsCnf(stato, record, {testo});
}

Status ScriviRecordsCnf(const StatoApplicazione& stato, int16_t primo,
                        const std::vector<std::string>& testi) {
    std::vector<files::Record> records;
    for (size_t i = 0; i < testi.size(); ++i) {
        // Each text is left-trimmed, then padded or cut to 80 characters, e.g. "  ABC" becomes
        // "ABC" and 77 blanks, written to records primo, primo+1 and so on.
        std::string campo = trimBlanksLeft(testi[i]);
        campo.resize(lunghezzaTesto, ' ');
        records.push_back({primo + static_cast<int>(i), std::move(campo)});
    }
    return files::writeRecords(stato.PercorsoBase + fileCnf, lunghezzaRecord, records);
}

bool ControllaVersione(int16_t major, int16_t minor, const std::string& file) {
    // A missing key reads as "1", which matches only major 1, minor 0.
    const std::string testo = TagliaSpazi(LeggiIni("VERSIONI", "ORBA-Vantor", "1", file));
    const auto punto = testo.find('.');
    // With no dot the minor must be 0; "2.05" splits into "2" and "05", giving 2 and 5.
    if (punto == std::string::npos) return versionPart(testo) == major && minor == 0;
    return versionPart(testo.substr(0, punto)) == major &&
           versionPart(testo.substr(punto + 1)) == minor;
}

EsitoAvvio Avvio(StatoApplicazione& stato, Dialoghi& dialoghi, bool chiedi) {
    const auto cartella = CercaCartellaBase(stato, dialoghi, chiedi);
    if (!cartella) return EsitoAvvio::Fine;
    if (chiedi && cartella->annullata) return EsitoAvvio::Annullato;
    // A folder that cannot be made current is only reported; start-up goes on.
    if (const Status cambio = files::changeFolder(cartella->cartella); !cambio)
        dialoghi.inform(cambio.error, "File Error");
    // The base path comes from the folder actually current, with its ending slash.
    stato.PercorsoBase = SistemaBarra(files::currentFolder(), true);
    stato.Lingua = LinguaInstallazione(stato.PercorsoBase);
    stato.FileImpostazioni = stato.PercorsoBase + "ORBA-VANTOR.INI";
    // An older settings file is only reported and does not stop start-up.
    if (!ControllaVersione(versioneMaggiore, versioneMinore, stato.FileImpostazioni))
        dialoghi.inform("File " + displayPath(stato.FileImpostazioni) + " was older.",
                        "Wrong File");
    stato.PaginaIniziale = 1;
    takeWorkingCopies(stato, dialoghi);
    return EsitoAvvio::Avviato;
}

std::string FileLogo(const std::string& percorsoBase) {
    // The logo folder is tried before the base folder; neither holding the file gives an empty
    // path.
    for (const char* nome : {"logo\\PPR_ImageLogoOrba.jpg", "PPR_ImageLogoOrba.jpg"}) {
        const std::string percorso = percorsoBase + nome;
        if (files::isFile(percorso)) return files::resolve(percorso).string();
    }
    return {};
}
