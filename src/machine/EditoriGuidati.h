#pragma once
// Which form edits which kind of parameter, and one guided edit from reading to writing back.
#include <string>

class DialoghiFinestre;
class QWidget;
struct StatoApplicazione;

// Shows the editor of ParametroCorrente.TipoEditor modally over parent; false when that kind
// has no editor. file is the edited file, named when the editor asks about unsaved values.
bool MostraEditore(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent,
                   const std::string& file = {});

// ApriEditor with the editors of this program: read the parameter from file, edit it, write it
// back on SALVA.
void ApriEditorGuidato(const std::string& file, StatoApplicazione& stato,
                       DialoghiFinestre& finestre, QWidget* parent);
