#pragma once
// The opening commands of advanced configuration: the catalog of the file re-created, the
// parameter grid prepared and the file loaded; and the opening of a table or block parameter.
#include "paramfile/TipiFile.h"

#include <cstdint>
#include <string>

class Dialoghi;
class Griglie;
struct StatoApplicazione;

// The entries of "&Ripristina file" that an opening enables.
struct VociRipristino {
    bool Macchina = false;
    bool PostProcessor = false;
    bool Personalizzazioni = false;
    bool Tutti = false;

    friend bool operator==(const VociRipristino&, const VociRipristino&) = default;
};

struct Apertura {
    VociRipristino ripristino; // enabled whether or not the file could be read
    bool caricato = false;     // the file was read into the grid, which may be shown
    std::string file;          // relative to PercorsoBase
    std::string separatore;
};

// The file of a kind, relative to PercorsoBase: "MAC\" + macchina + ".MAC", NomeTxt or NomeIni.
std::string fileDi(FileParametri tipo, const StatoApplicazione& stato, const std::string& macchina);

// The catalog of the kind re-created (sorted when the kind wants it) and the parameter grid
// emptied to one row per entry: where every loading of a file of that kind starts.
void preparaGriglia(FileParametri tipo, StatoApplicazione& stato, Griglie& griglie);

Apertura ApriMacchina(StatoApplicazione& stato, Griglie& griglie, const std::string& macchina,
                      Dialoghi& dialoghi);
Apertura ApriPostProcessor(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
                           Dialoghi& dialoghi);
Apertura ApriPersonalizzazioni(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
                               Dialoghi& dialoghi);
// The opening command of a kind, on the file that kind names.
Apertura apri(FileParametri tipo, StatoApplicazione& stato, Griglie& griglie,
              const std::string& macchina, Dialoghi& dialoghi);

// Empties the table grid, loads the lines of entry indice into it and makes cell (1, 0) current;
// the caller then shows the table grid. False when the file cannot be read (message shown).
bool ApriTabella(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
                 int16_t indice, Dialoghi& dialoghi);
