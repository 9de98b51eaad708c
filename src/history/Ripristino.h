#pragma once
// Taking parameters back from a copy: the chosen parameters (or some of their rows) as the copy
// has them, written in one save of the file the way the guided editors write: a timed copy of
// the file first, then one atomic replace, refused when the file is no longer the one read.
#include "common/Result.h"
#include "history/Confronto.h"
#include "paramfile/ParamFile.h"
#include "paramfile/TipiFile.h"

#include <cstddef>
#include <string>
#include <vector>

class Dialoghi;

// One parameter to take back: its name, whether it is a key of unknown lines, and which of its
// rows (indices into Differenza::righe); no rows means all of them.
struct SceltaRipristino {
    std::string nome;
    bool sconosciuto = false;
    std::vector<size_t> righe;
};

// The lines of the new side of differenze (confronta(copy, current)) with the chosen rows as the
// copy has them: a row both have takes the copy's line in place, a row only the current file has
// goes, a row only the copy has comes back after the row before it (before the row after it,
// or at the end of the file for a parameter the current file lacks). Every other line stays.
std::vector<std::string> applicaRipristino(const std::vector<std::string>& attuali,
                                           const std::vector<Differenza>& differenze,
                                           const std::vector<SceltaRipristino>& scelte);

// Writes the chosen parameters of copia into the file of attuale. Errors: ChangedOnDisk (the
// file is no longer the one attuale read: nothing written), and those of the timed copy and of
// the replace (a read-only file is announced and made writable first). Gives what the file is
// after the save.
Result<files::Fingerprint> RipristinaParametri(const ParamFile& copia, const ParamFile& attuale,
                                               FileParametri tipo,
                                               const std::vector<SceltaRipristino>& scelte,
                                               Dialoghi& dialoghi);
// The whole copy back into the file of attuale, the same way.
Result<files::Fingerprint> RipristinaTutto(const ParamFile& copia, const ParamFile& attuale,
                                           Dialoghi& dialoghi);
