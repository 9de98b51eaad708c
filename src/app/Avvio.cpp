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
    if (!chiedi && holdsCnf(corrente)) return CartellaBase{corrente};
    for (;;) {
        const std::string scelta =
            ScegliCartella(dialoghi, "Selezionare la cartella dov'\xe8 installato Tarvo:");
        if (holdsCnf(scelta)) return CartellaBase{scelta};
        if (holdsCnf(corrente)) return CartellaBase{corrente, scelta.empty()};
        if (dialoghi.ask("File Orba-gen.cnf non trovato\nVuoi chiudere l'applicazione ?",
                         "File not found")) {
            stato.endProgram(0);
            return std::nullopt;
        }
    }
}

std::string LeggiRecordCnf(int16_t record) {
    const auto testo = files::readRecord(fileCnf, record, lunghezzaRecord, lunghezzaTesto);
    return testo ? trimBlanks(*testo) : std::string();
}

Status ScriviRecordCnf(const StatoApplicazione& stato, int16_t record, const std::string& testo) {
    std::string campo = trimBlanksLeft(testo);
    campo.resize(lunghezzaTesto, ' ');
    return files::writeRecord(stato.PercorsoBase + fileCnf, record, lunghezzaRecord, campo);
}

bool ControllaVersione(int16_t major, int16_t minor, const std::string& file) {
    const std::string testo = TagliaSpazi(LeggiIni("VERSIONI", "ORBA-Vantor", "1", file));
    const auto punto = testo.find('.');
    if (punto == std::string::npos) return versionPart(testo) == major && minor == 0;
    return versionPart(testo.substr(0, punto)) == major &&
           versionPart(testo.substr(punto + 1)) == minor;
}

std::string EstensioneFile(const std::string& nome) {
    const auto punto = nome.find('.');
    std::string estensione = punto == std::string::npos ? nome : nome.substr(punto + 1);
    for (char& c : estensione)
        if (static_cast<unsigned char>(c) > 96) c = static_cast<char>(c - 32);
    return estensione;
}

EsitoAvvio Avvio(StatoApplicazione& stato, Dialoghi& dialoghi, bool chiedi) {
    const auto cartella = CercaCartellaBase(stato, dialoghi, chiedi);
    if (!cartella) return EsitoAvvio::Fine;
    if (chiedi && cartella->annullata) return EsitoAvvio::Annullato;
    if (const Status cambio = files::changeFolder(cartella->cartella); !cambio)
        dialoghi.inform(cambio.error, "File Error");
    stato.PercorsoBase = SistemaBarra(files::currentFolder(), true);
    stato.Lingua = LeggiRecordCnf(15);
    if (upper(stato.Lingua) != "ITA") stato.Lingua = "ENG";
    stato.FileImpostazioni = stato.PercorsoBase + "ORBA-VANTOR.INI";
    if (!ControllaVersione(versioneMaggiore, versioneMinore, stato.FileImpostazioni))
        dialoghi.inform("File " + displayPath(stato.FileImpostazioni) + " was older.",
                        "Wrong File");
    stato.PaginaIniziale = 1;
    takeWorkingCopies(stato, dialoghi);
    return EsitoAvvio::Avviato;
}

std::string FileLogo(const std::string& percorsoBase) {
    for (const char* nome : {"logo\\PPR_ImageLogoOrba.jpg", "PPR_ImageLogoOrba.jpg"}) {
        const std::string percorso = percorsoBase + nome;
        if (files::isFile(percorso)) return files::resolve(percorso).string();
    }
    return {};
}
