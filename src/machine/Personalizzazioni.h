#pragma once
// The custom buttons of the guided form: each one's parameter, kind of editor, number of values
// and target file come from a section PARAMETROn of the settings file.
#include "common/Result.h"
#include "state/ParametroCorrente.h"

#include <string>
#include <string_view>

struct StatoApplicazione;

// The value of key in section "PARAMETRO" + n of the settings file; empty when missing.
std::string LeggiPersonale(int n, const std::string& chiave, const std::string& fileImpostazioni);

// The editor kind of a kind word (blanks around it and case do not count): NUMERICO list,
// OPZIONI options, STRINGA text, FOLDER folder, FOLDERBSLASH folder with final separator,
// FILE file name; any other word, or none, options.
int TipoDaTesto(std::string_view parola);

// What pressing a custom button asks for: the request for the editors and the file to edit.
struct RichiestaPersonale {
    ParametroCorrente parametro;
    std::string file;
};

// The request of custom button n, whose parameter name is nome (its caption). Refused with the
// message to show (title "Configuration Error"): a NUMVALORI that is not a whole number or is
// beyond what the editor can show, a TIPOFILE that is neither TXT nor INI, an INI parameter when
// the post-processor names no personalisation file, an INI name that is "CUSTOMPAR" alone.
Result<RichiestaPersonale> RichiestaDelPulsante(int n, const std::string& nome,
                                                const StatoApplicazione& stato);
