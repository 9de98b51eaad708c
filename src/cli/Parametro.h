#pragma once
// One parameter of a parameter file: where its lines stand, their values, and the file's lines
// with one of them changed. Used by get, set and report.
#include "cli/Cataloghi.h"
#include "common/Result.h"
#include "paramfile/ParamFile.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Posizione {
    std::vector<size_t> righe;    // the rows' lines, in file order (rows are counted from 1)
    std::optional<size_t> inizio; // a block's begin line, the turret's header
    std::optional<size_t> fine;   // a block's end line
    bool presente() const { return inizio || !righe.empty(); }
};

// Where the parameter stands. A block that lacks its end line or stands twice, and a turret whose
// header declares more station lines than follow it, cannot be addressed: Invalid.
Result<Posizione> trova(const ParamFile& file, const Voce& voce);

// The name a line begins with, as the document's line rule sees it: up to the first separator,
// blank, tab or apostrophe, upper-cased.
std::string nomeDellaRiga(std::string_view riga, const std::string& separatore);

// The values of a line: the text before its trailing comment, split at the separator, trimmed.
// With nome set the first field is the name and is left out.
std::vector<std::string> valoriDellaRiga(const std::string& riga, const std::string& separatore,
                                         bool nome);
// The trailing comment, when the line has one.
std::optional<std::string> commentoDellaRiga(const std::string& riga,
                                             const std::string& separatore);
// The lines of the voice's rows are keyed by its name (a block's rows and the turret's stations
// are not).
bool righeConNome(const Voce& voce);

struct Cambio {
    std::vector<std::string> righe;   // every line of the file after the change
    size_t linea = 0;                 // the changed or added line, from 0, in righe
    std::optional<std::string> prima; // the line it replaced; nothing for an added line
};

// The file's lines with one line of the parameter set to these values: its line (riga empty),
// or row riga (from 1). An absent one-line parameter, or a row just after the last one, is added
// (after the last row, before a block's end line, at the end of the file when the parameter has
// no line). The line keeps its trailing comment and its name as written; every other line stays.
// Errors: Invalid (needs --row, row out of range, block that cannot be addressed), Missing
// (block absent).
Result<Cambio> cambia(const ParamFile& file, const Voce& voce, std::optional<int> riga,
                      const std::vector<std::string>& valori);

} // namespace cli
