#pragma once
// Reading one parameter's rows from a parameter file for the guided editors.
#include "paramfile/Formato.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Dialoghi;
class TabellaValori;

struct RigheTrovate {
    int righe = 0;     // rows found
    int larghezza = 0; // widest row in fields
    // The rows' lines as the file held them, or nothing when the file could not be read: the
    // write-back refuses when the parameter's lines have changed since.
    std::optional<std::vector<std::string>> linee;
};

// Every row of the parameter nome (upper case), in file order, into rows 0.. of tabella:
// the lines whose key is nome, and for a block (first field holding BEGIN, but not BEGINSTEP)
// every line up to the one whose first field holds END. Fields are trimmed; the trailing
// comment (from the first apostrophe) is left out. A missing file shows "Non esiste il file ..."
// naming it relative to percorsoBase; any failure gives no rows.
RigheTrovate LeggiRighe(const std::string& file, const std::string& nome, TabellaValori& tabella,
                        const std::string& percorsoBase, Dialoghi& dialoghi);
