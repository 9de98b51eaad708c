/*
 * Maps each TipoEditor to its form and runs guided edits through ApriEditor. Each form is built on
 * the stack, shown modally, and destroyed when it returns. It is told its file relative to
 * PercorsoBase. The outer loop repeats a whole read, edit and write pass while the observer
 * reports that the file was read again.
 */
#include "machine/EditoriGuidati.h"

#include "common/Percorsi.h"
#include "history/SorveglianzaFinestre.h"
#include "machine/ApriEditor.h"
#include "machine/FormArrayDiString.h"
#include "machine/FormCartellaString.h"
#include "machine/FormMatriceDiString.h"
#include "machine/FormOpzioni.h"
#include "machine/FormTorrettaUT.h"
#include "state/StatoApplicazione.h"
#include "ui/DialoghiFinestre.h"

namespace {
// Always true; only MostraEditore's default case reports a kind without an editor.
template <class Form>
bool mostra(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent,
            const std::string& file) {
    Form form(stato, finestre, parent);
    // The relative name is the one shown in the question about unsaved values.
    form.fileModificato = relativeTo(file, stato.PercorsoBase);
    finestre.showModal(form);
    return true;
}
} // namespace

bool MostraEditore(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent,
                   const std::string& file) {
    using namespace tipo_editor;
    switch (stato.ParametroCorrente.TipoEditor) {
    case Opzioni:
        return mostra<FormOpzioni>(stato, finestre, parent, file);
    case Lista:
        return mostra<FormArrayDiString>(stato, finestre, parent, file);
    // These kinds share one form; FormCartellaString reads TipoEditor itself to hide "..." for
    // Testo and to pick a folder or a file dialog.
    case Testo:
    case CartellaSenzaBarra:
    case CartellaConBarra:
    case NomeFile:
    case PercorsoFile:
        return mostra<FormCartellaString>(stato, finestre, parent, file);
    case MatriceRighe:
    case MatriceBlocco:
    case MatriceBloccoConRiga:
    case MatriceTorretta:
        return mostra<FormMatriceDiString>(stato, finestre, parent, file);
    case Torretta:
        return mostra<FormTorrettaUT>(stato, finestre, parent, file);
    default:
        return false;
    }
}

void ApriEditorGuidato(const std::string& file, StatoApplicazione& stato,
                       DialoghiFinestre& finestre, QWidget* parent) {
    // When someone else changes the file while the editor is open and the user wants it read
    // again, the editor closes without saving and the parameter is read and shown anew.
    for (bool ancora = true; ancora;) {
        // A fresh observer for each pass, watching file and the current parameter. It is passed
        // both as ApriEditor's Dialoghi and as the forms' windows, so their messages go through
        // it.
        EditoreOsservato osservato(finestre, file, stato.ParametroCorrente);
        ApriEditor(file, stato, osservato,
                   [&] { return MostraEditore(stato, osservato, parent, file); });
        // The loop ends unless the observer says the parameter was read anew.
        ancora = osservato.ricaricato();
    }
}
