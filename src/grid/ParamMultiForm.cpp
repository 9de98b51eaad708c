/*
 * Shows GrigliaTabella in a QTableView through a GrigliaModel and a StrumentiGriglia, which adds
 * the filter bar, the undo stack and the edit signal; every control is placed in twips. apri loads
 * the table with ApriTabella and keeps file, index and save target for ricarica and save, then
 * shows the form modally. Command3's enabled state is the only edit flag: modificheCambiate sets
 * it, save and loading clear it, and modificata and mayClose read it. View indexes always pass
 * through the filter's gridRow/gridColumn before they touch the grid, because a filtered view can
 * hide rows.
 */
#include "grid/ParamMultiForm.h"

#include "common/Dialoghi.h"
#include "common/Percorsi.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "grid/Salvataggio.h"
#include "grid/Settaggi.h"
#include "grid/StrumentiGriglia.h"
#include "state/StatoApplicazione.h"
#include "ui/Ancore.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/FiltroGriglia.h"
#include "ui/GrigliaModel.h"
#include "ui/MemoriaFinestre.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUndoStack>

namespace {

// Default column width, also used by apri for any column whose stored width is zero or less.
constexpr int valueColumnTwips = 1000;
// The filter bar stands above the grid; every control of the design is that much lower.
constexpr int barTwips = 420;

// Buttons are not auto-default, so Enter does not press whichever button last had focus.
QPushButton* makeButton(const char* caption, const char* name, QWidget* parent, QRect twipsRect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(twips(twipsRect.x()), twips(twipsRect.y()), twips(twipsRect.width()),
                        twips(twipsRect.height()));
    return button;
}

} // namespace

QString titoloGriglia(const std::string& macchina, const std::string& file) {
    return fromCp1252(macchina) + QStringLiteral(" \u2014 ") + fromCp1252(displayPath(file));
}

// Only a bare key counts: Shift+Enter or Ctrl+F2 do not open the editor.
bool opensEditor(const QKeyEvent& key) {
    return key.modifiers() == Qt::NoModifier &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F2);
}

ParamMultiForm::ParamMultiForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                               Griglie& griglie, QWidget* parent)
    : QDialog(parent), stato_(stato), dialoghi_(dialoghi), griglie_(griglie) {
    setObjectName("ParamMultiForm");
    buildLayout();
}

ParamMultiForm::~ParamMultiForm() = default;

