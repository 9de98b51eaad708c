#pragma once
// Text helpers. Texts are std::string holding Windows-1252 bytes, as the files hold them.
#include <string>
#include <string_view>

// Windows-1252 aware case mapping (accented letters, Š, Œ, Ž, Ÿ included).
char upperChar(char c);
std::string upper(std::string_view text);
std::string lower(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
// True when the first b.size() characters of a equal b without regard to case.
bool startsWithNoCase(std::string_view a, std::string_view b);
// The text as a search compares it: lower case, accents taken off (È -> e, ß -> ss, Œ -> oe), so
// that a search finds "perché" by "PERCHE". Appends to key, which a caller may reuse.
void appendSearchKey(std::string& key, std::string_view text);
std::string searchKey(std::string_view text);

// Blanks only (the space character), as the parameter files use them.
std::string trimBlanks(std::string_view text);
std::string trimBlanksLeft(std::string_view text);
std::string trimBlanksRight(std::string_view text);

// Removes characters of code 32 or less (blanks, tabs, CR, LF, NUL) at the end, the start, or both.
std::string TagliaSpaziDestra(std::string_view testo);
std::string TagliaSpaziSinistra(std::string_view testo);
std::string TagliaSpazi(std::string_view testo);

// The text up to, not including, its first NUL.
std::string TroncaAlNullo(std::string_view testo);

// With aggiungi set, appends one "\" unless present (empty gives "\"); clear removes one final "\".
std::string SistemaBarra(std::string_view percorso, bool aggiungi);

// Replaces every occurrence of cerca by nuovo, restarting from the start after each replacement.
// With intero set both are trimmed of blanks; clear, each is cut to its first character.
std::string SostituisciTesto(std::string_view testo, std::string_view cerca, std::string_view nuovo,
                             bool intero);
