#pragma once
// The application state: values set at start-up and by the machine selection, read by every
// command. main owns the single instance and passes it by reference; tests build their own.
#include "catalog/Catalogo.h"
#include "state/ParametroCorrente.h"
#include "state/TabellaValori.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

struct StatoApplicazione {
    // Installation folder, always with a final "\"; every file of the program hangs from it.
    std::string PercorsoBase;
    // "ITA" in any case as record 15 of ORBA-GEN.CNF has it, else "ENG".
    std::string Lingua;
    // PercorsoBase + "ORBA-VANTOR.INI".
    std::string FileImpostazioni;
    // PercorsoBase + "~ConfigTMP", without final "\".
    std::string CartellaCopie;
    // Tab on which the guided machine form opens: 1 machine, 2 post-processor, 3 personalisation.
    int16_t PaginaIniziale = 1;
    // The machine shown in the machine list (file name without ".MAC").
    std::string MacchinaCorrente;
    // "MAC\" + machine + ".MAC", relative to PercorsoBase.
    std::string FileMacchina;
    // The description file of the machine's post-processor exists.
    bool DescrizioniPpr = false;
    std::string FileDescrizioniPpr;

    // The three labels of the main window: the post-processor file, its program, and the
    // personalisation file, relative to PercorsoBase.
    std::string NomeTxt;
    std::string NomePPR;
    std::string NomeIni;

    // The working-copy folder is in place (made now or left by an earlier run), so the restore
    // commands have a source.
    bool workingCopiesReady = false;
    // Ends the program at once, with no further events. Tests replace it to stay alive.
    std::function<void(int)> endProgram = [](int code) { std::exit(code); };

    // The catalog of the file open in the parameter grid: entry i is row i, entry 0 blank.
    ::Catalogo Catalogo;
    // Catalog index of the table or block parameter open in the table grid.
    int16_t ParametroTabella = 0;

    // The request of the guided editors and the rows of the parameter they edit.
    ::ParametroCorrente ParametroCorrente;
    ::TabellaValori TabellaValori;
};
