#pragma once
// The turret table of a machine file: a header line "TORRETTA-UT|rows|priority" followed by one
// line per row of 25 stations, each station "first:second:third" and a marker, each followed by
// "|". Reading it into the value table and building the stations' texts back.
#include "common/Result.h"
#include "machine/LetturaRighe.h"

#include <array>
#include <string>
#include <vector>

class TabellaValori;

namespace torretta {
constexpr int MaxFile = 5;
constexpr int StazioniPerFila = 25;
constexpr const char* Nome = "TORRETTA-UT";
// Table row of station j of turret row i: row 0 is the header.
constexpr size_t rigaStazione(int stazione) {
    return static_cast<size_t>(1 + stazione);
}
} // namespace torretta

// Every line whose key is nome (upper case) into the next row of tabella, fields trimmed and
// without the trailing comment. For TORRETTA-UT, the station lines that its header declares
// follow it: each station is one row, its parts split at ":" exactly as written (so joining
// them again gives the station's text); a trailing comment of a station line is left out. Only the
// first header is read, as only the first is written back. The result is the number of rows the
// header declares, with the lines the write-back replaces (the header and those it declares).
// Refused (Invalid, a message naming the file): a negative count, a count beyond
// the lines that follow the header, and for the turret a count above five or a station line with
// more than 25 stations. A line with fewer stations leaves the missing ones empty.
Result<RigheTrovate> LeggiTorretta(const std::vector<std::string>& linee, const std::string& nome,
                                   TabellaValori& tabella, const std::string& file);

// The three boxes and the tick box of one station.
struct Stazione {
    std::array<std::string, 3> valori;
    bool spuntata = false;
    friend bool operator==(const Stazione&, const Stazione&) = default;
};

// What a station as read shows: its first two parts, the first character of the third, ticked
// when the third ends with "R".
Stazione StazioneDaParti(const std::vector<std::string>& parti);
// The parts joined again with ":": the station's text as it was read.
std::string TestoLetto(const std::vector<std::string>& parti);

// "R" ticked or "_" not, when the first value read as a number is 1 or more; else nothing.
std::string SegnoStazione(const std::string& primoValore, bool spuntata);
// The first value and ":" (when not empty), the second and ":" (when not empty), the third and
// the marker.
std::string TestoStazione(const Stazione& stazione);

// A row of stations as the three fields the write-back joins with "|": stations 1 to 23 joined
// with "|", station 24, station 25 followed by "|".
std::vector<std::string> CampiFila(const std::vector<std::string>& stazioni);
