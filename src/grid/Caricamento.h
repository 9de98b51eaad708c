#pragma once
// Loading a parameter file into the grids: every catalog entry's line into the parameter grid,
// or every line of one table or block parameter into the table grid, with the comment lines of
// the file that describe the entry. A line belongs to a name when it begins with the name, in
// any case, and the name ends there (isLineOf); the end line of a block only has to begin with
// the end entry's name.
#include "common/Result.h"

#include <string>
#include <vector>

class Dialoghi;
class Griglie;
struct StatoApplicazione;

// Rows 1 to voci of the parameter grid: the entry's Nome in column 0 and the values of its line
// (the first line of the file that belongs to it) from column 1 on, upper case. The comment lines
// directly above that line, then its trailing comment, become the entry's description (slots 0
// to 5). The file is read once. False when it cannot be read (the message has been shown).
bool CaricaFile(StatoApplicazione& stato, Griglie& griglie, const std::string& file, int voci,
                const std::string& separatore, Dialoghi& dialoghi);
// The same on lines already read.
void caricaRighe(StatoApplicazione& stato, Griglie& griglie, const std::vector<std::string>& righe,
                 int voci, const std::string& separatore);

// Rows 1 onward of the table grid: every line of entry indice (a table's repeated lines, or a
// block from its begin line to its end line), each split from column 0. A parameter the file
// lacks gives one row holding its name. The entry's description is collected again.
bool CaricaTabella(StatoApplicazione& stato, Griglie& griglie, const std::string& file, int indice,
                   const std::string& separatore, Dialoghi& dialoghi);
void caricaRigheTabella(StatoApplicazione& stato, Griglie& griglie,
                        const std::vector<std::string>& righe, int indice,
                        const std::string& separatore);
