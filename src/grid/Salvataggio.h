#pragma once
// Saving the grids back into a parameter file: the file's lines are read, the lines of the edited
// parameters replaced in place, the missing ones inserted or appended, and every line written
// back, so that comments, empty lines and parameters the catalog does not know survive. A copy
// of the file named like it followed by "OLD" is kept first. Lines are found by the whole-name
// rule of the loader (isLineOf); the end line of a block only has to begin with its name.
#include "common/Result.h"

#include <string>
#include <vector>

class Dialoghi;
class Griglie;
struct StatoApplicazione;

// Writes the bold rows of the parameter grid (tabella clear), or the table grid's rows as lines of
// ParametroTabella (tabella set), into PercorsoBase + file. A read-only file is made writable
// after a message. True when the file was written; otherwise one message has been shown and the
// file (and its attributes) are as they were.
bool SalvaFile(StatoApplicazione& stato, Griglie& griglie, const std::string& file,
               const std::string& separatore, bool tabella, Dialoghi& dialoghi);

// The file's lines as the save leaves them, or why the grid cannot be written into them.
Result<std::vector<std::string>> applicaGriglie(const StatoApplicazione& stato,
                                                const Griglie& griglie,
                                                std::vector<std::string> righe,
                                                const std::string& separatore, bool tabella);

// testo becomes line posizione (counted from 1); the lines from posizione on move down one place.
// A posizione beyond the last line appends.
void InserisciRiga(std::vector<std::string>& righe, const std::string& testo, int posizione);
