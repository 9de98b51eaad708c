#pragma once
// Start-up: finding the installation folder, the suite's language, the version of the settings
// file and the working copies. The main window runs it while it loads, and again for "&Apri".
#include "common/Result.h"
#include "paramfile/TipiFile.h"
#include "state/StatoApplicazione.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Dialoghi;

inline constexpr int16_t versioneMaggiore = VANTOR_VERSIONE_MAGGIORE;
inline constexpr int16_t versioneMinore = VANTOR_VERSIONE_MINORE;

// "Configurazione Macchina Versione 8.16" (a minor number below 10 gets two digits).
std::string TitoloProgramma(int16_t major = versioneMaggiore, int16_t minor = versioneMinore);

struct CartellaBase {
    std::string cartella; // without final separator
    // The browser was closed without a choice and the current folder, an installation, is kept.
    bool annullata = false;
};

// The installation folder: the current folder when it holds ORBA-GEN.CNF and chiedi is clear;
// otherwise a folder browser asks until a folder holding it is chosen (or, when the current
// folder holds it, until the browser is closed once).
// Nothing when the user chose to end the program: stato.endProgram has been called.
std::optional<CartellaBase> CercaCartellaBase(StatoApplicazione& stato, Dialoghi& dialoghi,
                                              bool chiedi);

// Record of ORBA-GEN.CNF in the current folder: its 80-character text, blanks removed at both
// ends. Empty when the file cannot be read.
std::string LeggiRecordCnf(int16_t record);
// The suite's language in an installation: "ITA" (as record 15 of its ORBA-GEN.CNF writes it,
// in any case), else "ENG".
std::string LinguaInstallazione(const std::string& percorsoBase);
// Writes testo (leading blanks removed, padded or cut to 80 characters) over the text of a
// record of ORBA-GEN.CNF in PercorsoBase; the record's last 5 bytes stay untouched.
Status ScriviRecordCnf(const StatoApplicazione& stato, int16_t record, const std::string& testo);
// The texts into consecutive records from primo, in one replace of the file: all or none.
Status ScriviRecordsCnf(const StatoApplicazione& stato, int16_t primo,
                        const std::vector<std::string>& testi);

// The version key of the settings file ("8.16", "8.5" for 8.05, "8" for 8.00) equals the
// program's version.
bool ControllaVersione(int16_t major, int16_t minor, const std::string& file);

enum class EsitoAvvio {
    Avviato,
    Annullato, // asked for the folder, the user cancelled: nothing changed
    Fine,      // the user chose to end the program
};

// Start-up up to the machine list: the installation folder becomes the current folder, then
// PercorsoBase, Lingua, FileImpostazioni (checking its version), PaginaIniziale and the working
// copies are set.
EsitoAvvio Avvio(StatoApplicazione& stato, Dialoghi& dialoghi, bool chiedi);

// The logo of the installation: "logo\PPR_ImageLogoOrba.jpg", else "PPR_ImageLogoOrba.jpg";
// empty when neither exists.
std::string FileLogo(const std::string& percorsoBase);
