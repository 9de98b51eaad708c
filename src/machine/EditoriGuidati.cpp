#include "machine/EditoriGuidati.h"

#include "common/Percorsi.h"
#include "machine/ApriEditor.h"
#include "machine/FormArrayDiString.h"
#include "machine/FormOpzioni.h"
#include "state/StatoApplicazione.h"
#include "ui/DialoghiFinestre.h"

namespace {
template <class Form>
bool mostra(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent,
            const std::string& file) {
    Form form(stato, finestre, parent);
    form.fileModificato = relativeTo(file, stato.PercorsoBase);
    finestre.showModal(form);
    return true;
}
} // namespace

bool MostraEditore(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent,
                   const std::string& file) {
    switch (stato.ParametroCorrente.TipoEditor) {
    case tipo_editor::Opzioni:
        return mostra<FormOpzioni>(stato, finestre, parent, file);
    case tipo_editor::Lista:
        return mostra<FormArrayDiString>(stato, finestre, parent, file);
    default:
        // The text and path, matrix and turret editors are not part of the program yet.
        return false;
    }
}

void ApriEditorGuidato(const std::string& file, StatoApplicazione& stato,
                       DialoghiFinestre& finestre, QWidget* parent) {
    ApriEditor(file, stato, finestre, [&] { return MostraEditore(stato, finestre, parent, file); });
}
