#pragma once
// The faults `vantor check` finds in an installation's parameter files. Every finding has a
// stable code, a severity, the file and the line.
#include "cli/Cataloghi.h"
#include "cli/Installazione.h"
#include "paramfile/ParamFile.h"

#include <span>
#include <string>
#include <vector>

namespace cli {

enum class Gravita { Errore, Avviso };

struct CodiceControllo {
    const char* codice; // "VAN001"...
    Gravita gravita;
    const char* descrizione; // what it finds, Italian
};
// Every code, in order; a code never changes its meaning.
std::span<const CodiceControllo> codiciControllo();
const CodiceControllo& codiceControllo(std::string_view codice);

struct Rilievo {
    std::string codice;
    Gravita gravita = Gravita::Errore;
    std::string file; // as shown: relative to the installation
    size_t riga = 0;  // from 1; 0 for the file as a whole
    std::string nome; // the parameter, when the finding is about one
    std::string messaggio;
    std::string suggerimento; // the nearest known name, for a name no catalog knows
};

// The findings in one parameter file of the given kind, in line order.
std::vector<Rilievo> controllaFile(const Cataloghi& cataloghi, FileParametri tipo,
                                   const ParamFile& file, const std::string& mostrato);

// The findings about what a machine's files name: a post-processor or personalisation file that
// is named but does not exist, a machine file that names no post-processor file.
std::vector<Rilievo> controllaCollegamenti(const Installazione& installazione,
                                           const Macchina& macchina);

} // namespace cli
