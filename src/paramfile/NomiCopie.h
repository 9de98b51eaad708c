#pragma once
// The names of the copies a save keeps beside a parameter file, and how the history knows them.
#include <ctime>
#include <string>
#include <string_view>

// The grid's copy: the file's name followed by "OLD"; each grid save replaces it.
std::string copiaDiGriglia(const std::string& file);
// The guided editors' copy: the file's name, ".OLD" and the time "hh_mm_ss".
std::string copiaGuidata(const std::string& file, const std::tm& ora);
// Whether nome (a name without folder) is a guided copy of the file named nomeFile: that name in
// any case, ".OLD" and six digits in pairs joined by underscores.
bool isCopiaGuidata(std::string_view nome, std::string_view nomeFile);
