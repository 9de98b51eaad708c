#pragma once
// Working copies: every parameter file of the installation is copied into CartellaCopie at
// start-up; the restore commands copy a group back; the copies go when the program ends.
// The folder names its owner in a lock file (computer and process) and, once every copy is
// written, holds a completion mark: a later start can tell a folder of a program still at work
// from one left by a program that did not end, and a complete set from a broken one.
#include "paramfile/TipiFile.h"
#include "state/StatoApplicazione.h"

#include <string>
#include <vector>

class Dialoghi;

// The lock file and the completion mark, inside CartellaCopie.
inline constexpr const char* fileBlocco = "vantor.lock";
inline constexpr const char* fileCompleto = "vantor.complete";

// Copies every file of the installation side (PercorsoBase + sottocartella) whose EstensioneFile
// is estensione: into CartellaCopie, or, with ripristino set, from CartellaCopie back over it.
// A file without a copy is skipped on restore. A failed copy does not stop the others; the
// result holds one text per failed file, naming it and the reason.
std::vector<std::string> CopiaConfigurazioni(const StatoApplicazione& stato,
                                             const std::string& sottocartella,
                                             const std::string& estensione, bool ripristino);

// Creates CartellaCopie, marked as this run's, and copies the three groups into it; files that
// cannot be copied are listed in one message. A folder found already:
// - this run's own (File > Apri on the same installation): kept as the restore source, with the
//   message that the folder cannot be created;
// - another program's still at work, or one of another computer: said so, no copies are taken
//   and that folder is never touched;
// - left by a program that did not end: a complete set may restore the installation (asked),
//   then it goes; a broken set goes with a message; then fresh copies are taken.
// Leaving an installation for another, the copies of the one left go first.
// Sets workingCopiesReady.
void takeWorkingCopies(StatoApplicazione& stato, Dialoghi& dialoghi);

// The restore commands: asks, naming how many files have a working copy, copies the groups back
// in the order given, and reports what was restored and what could not be. Without copies it
// says so and asks nothing.
void Ripristina(const StatoApplicazione& stato, Dialoghi& dialoghi,
                const std::vector<FileParametri>& gruppi);

// Deletes the files of CartellaCopie, then the folder when it is empty. Failures are ignored.
void EliminaCopie(const StatoApplicazione& stato);

// EliminaCopie when the working copies are this run's own: another program's stay.
void releaseWorkingCopies(StatoApplicazione& stato);

// The working copies released, then the program ends at once.
void TerminaProgramma(StatoApplicazione& stato);
