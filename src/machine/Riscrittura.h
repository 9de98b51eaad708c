#pragma once
// Writing one edited parameter back into its file: the parameter's own lines are rebuilt from
// the value table, every other line is kept as it was.
#include "common/Orario.h"
#include "common/Result.h"

#include <ctime>
#include <string>

class Dialoghi;
class TabellaValori;
struct ParametroCorrente;

// Fields 0 to NumCampi - 1 of row r joined with the separator, followed by any further fields
// the row holds (values the file had beyond those the editor shows), except for the turret
// kinds, whose rows are rebuilt whole by their editor.
std::string UnisciRiga(int r, const std::string& separatore, const ParametroCorrente& parametro,
                       const TabellaValori& tabella);

// The new text followed by the old line's tail from its first apostrophe, unless senzaCommento.
std::string MantieniCommento(const std::string& vecchia, const std::string& nuova,
                             bool senzaCommento);

// The name of the copy kept before a guided save: file + ".OLD" + "hh_mm_ss".
std::string NomeCopiaOld(const std::string& file, const std::tm& ora);

// Copies the file beside itself (NomeCopiaOld, the time the clock gives), then rewrites the rows of
// parametro from tabella: rows the editor kept replace their lines, rows it dropped are removed,
// rows it added are inserted after the last row found (or appended). A read-only file is made
// writable after telling the user. Any failure to copy, read or write is shown as one message
// naming the file and leaves the file as it was. Righe becomes 0 after a successful save.
Status RiscriviParametro(const std::string& file, const std::string& separatore,
                         ParametroCorrente& parametro, const TabellaValori& tabella,
                         Dialoghi& dialoghi, const Orologio& orologio = oraLocale);