void ParamMultiForm::buildLayout() {
    // The design height includes the filter bar, so the grid keeps its designed height under it.
    const QSize design(twips(13185), twips(6360 + barTwips));
    setMinimumSize(design);
    resize(design);
    // Resized by its frame: a size grip would sit over the button in the corner.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    ParametriMulti = new QTableView(this);
    ParametriMulti->setObjectName("ParametriMulti");
    ParametriMulti->setGeometry(twips(45), twips(45 + barTwips), twips(13095), twips(4935));
    model_ = new GrigliaModel(griglie_.GrigliaTabella, GrigliaModel::Tipo::Tabella, this);
    model_->setBaseFont(ParametriMulti->font());
    strumenti_ = new StrumentiGriglia(*this, *ParametriMulti, *model_, false);
    strumenti_->barra()->setGeometry(twips(45), twips(45), twips(13095), twips(barTwips - 60));
    // Command3's enabled state records whether edits are pending; nothing else stores it.
    connect(strumenti_, &StrumentiGriglia::modificheCambiate, this,
            [this](bool ciSono) { Command3->setEnabled(ciSono); });
    ParametriMulti->verticalHeader()->hide();
    ParametriMulti->verticalHeader()->setDefaultSectionSize(twips(255));
    ParametriMulti->horizontalHeader()->setDefaultSectionSize(twips(valueColumnTwips));
    ParametriMulti->horizontalHeader()->setHighlightSections(false);
    ParametriMulti->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; every edit goes through Settaggi::modifica in
    // ParametriMulti_DblClick.
    ParametriMulti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ParametriMulti->setWordWrap(false);
    // Lets eventFilter catch Enter and F2 before the view moves the cursor with them.
    ParametriMulti->installEventFilter(this);
    connect(ParametriMulti, &QTableView::doubleClicked, this,
            &ParamMultiForm::ParametriMulti_DblClick);
    // The grid keeps the current cell in its own row and column numbers, so showCurrentCell can
    // restore it whatever the filter hides.
    connect(ParametriMulti->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    griglie_.GrigliaTabella.setCurrent(strumenti_->filtro().gridRow(current),
                                                       strumenti_->filtro().gridColumn(current));
            });

    Frame1 = new QGroupBox("Gestione File", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(twips(45), twips(5040 + barTwips), twips(4200), twips(1260));
    const char* captions[] = {"MAC", "TXT", "INI"};
    QRadioButton** options[] = {&Option1, &Option2, &Option3};
    // The three options only show a state: they are disabled and not auto-exclusive, so the user
    // can never pick one.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], Frame1);
        option->setObjectName(QString("Option%1").arg(i + 1));
        option->setGeometry(twips(120 + i * 1080), twips(240), twips(1000), twips(330));
        option->setEnabled(false);
        option->setAutoExclusive(false);
        *options[i] = option;
    }
    Command3 = makeButton("Salva modifiche", "Command3", Frame1, QRect(120, 660, 2400, 480));
    QFont bold = font();
    bold.setBold(true);
    Command3->setFont(bold);
    Command3->setEnabled(false);

    Frame2 = new QGroupBox("Gestione Righe", this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(twips(4365), twips(5040 + barTwips), twips(3240), twips(1260));
    Ins_riga = makeButton("INSERISCI", "Ins_riga", Frame2, QRect(120, 300, 1440, 600));
    Canc_Riga = makeButton("CANCELLA", "Canc_Riga", Frame2, QRect(1680, 300, 1440, 600));

    OK = makeButton("OK", "OK", this, QRect(11445, 5070 + barTwips, 1695, 570));
    ESC = makeButton("ESC", "ESC", this, QRect(11445, 5700 + barTwips, 1695, 570));

    connect(Command3, &QPushButton::clicked, this, &ParamMultiForm::Command3_Click);
    connect(Ins_riga, &QPushButton::clicked, this, &ParamMultiForm::Ins_riga_Click);
    connect(Canc_Riga, &QPushButton::clicked, this, &ParamMultiForm::Canc_Riga_Click);
    connect(OK, &QPushButton::clicked, this, &ParamMultiForm::OK_Click);
    connect(ESC, &QPushButton::clicked, this, &ParamMultiForm::ESC_Click);

    // The grid takes the room the window gains.
    ancore_ = std::make_unique<Ancore>(design);
    ancore_->aggiungi(strumenti_->barra(), Ancore::Largo);
    ancore_->aggiungi(ParametriMulti, Ancore::Largo | Ancore::Alto);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2})
        ancore_->aggiungi(w, Ancore::Basso);
    for (QWidget* w : {OK, ESC}) ancore_->aggiungi(w, Ancore::Basso | Ancore::Destra);
    ricordaDimensioni(*this, QStringLiteral("ParamMultiForm"));
}

void ParamMultiForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (ancore_) ancore_->adatta(size());
}

bool ParamMultiForm::apri(const std::string& file, int16_t indice,
                          std::optional<FileDaSalvare> salvataggio) {
    // On failure nothing is stored, and file_, indice_ and salvataggio_ keep the previous
    // opening's values.
    if (!ApriTabella(stato_, griglie_, file, indice, dialoghi_)) return false;
    file_ = file;
    indice_ = indice;
    salvataggio_ = std::move(salvataggio);
    strumenti_->aperta();
    const Griglia& grid = griglie_.GrigliaTabella;
    // A column stored with width 0 is shown 1000 twips wide.
    strumenti_->larghezze([&grid](int c) {
        return grid.columnWidth(c) > 0 ? grid.columnWidth(c) : valueColumnTwips;
    });
    setWindowTitle(titoloGriglia(stato_.MacchinaCorrente, file));
    // A fresh load has nothing to save, whatever the flag held before.
    Command3->setEnabled(false);
    showCurrentCell();
    ParametriMulti->scrollToTop();
    ParametriMulti->setFocus();
    dialoghi_.showModal(*this);
    return true;
}

bool ParamMultiForm::modificata() const {
    return Command3->isEnabled();
}

// Reads the same file and entry that the last successful apri read; the save target is unchanged.
bool ParamMultiForm::ricarica() {
    if (!ApriTabella(stato_, griglie_, file_, indice_, dialoghi_)) return false;
    strumenti_->aperta();
    Command3->setEnabled(false);
    showCurrentCell();
    return true;
}

void ParamMultiForm::showCurrentCell() {
    const Griglia& grid = griglie_.GrigliaTabella;
    strumenti_->mostra(grid.currentRow(), grid.currentColumn());
}

void ParamMultiForm::ParametriMulti_DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int riga = strumenti_->filtro().gridRow(index);
    griglie_.GrigliaTabella.setCurrent(riga, strumenti_->filtro().gridColumn(index));
    // The row is copied before the edit so that strumenti_ can record an undo step, which it does
    // only when modifica reports a change.
    RigaGriglia prima = RigaGriglia::di(griglie_.GrigliaTabella, riga);
    if (Settaggi::modifica(stato_, dialoghi_, griglie_, true, riga, stato_.ParametroTabella, this))
        strumenti_->scritta(riga, std::move(prima), QStringLiteral("Modifica riga"));
}

