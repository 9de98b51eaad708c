#pragma once
// Working copies: every parameter file of the installation is copied into CartellaCopie at
// start-up; the restore commands copy a group back; the copies go when the program ends.
#include "paramfile/TipiFile.h"
#include "state/StatoApplicazione.h"

#include <string>
#include <vector>

class Dialoghi;

// Copies every file of the installation side (PercorsoBase + sottocartella) whose EstensioneFile
// is estensione: into CartellaCopie, or, with ripristino set, from CartellaCopie back over it.
// A file without a copy is skipped on restore. A failed copy does not stop the others; the
// result holds one text per failed file, naming it and the reason.
std::vector<std::string> CopiaConfigurazioni(const StatoApplicazione& stato,
                                             const std::string& sottocartella,
                                             const std::string& estensione, bool ripristino);

// Creates CartellaCopie and copies the three groups into it. A folder left by an earlier run
// is kept as the restore source, with a message; a folder that cannot be created, or files
// that cannot be copied, get one message each. Sets workingCopiesReady.
void takeWorkingCopies(StatoApplicazione& stato, Dialoghi& dialoghi);

// Copies the groups back from CartellaCopie, in the order given; one message lists the files
// that could not be restored.
void Ripristina(const StatoApplicazione& stato, Dialoghi& dialoghi,
                const std::vector<FileParametri>& gruppi);

// Deletes the files of CartellaCopie, then the folder when it is empty. Failures are ignored.
void EliminaCopie(const StatoApplicazione& stato);

// EliminaCopie, then the program ends at once.
void TerminaProgramma(StatoApplicazione& stato);
