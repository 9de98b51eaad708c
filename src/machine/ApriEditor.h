#pragma once
// One press of a guided button: read the parameter, open its editor, write it back on SALVA.
#include <functional>
#include <string>

class Dialoghi;
struct StatoApplicazione;

// Opens the editor of ParametroCorrente.TipoEditor modally; false when that kind has none.
using ApriEditorDelTipo = std::function<bool()>;

// Reads ParametroCorrente's parameter from file into TabellaValori, lets apriEditor show its
// editor, and rewrites the parameter in file when the editor set DaSalvare. A single-line
// parameter found on several lines is warned about and its last occurrence is shown. A turret
// table that cannot be edited whole is refused with a message naming the file, and no editor
// opens.
void ApriEditor(const std::string& file, StatoApplicazione& stato, Dialoghi& dialoghi,
                const ApriEditorDelTipo& apriEditor);
