#pragma once
// Two parameter files of one kind compared parameter by parameter: for every catalog entry that
// either file holds, and for every line that no entry takes, which of its lines were added,
// removed or changed. Lines are found by the loader's rules: a line belongs to a name when it
// begins with the name in any case and the name ends there (isLineOf); a table's rows are paired
// by occurrence (row k with row k); a block (from its begin line to the first line that begins
// with its end name) is paired line by line, lines the two blocks share kept together, so a
// grown block shows only its new lines. A single-line parameter that stands on several lines is
// paired by occurrence too. Lines that no entry takes and that are neither comment lines nor
// empty are grouped by their key (the text before the first separator, trimmed, upper case) and
// paired by occurrence. Comment lines and empty lines outside blocks are not compared.
//
// Used by the history window, the comparison of two machines and the command line: no Qt, no
// messages.
#include "paramfile/ParamFile.h"
#include "paramfile/TipiFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TipoDifferenza {
    Uguale,       // the same lines
    Aggiunto,     // only the new file has it
    Rimosso,      // only the old file has it
    Cambiato,     // values differ
    SoloCommento, // the same values (fields compared trimmed); only trailing comments or blanks
};

// One row of a parameter in the two files: a line of a single-line parameter, a row of a
// table, a line of a block.
struct RigaConfronto {
    TipoDifferenza tipo = TipoDifferenza::Uguale;
    std::optional<std::string> vecchia; // the line in the old file; none when it lacks the row
    std::optional<std::string> nuova;   // the line in the new file; none when it lacks the row
    std::optional<size_t> lineaVecchia; // its index among the old file's lines, from 0
    std::optional<size_t> lineaNuova;   // its index among the new file's lines, from 0
};

struct Differenza {
    std::string nome; // the catalog entry's name, or the key of lines no entry takes
    TipoDifferenza tipo = TipoDifferenza::Uguale; // of the parameter as a whole
    bool sconosciuto = false;                     // lines that no catalog entry takes
    int16_t tipoParametro = 0;             // the entry's Tipo: -1 or 0 one line, 1 table, 3 block
    std::string descrizione;               // the catalog's own description; empty for unknown lines
    std::vector<std::string> righeVecchie; // the parameter's lines in the old file, file order
    std::vector<std::string> righeNuove;   // the parameter's lines in the new file, file order
    std::vector<RigaConfronto> righe;      // both paired, in order
};

// Compares vecchio (a backup copy, or the first machine's file) with nuovo (the file as it is
// now, or the second machine's file); both are read as files of kind tipo, whatever their names
// (its separator and its catalog, in the order the grid shows it). One result per catalog entry
// that either file holds, then one per key of unknown lines in order of appearance (the new file
// first); only those that differ unless conUguali.
std::vector<Differenza> confronta(const ParamFile& vecchio, const ParamFile& nuovo,
                                  FileParametri tipo, bool conUguali = false);
// The same over lines at hand.
std::vector<Differenza> confrontaRighe(const std::vector<std::string>& vecchie,
                                       const std::vector<std::string>& nuove, FileParametri tipo,
                                       bool conUguali = false);

// How many results differ (are not Uguale).
int contaDifferenze(const std::vector<Differenza>& differenze);

// The kind in words, as the windows and the command line show it: "uguale", "aggiunto",
// "rimosso", "cambiato", "solo commento".
const char* testoDifferenza(TipoDifferenza tipo);
