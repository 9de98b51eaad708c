#pragma once
// Reading and writing keys of INI files (Windows-1252, CR LF), keeping every other byte of the
// file as it was. A file named without a folder lives in CartellaSistema().
#include "common/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// At most 255 characters; predefinito for a missing file, section or key, or a failed read.
// Every read also leaves "APPLICATION=" (empty) in the section "CONFIGURA" of the file.
std::string LeggiIni(std::string_view sezione, std::string_view chiave,
                     std::string_view predefinito, std::string_view file);
// Creates the file, section and key when missing; an empty value keeps the key, empty.
// A failed write leaves the file as it was.
void ScriviIni(std::string_view sezione, std::string_view chiave, std::string_view valore,
               std::string_view file);

// ScriviIni for callers that tell the user when a write fails: the keys are set in this order
// in one replace of the file (all or none), and a file that cannot be read, a read-only file or
// a missing folder is a failure whose message names the file.
Status writeIniKeys(std::string_view sezione,
                    const std::vector<std::pair<std::string, std::string>>& chiavi,
                    std::string_view file);

// An INI file read once for many look-ups, with LeggiIni's rules (names in any case, the first
// section and the first key of a name count). Unlike LeggiIni it leaves no mark in the file: for
// readers that must not change what they read.
class IniLetto {
public:
    // Empty when the file is missing or cannot be read.
    static IniLetto read(std::string_view file);
    std::optional<std::string> value(std::string_view sezione, std::string_view chiave) const;

private:
    std::map<std::string, std::map<std::string, std::string>> sections_; // upper-case names
};
