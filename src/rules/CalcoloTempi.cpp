/*
 * Reads and writes how a machine computes times as the pair UnifiedTimeCalc and NuoviTempi in its
 * section of FileTecnologia, mapping that pair to one of the options. It also reads the option
 * texts for a language and removes a machine's section from VELTRA.INI in the system folder.
 */
#include "rules/CalcoloTempi.h"

#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Sistema.h"
#include "common/Text.h"

#include <utility>
#include <vector>

namespace {

const char* const chiaveUnificato = "UnifiedTimeCalc";
const char* const chiaveNuovi = "NuoviTempi";
// The default for a key not found; a key written with this value counts as missing too.
const char* const mancante = "8";

// UnifiedTimeCalc and NuoviTempi of each option.
constexpr std::pair<const char*, const char*> valori[OpzioniCalcoloTempi] = {
    {"1", "1"}, {"0", "1"}, {"0", "0"}};

bool intestazione(const std::string& linea) {
    const std::string testo = TagliaSpazi(linea);
    return testo.size() >= 2 && testo.front() == '[' && testo.back() == ']';
}

} // namespace

TestiCalcoloTempi LeggiTestiCalcoloTempi(const std::string& lingua,
                                         const std::string& fileImpostazioni) {
    // Example: lingua "it" reads section FORMCALCOLOTEMPI_IT; keys not found give empty texts.
    const std::string sezione = "FORMCALCOLOTEMPI_" + upper(lingua);
    const auto leggi = [&](const std::string& chiave) {
        return LeggiIni(sezione, chiave, "", fileImpostazioni);
    };
    TestiCalcoloTempi testi;
    testi.descrizione = leggi("DESCRIZIONE");
    for (int i = 0; i < OpzioniCalcoloTempi; ++i)
        testi.opzioni[static_cast<size_t>(i)] = leggi("OPTION" + std::to_string(i));
    testi.comando = leggi("COMMAND");
    return testi;
}

ModoCalcoloTempi LeggiModoCalcoloTempi(const std::string& macchina) {
    const std::string u = LeggiIni(macchina, chiaveUnificato, mancante, FileTecnologia);
    const std::string t = LeggiIni(macchina, chiaveNuovi, mancante, FileTecnologia);
    ModoCalcoloTempi modo;
    // UnifiedTimeCalc decides first: any value but "0", a missing key included, gives option 0;
    // only then does NuoviTempi choose between 1 and 2.
    modo.opzione = u != "0" ? 0 : t != "0" ? 1 : 2;
    // Only when both keys are missing is the mode not editable; it then still reads as option 0.
    modo.modificabile = !(u == mancante && t == mancante);
    return modo;
}

Status ScriviModoCalcoloTempi(const std::string& macchina, int opzione) {
    // The range check keeps valori from being indexed out of bounds.
    if (opzione < 0 || opzione >= OpzioniCalcoloTempi)
        return Status::failure(ErrorCode::Invalid, "Tipo di calcolo dei tempi non valido");
    const auto& [u, t] = valori[opzione];
    // Both keys go in one write, so the pair written is a row of valori.
    return writeIniKeys(macchina, {{chiaveUnificato, u}, {chiaveNuovi, t}}, FileTecnologia);
}

Status AzzeraTempiMacchina(const std::string& macchina) {
    const std::string file = TagliaSpazi(CartellaSistema()) + "\\VELTRA.INI";
    auto letto = files::readFile(file);
    if (!letto) return letto.status();
    const std::string sezione = "[" + upper(macchina) + "]";
    files::TextLines testo = files::splitText(letto->bytes);
    std::vector<std::string> tenute;
    bool tieni = true;
    for (const std::string& linea : testo.lines) {
        // Lines are upper-cased but not trimmed, so the header must stand exactly as "[NAME]". Its
        // section is dropped, header included, up to the next header, which is kept; a second copy
        // of the section is dropped too.
        if (upper(linea) == sezione)
            tieni = false;
        else if (intestazione(linea))
            tieni = true;
        if (tieni) tenute.push_back(linea);
    }
    // Nothing dropped means no write.
    if (tenute.size() == testo.lines.size()) return Status::success();
    // The fingerprint as read makes the replace refuse when the file changed since.
    const files::ReplaceOptions opzioni{.expected = &letto->fingerprint};
    return files::replaceFile(file, files::joinText(tenute, testo.layout), opzioni);
}
