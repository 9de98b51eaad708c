#pragma once
// The geometry rules kept in ORBA-GEN.CNF: a header record (the number of rules, a comma, the
// priority "1" or "2") and one record per rule, its five values separated by commas.
#include "common/Result.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

struct StatoApplicazione;

// The file of the rules, in the installation folder.
inline constexpr const char* FileRegole = "ORBA-GEN.CNF";
inline constexpr int16_t RecordRegole = 329;
inline constexpr int CampiRegola = 5;
// ADD adds no rule beyond this many.
inline constexpr int MassimoRegole = 10;
// The window has boxes for this many rules, so a header announcing up to this many is shown.
inline constexpr int ColonneRegole = 13;

// TabellaValori := row 0 the header (field 0 the number of rules, field 1 the priority), rows
// 1..n the rules' fields as read; Righe := n. A number of rules above ColonneRegole, or
// negative, cannot be shown: Invalid, naming the file, with the table blank and Righe 0.
Status LeggiRegole(StatoApplicazione& stato, int16_t record);

// Why rule number regola (from 1) cannot be written as typed: a value holding a comma (it
// would become two fields when read again) or a record text beyond 80 characters. nomi names
// the five fields, as the window shows them. Nothing when it can be written.
std::optional<std::string> ControllaRegola(int regola, const std::vector<std::string>& valori,
                                           const std::vector<std::string>& nomi);

// The copy of ORBA-GEN.CNF kept before the rules are written: "Orba-Gen.OLD_hh_mm_ss".
std::string NomeCopiaRegole(const std::tm& ora);

// Copies ORBA-GEN.CNF of the current folder beside itself (NomeCopiaRegole), then writes the
// header and rules 1..Righe from TabellaValori, each rule as its five fields joined with commas.
// A rule longer than a record is refused before anything is written; a failed write puts the
// file back as it was from the copy. The error names the file.
Status ScriviRegole(const StatoApplicazione& stato, int16_t record);

// The colour a colour box holds: its text read as a whole number (red + 256 green + 65536
// blue). Nothing when the text is empty, does not begin with a number, or is not a colour
// (below 0 or above 16777215).
std::optional<uint32_t> ColoreRegola(const std::string& testo);
// Where the colour dialog starts for a box: its colour, except that a value of exactly 1 (and
// any text that is not a colour) starts from black.
uint32_t ColoreIniziale(const std::string& testo);