void ParamMultiForm::Ins_riga_Click() {
    Griglia& grid = griglie_.GrigliaTabella;
    const int riga = strumenti_->rigaCorrente();
    // Row 0 is never a target, and a current row outside the grid does nothing.
    if (riga < 1 || riga >= grid.rowCount()) return;
    // A block's begin and end lines are never copied: an empty row goes inside the block.
    switch (griglie_.rigaDiBlocco(riga)) {
    // Example: begin line at row 1 gives a new empty row 2, which becomes current; an end line at
    // row 5 gives an empty row 5 and moves the end line to 6.
    case Griglie::RigaBlocco::Inizio:
        grid.insertRow(riga + 1);
        grid.setCurrent(riga + 1, 0);
        break;
    case Griglie::RigaBlocco::Fine:
        grid.insertRow(riga);
        grid.setCurrent(riga, 0);
        break;
    case Griglie::RigaBlocco::Interna:
        grid.duplicateRow(riga);
        // The copy becomes current in its last column.
        grid.setCurrent(riga + 1, grid.columnCount() - 1);
        break;
    }
    // Rows moved or added are saved as the grid shows them.
    strumenti_->inserita(grid.currentRow());
    showCurrentCell();
}

void ParamMultiForm::Canc_Riga_Click() {
    Griglia& grid = griglie_.GrigliaTabella;
    const int riga = strumenti_->rigaCorrente();
    // The last remaining row stays: the grid always shows the parameter.
    if (riga < 1 || riga >= grid.rowCount() || grid.rowCount() <= 2) return;
    // Only rows inside a block can go; a table's rows count as Interna here.
    if (const auto ruolo = griglie_.rigaDiBlocco(riga); ruolo != Griglie::RigaBlocco::Interna) {
        const std::string& blocco =
            stato_.Catalogo[static_cast<size_t>(stato_.ParametroTabella)].Nome;
        dialoghi_.inform(std::string("Non si pu\xf2 cancellare la riga ") +
                         (ruolo == Griglie::RigaBlocco::Inizio ? "di inizio" : "di chiusura") +
                         " del blocco " + blocco + ".");
        return;
    }
    RigaGriglia contenuto = RigaGriglia::di(grid, riga);
    grid.removeRow(riga);
    // Example: removing row 4 of five rows leaves four, and the current row becomes min(4, 3) = 3.
    grid.setCurrent(std::min(riga, grid.rowCount() - 1), grid.currentColumn());
    // The removed contents go to strumenti_ so the removal can be undone.
    strumenti_->rimossa(riga, std::move(contenuto));
    showCurrentCell();
}

void ParamMultiForm::Command3_Click() {
    if (!save()) return;
    // The grid is cleared only after the dialog has finished, so the next opening reads the table
    // afresh.
    done(QDialog::Accepted);
    griglie_.GrigliaTabella.clear();
}

bool ParamMultiForm::save() {
    // Without a save target nothing is written, yet the undo history and edit flag are still
    // cleared below.
    if (salvataggio_ &&
        !SalvaFile(stato_, griglie_, salvataggio_->file, salvataggio_->separatore, true, dialoghi_))
        return false; // the message has been shown; the edits stay in the grid
    // Once the file matches the grid, undo steps would only bring back edits that are no longer
    // pending.
    strumenti_->annulla().clear();
    Command3->setEnabled(false);
    return true;
}

// Each opening reads the table again from the file: edits not saved would be lost silently.
bool ParamMultiForm::mayClose() {
    // With no edits, or nowhere to write them, the form closes without asking.
    if (!Command3->isEnabled() || !salvataggio_) return true;
    switch (askToSaveChanges(dialoghi_, salvataggio_->file)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    // Cancel, or any other answer, keeps the form open with its edits.
    default:
        return false;
    }
}

void ParamMultiForm::OK_Click() {
    if (!mayClose()) return;
    // Unlike ESC and Command3, OK leaves GrigliaTabella filled.
    accept();
}

void ParamMultiForm::ESC_Click() {
    if (!mayClose()) return;
    done(QDialog::Rejected);
    griglie_.GrigliaTabella.clear();
}

bool ParamMultiForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ParametriMulti && event->type() == QEvent::KeyPress &&
        opensEditor(*static_cast<QKeyEvent*>(event))) {
        // Uses the current index, so the key edits the same row a double-click on it would.
        ParametriMulti_DblClick(ParametriMulti->currentIndex());
        // The key is consumed, so the view does not also handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ParamMultiForm::reject() {
    // Closing from the frame therefore asks about unsaved edits and clears the grid exactly as ESC
    // does.
    ESC_Click();
}
