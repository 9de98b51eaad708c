#pragma once
// Reading one parameter's rows from a parameter file for the guided editors.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Dialoghi;
class TabellaValori;

// "=" for a file whose name ends in INI (any case), "|" for any other.
std::string SeparatoreDelFile(const std::string& file);

struct RigheTrovate {
    int righe = 0;     // rows found
    int larghezza = 0; // widest row in fields
};

// Where the rows of the parameter nome (upper case) stand among the lines of a file: the lines
// whose key is nome, and for a block (first field holding BEGIN, but not BEGINSTEP) every line
// up to the one whose first field holds END. A block's opening line is a row only when it holds
// values besides the name.
struct PosizioniRighe {
    std::vector<size_t> righe;      // line indices, in file order
    std::optional<size_t> apertura; // the last line that opened a block
    int larghezza = 0;              // widest row in fields
};
PosizioniRighe TrovaRighe(const std::vector<std::string>& linee, const std::string& nome,
                          const std::string& separatore);

// The values of a row: the line before its trailing comment, split at the separator, trimmed.
std::vector<std::string> CampiDellaRiga(const std::string& riga, const std::string& separatore);

// The lines of a parameter file for the guided readers. A missing file shows "Non esiste il
// file ..." naming it relative to percorsoBase; any failure gives nothing.
std::optional<std::vector<std::string>>
LineeDelFile(const std::string& file, const std::string& percorsoBase, Dialoghi& dialoghi);

// Every row of the parameter nome (upper case), in file order, into rows 0.. of tabella:
// the lines whose key is nome, and for a block (first field holding BEGIN, but not BEGINSTEP)
// every line up to the one whose first field holds END. Fields are trimmed; the trailing
// comment (from the first apostrophe) is left out. A missing file shows "Non esiste il file ..."
// naming it relative to percorsoBase; any failure gives no rows.
RigheTrovate LeggiRighe(const std::string& file, const std::string& nome, TabellaValori& tabella,
                        const std::string& percorsoBase, Dialoghi& dialoghi);
