#pragma once
// The history of a machine's three parameter files: every copy a run or a save left of them,
// newest first, and the tidy-up of the timed copies the guided editors leave behind.
#include "paramfile/TipiFile.h"

#include <ctime>
#include <string>
#include <vector>

struct StatoApplicazione;

enum class OrigineCopia {
    Lavoro,  // the working copy taken at start-up, in CartellaCopie
    Griglia, // the grid's copy: the file's name followed by "OLD"
    Guidata, // a guided save's copy: the file's name, ".OLD" and the time
};

struct CopiaFile {
    FileParametri tipo = FileParametri::Macchina;
    std::string file;     // the file it is a copy of, full path
    std::string percorso; // the copy, full path
    OrigineCopia origine = OrigineCopia::Lavoro;
    std::time_t data = 0; // when the copy was last written
};

struct FileMacchina {
    FileParametri tipo;
    std::string file; // relative to PercorsoBase
};
// The machine file of macchina, NomeTxt and NomeIni, in that order; a kind without a file name
// is left out.
std::vector<FileMacchina> fileDellaMacchina(const StatoApplicazione& stato,
                                            const std::string& macchina);

// The file of kind tipo of a machine of the installation, relative to PercorsoBase, named as the
// machine selection names it: the machine file, the post-processor file it names, the
// personalisation file that one names. Quiet: empty when a file or a name is missing.
std::string fileDiMacchina(const std::string& percorsoBase, const std::string& macchina,
                           FileParametri tipo);

// Every copy that exists of the machine's three files: this run's working copy (only from
// CartellaCopie, never another folder), the grid's copy and each timed copy beside the file.
// Newest first; copies of the same second in the order of the files, working copy first.
std::vector<CopiaFile> ElencoCopie(const StatoApplicazione& stato, const std::string& macchina);

// The timed copies among copie written before limite.
std::vector<CopiaFile> copiePiuVecchie(const std::vector<CopiaFile>& copie, std::time_t limite);
// Deletes the copies; one text for each that could not be deleted, naming it and the reason.
std::vector<std::string> eliminaCopieVecchie(const std::vector<CopiaFile>& copie);

// "dd/mm/yyyy hh:mm:ss" in local time.
std::string dataOra(std::time_t data);
