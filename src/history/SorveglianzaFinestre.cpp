/*
 * Binds a file watch to the windows that show a parameter file by filling an
 * OsservatoreFile::Finestra with four callbacks: the path watched, the fingerprint the window
 * read, the unsaved edits to name, and how to load again. For the grid form the path and
 * fingerprint are read from the grids each time, and reloading rereads the file and rebuilds the
 * grids. For a guided editor the fingerprint is taken once, when the first form is shown modally,
 * and reloading only closes that form as rejected and sets ricaricato(). EditoreOsservato passes
 * every other dialog call to the wrapped DialoghiFinestre unchanged.
 */
#include "history/SorveglianzaFinestre.h"

#include "grid/Apertura.h"
#include "grid/Caricamento.h"
#include "grid/ParamForm.h"
#include "grid/ParamMultiForm.h"
#include "history/OsservatoreFile.h"
#include "state/FileMessages.h"
#include "state/StatoApplicazione.h"

#include <QDialog>
#include <QPushButton>

std::vector<std::string> modificheGriglie(ParamForm& form, const StatoApplicazione& stato) {
    std::vector<std::string> modifiche;
    const Griglia& grid = form.griglie().GrigliaParametri;
    // Row 0 is skipped; each later row whose first cell is bold counts as edited, and the text of
    // that cell is what gets reported.
    for (int r = 1; r < grid.rowCount(); ++r)
        if (grid.isBold(r, 0)) modifiche.push_back(grid.text(r, 0));
    // ParametroTabella is used as a catalog index only from 1 to Catalogo.size()-1. A negative
    // value becomes a huge size_t and fails the same check, so 0, negative or too large adds
    // nothing even when the table holds edits.
    const auto tabella = static_cast<size_t>(stato.ParametroTabella);
    if (form.tabella().isVisible() && form.tabella().modificata() && tabella >= 1 &&
        tabella < stato.Catalogo.size())
        modifiche.push_back(stato.Catalogo[tabella].Nome + " (righe della tabella)");
    return modifiche;
}

void ricaricaGriglie(ParamForm& form, StatoApplicazione& stato, Dialoghi& dialoghi) {
    Griglie& griglie = form.griglie();
    const auto tipo = form.opzione();
    const auto letto = griglie.fileLetto(false);
    // Without a chosen file kind or a file already read there is nothing to reload. A failed read
    // also returns before any grid is touched, so the values and edits shown are kept.
    if (!tipo || !letto) return;
    const std::string separatore = fileKind(*tipo).separator;
    const auto file = leggiPerFinestra(letto->path, stato.PercorsoBase, dialoghi, separatore);
    if (!file) return;
    // The table grid's parameter is an index into the catalog, which loading re-creates as it
    // was: the same kind gives the same order.
    preparaGriglia(*tipo, stato, griglie);
    // The grids take the new path and fingerprint, and the watch's callbacks read these back, so
    // the file just read becomes the new reference.
    griglie.letto(false, file->path(), *file->fingerprint());
    caricaRighe(stato, griglie, file->lines(), fileKind(*tipo).entries, separatore);
    // Nothing is left to save; the button is the form's "Salva modifiche".
    form.ricaricata();
    if (form.tabella().isVisible()) form.tabella().ricarica();
}

// The callbacks capture form, stato and dialoghi by reference, so all three must outlive the
// watch. Each call asks the grids afresh, so a later save or reload is seen without building a new
// watch.
OsservatoreFile* osservaGriglie(ParamForm& form, StatoApplicazione& stato, Dialoghi& dialoghi) {
    OsservatoreFile::Finestra azioni;
    azioni.file = [&form]() -> std::optional<std::string> {
        const auto& letto = form.griglie().fileLetto(false);
        return letto ? std::optional(letto->path) : std::nullopt;
    };
    azioni.impronta = [&form]() -> std::optional<files::Fingerprint> {
        const auto& letto = form.griglie().fileLetto(false);
        return letto ? std::optional(letto->fingerprint) : std::nullopt;
    };
    azioni.modifiche = [&form, &stato] { return modificheGriglie(form, stato); };
    azioni.ricarica = [&form, &stato, &dialoghi] { ricaricaGriglie(form, stato, dialoghi); };
    return new OsservatoreFile(form, dialoghi, std::move(azioni));
}

EditoreOsservato::EditoreOsservato(DialoghiFinestre& base, std::string file,
                                   const ParametroCorrente& parametro)
    : base_(base), file_(std::move(file)), parametro_(parametro) {}

// This and the three methods after it pass straight through to base_.
Answer EditoreOsservato::message(const std::string& text, const std::string& title,
                                 Buttons buttons) {
    return base_.message(text, title, buttons);
}

std::string EditoreOsservato::openFile(const std::string& folder, const FileFilter& filter,
                                       const std::string& title, const std::string& name) {
    return base_.openFile(folder, filter, title, name);
}

std::string EditoreOsservato::chooseFolder(const std::string& title, bool onlyFolders) {
    return base_.chooseFolder(title, onlyFolders);
}

std::optional<uint32_t> EditoreOsservato::chooseColour(uint32_t initial) {
    return base_.chooseColour(initial);
}

int EditoreOsservato::showModal(QDialog& form) {
    // Only the first form shown modally through this seam gets a watch; every later showModal goes
    // straight to base_.
    if (!osservato_) {
        osservato_ = true;
        // The editor never saves while it is open: the file as it is now is the reference.
        const auto letto = files::fingerprint(file_);
        OsservatoreFile::Finestra azioni;
        azioni.file = [this] { return std::optional(file_); };
        azioni.impronta = [letto]() -> std::optional<files::Fingerprint> {
            return letto ? std::optional(*letto) : std::nullopt;
        };
        // The editor's own edits are not inspected, so modifiche always names one item: the
        // parameter as the open window shows it.
        azioni.modifiche = [this] {
            return std::vector<std::string>{"il parametro " + parametro_.Nome +
                                            " come \xe8 nella finestra aperta"};
        };
        // form is captured by reference; done(Rejected) ends its modal loop, so base_.showModal
        // returns Rejected and the caller checks ricaricato().
        azioni.ricarica = [this, &form] {
            ricaricato_ = true;
            // The user has chosen to drop the values shown: closing asks nothing more.
            form.done(QDialog::Rejected);
        };
        new OsservatoreFile(form, base_, std::move(azioni));
    }
    return base_.showModal(form);
}
