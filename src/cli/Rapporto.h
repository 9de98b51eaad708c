#pragma once
// A machine's whole configuration as one report: its three files, every parameter present with
// its values and descriptions, tables and blocks with their rows, the lines no catalog knows, and
// what changed since the working copy taken at start-up. Written as a self-contained web page or
// as JSON; the command line and the main window's "Esporta rapporto" both use it.
#include "cli/Cataloghi.h"
#include "cli/Installazione.h"
#include "common/Result.h"
#include "history/Confronto.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class Dialoghi;
struct StatoApplicazione;

namespace cli {

struct RigaRapporto {
    size_t linea = 0; // from 1
    std::vector<std::string> valori;
    std::optional<std::string> commento;
    bool diversa = false; // differs from the working copy
};

struct ParametroRapporto {
    std::string nome;
    Forma forma = Forma::Riga;
    std::string descrizione;             // the catalog's own
    std::string descrizioneImpostazioni; // the settings file's, in the suite's language
    std::optional<RigaRapporto> inizio;  // a block's begin line, the turret's header
    std::vector<RigaRapporto> righe;
    // How it differs from the working copy; nothing when it does not, or there is none.
    std::optional<TipoDifferenza> differenza;
};

struct FileRapporto {
    FileCollegato file;
    std::string mostrato; // relative to the installation
    std::string errore;   // why it could not be read
    std::string data;     // last written, "dd/mm/yyyy hh:mm:ss"
    std::uintmax_t byte = 0;
    std::string copiaDiLavoro; // the working copy compared with, empty when there is none
    std::vector<ParametroRapporto> parametri; // in file order
    std::vector<RigaRapporto> sconosciute;    // lines no catalog nor the guided form knows
    std::vector<std::string> rimossi;         // parameters the working copy had, the file not
};

struct Rapporto {
    std::string macchina;
    std::string installazione;
    std::string data; // when it was made
    std::string lingua;
    std::vector<FileRapporto> file; // machine, post-processor, personalisation
};

// The working copy of each of the machine's files that start-up took into CartellaCopie; empty
// where there is none. stato needs PercorsoBase, CartellaCopie, workingCopiesReady, NomeTxt and
// NomeIni.
std::array<std::string, 3> copieDiLavoro(const StatoApplicazione& stato,
                                         const std::string& macchina);
// The same for the command line, which takes no copies itself: those that a run of the windows
// left in the installation's "~ConfigTMP".
std::array<std::string, 3> copieDiLavoro(const Installazione& installazione,
                                         const Macchina& macchina);

Rapporto componiRapporto(const Installazione& installazione, const Cataloghi& cataloghi,
                         const Macchina& macchina, const std::array<std::string, 3>& copie,
                         std::time_t adesso);

// A page that needs no other file, laid out for A4; UTF-8.
std::string paginaRapporto(const Rapporto& rapporto);
// The same as a JSON document; UTF-8.
std::string jsonRapporto(const Rapporto& rapporto);

// "&Esporta rapporto" of the main window: asks where to write the page of the machine shown
// (offering its name in the installation folder) and writes it; a failure is shown naming the
// file. Nothing is written when the dialog is cancelled.
Status EsportaRapporto(const StatoApplicazione& stato, Dialoghi& dialoghi);

} // namespace cli
