/*
 * Runs a modal dialog showing the parameter grid of one of three files, opened through esegui.
 * buildLayout places every widget in twips, shifted down by barTwips for the filter bar. It wires
 * a GrigliaModel and a StrumentiGriglia that provide filtering, the undo stack, search and column
 * widths. Double click or an editor key edits a simple parameter through Settaggi and records the
 * row change, or opens a table parameter in ParamMultiForm. Command3 is enabled while
 * StrumentiGriglia reports edits. Closing with edits asks whether to save, and save writes through
 * SalvaFile and clears the undo stack.
 */
#include "grid/ParamForm.h"

#include "common/Dialoghi.h"
#include "common/Ini.h"
#include "common/Text.h"
#include "grid/ParamMultiForm.h"
#include "grid/Salvataggio.h"
#include "grid/Settaggi.h"
#include "grid/StrumentiGriglia.h"
#include "history/StoricoForm.h"
#include "machine/Descrizioni.h"
#include "state/StatoApplicazione.h"
#include "ui/Ancore.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/FiltroGriglia.h"
#include "ui/GrigliaModel.h"
#include "ui/MemoriaFinestre.h"
#include "ui/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>

namespace {

// A size is applied only when points is positive; 0 keeps the base size.
QFont boldFont(const QFont& base, int points = 0) {
    QFont font = base;
    font.setBold(true);
    if (points > 0) font.setPointSize(points);
    return font;
}

// The filter bar stands above the grid; every control of the design is that much lower.
constexpr int barTwips = 420;

} // namespace

ParamForm::ParamForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                     std::function<void()> terminaProgramma, QWidget* parent)
    : QDialog(parent), stato_(stato), dialoghi_(dialoghi),
      terminaProgramma_(std::move(terminaProgramma)), griglie_(stato) {
    setObjectName("ParamForm");
    buildLayout();
    multi_ = new ParamMultiForm(stato_, dialoghi_, griglie_, this);
}

ParamForm::~ParamForm() = default;

void ParamForm::buildLayout() {
    // The design size is in twips, with the filter bar's height added to the height.
    const QSize design(twips(10665), twips(6360 + barTwips));
    setMinimumSize(design);
    resize(design);
    // Resized by its frame: a size grip would sit over the button in the corner.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    Parametri = new QTableView(this);
    Parametri->setObjectName("Parametri");
    Parametri->setGeometry(twips(45), twips(45 + barTwips), twips(10575), twips(4935));
    model_ = new GrigliaModel(griglie_.GrigliaParametri, GrigliaModel::Tipo::Parametri, this);
    model_->setBaseFont(Parametri->font());
    strumenti_ = new StrumentiGriglia(*this, *Parametri, *model_, true);
    strumenti_->barra()->setGeometry(twips(45), twips(45), twips(10575), twips(barTwips - 60));
    // The save button is enabled exactly while StrumentiGriglia reports unsaved edits.
    connect(strumenti_, &StrumentiGriglia::modificheCambiate, this,
            [this](bool ciSono) { Command3->setEnabled(ciSono); });
    Parametri->verticalHeader()->hide();
    Parametri->horizontalHeader()->setDefaultSectionSize(twips(960));
    Parametri->horizontalHeader()->setHighlightSections(false);
    Parametri->verticalHeader()->setDefaultSectionSize(twips(255));
    Parametri->setSelectionMode(QAbstractItemView::SingleSelection);
    // No in-place editing: cells are changed only through Parametri_DblClick.
    Parametri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Parametri->setTabKeyNavigation(false);
    Parametri->setWordWrap(false);
    // Lets eventFilter take the grid's key presses before the view does.
    Parametri->installEventFilter(this);
    connect(Parametri, &QTableView::doubleClicked, this, &ParamForm::Parametri_DblClick);
    // Maps the view index through the filter to a grid row and column, clamping the column to at
    // least 0, so the grid's current cell follows the view.
    connect(Parametri->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    griglie_.GrigliaParametri.setCurrent(
                        strumenti_->filtro().gridRow(current),
                        std::max(strumenti_->filtro().gridColumn(current), 0));
            });

    File = new QGroupBox("Frame1", this);
    File->setObjectName("File");
    File->setGeometry(twips(45), twips(5040 + barTwips), twips(4200), twips(1260));
    auto* options = new QButtonGroup(this);
    const char* captions[] = {"MAC", "TXT", "INI"};
    QRadioButton** buttons[] = {&Option1, &Option2, &Option3};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], File);
        option->setObjectName(QString("Option%1").arg(i + 1));
        option->setGeometry(twips(120 + i * 1080), twips(240), twips(1000), twips(330));
        // All options start disabled; esegui enables only the opened file's button while the
        // dialog is shown.
        option->setEnabled(false);
        options->addButton(option);
        *buttons[i] = option;
    }
    Command3 = new QPushButton("Salva modifiche", File);
    Command3->setObjectName("Command3");
    Command3->setFont(boldFont(font()));
    Command3->setGeometry(twips(120), twips(660), twips(2400), twips(480));
    Command3->setEnabled(false);
    connect(Command3, &QPushButton::clicked, this, &ParamForm::Command3_Click);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(twips(8880), twips(5070 + barTwips), twips(1695), twips(570));
    ESC = new QPushButton("ESC", this);
    ESC->setObjectName("ESC");
    ESC->setGeometry(twips(8880), twips(5700 + barTwips), twips(1695), twips(570));
    for (QPushButton* b : {Command1, ESC}) b->setFont(boldFont(font(), 12));
    // With autoDefault off, a QDialog never promotes these buttons to default, so Enter does not
    // press them.
    for (QPushButton* b : {Command3, Command1, ESC}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &ParamForm::Command1_Click);
    connect(ESC, &QPushButton::clicked, this, &ParamForm::ESC_Click);

    // The copies of the file shown, to compare with it and take values back from.
    Storico = new QPushButton("Storico", this);
    Storico->setObjectName("Storico");
    Storico->setGeometry(twips(4365), twips(5070 + barTwips), twips(1695), twips(570));
    Storico->setAutoDefault(false);
    connect(Storico, &QPushButton::clicked, this, &ParamForm::Storico_Click);

    // The grid takes the room the window gains.
    ancore_ = std::make_unique<Ancore>(design);
    ancore_->aggiungi(strumenti_->barra(), Ancore::Largo);
    ancore_->aggiungi(Parametri, Ancore::Largo | Ancore::Alto);
    for (QWidget* w : std::initializer_list<QWidget*>{File, Storico})
        ancore_->aggiungi(w, Ancore::Basso);
    for (QWidget* w : {Command1, ESC}) ancore_->aggiungi(w, Ancore::Basso | Ancore::Destra);
    ricordaDimensioni(*this, QStringLiteral("ParamForm"));
}

void ParamForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Skipped until buildLayout has created ancore_.
    if (ancore_) ancore_->adatta(size());
}

// The descriptions of the catalog in use, the settings file read once for all of them.
void ParamForm::loadDescriptions() {
    const IniLetto impostazioni = IniLetto::read(stato_.FileImpostazioni);
    // One description per grid row. Row 0 and rows past the catalog keep an empty description.
    std::vector<std::string> descrizioni(static_cast<size_t>(griglie_.GrigliaParametri.rowCount()));
    for (size_t r = 1; r < descrizioni.size() && r < stato_.Catalogo.size(); ++r)
        descrizioni[r] = descrizioneVoce(stato_.Catalogo[r], stato_.Lingua, impostazioni);
    model_->setDescrizioni(std::move(descrizioni));
}

void ParamForm::ricaricata() {
    loadDescriptions();
    strumenti_->aperta();
    // A reload starts again with nothing to save.
    Command3->setEnabled(false);
}

QRadioButton* ParamForm::optionButton(FileParametri tipo) const {
    switch (tipo) {
    case FileParametri::Macchina:
        return Option1;
    case FileParametri::PostProcessor:
        return Option2;
    case FileParametri::Personalizzazioni:
        return Option3;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

std::optional<FileParametri> ParamForm::opzione() const {
    // The radio buttons share one QButtonGroup, so at most one is checked. None is checked before
    // any file has been opened.
    for (FileParametri tipo :
         {FileParametri::Macchina, FileParametri::PostProcessor, FileParametri::Personalizzazioni})
        if (optionButton(tipo)->isChecked()) return tipo;
    return std::nullopt;
}

VociRipristino ParamForm::esegui(FileParametri tipo, const std::string& macchina) {
    macchina_ = macchina;
    const Apertura esito = apri(tipo, stato_, griglie_, macchina, dialoghi_);
    // When the load failed, the grid is cleared and the dialog is not shown.
    if (!esito.caricato) {
        griglie_.PulisciGriglia();
        return esito.ripristino;
    }
    QRadioButton* option = optionButton(tipo);
    // The button stays checked after closing, so opzione() keeps naming the last file opened, but
    // it is enabled only while the dialog is up.
    option->setChecked(true);
    option->setEnabled(true);
    // Each opening starts with nothing to save.
    loadDescriptions();
    strumenti_->aperta();
    Command3->setEnabled(false);
    applyColumnWidths();
    setWindowTitle(titoloGriglia(stato_.MacchinaCorrente, esito.file));
    // Moves the view to the grid's current cell without scrolling it to the top.
    showCurrentCell(false);
    Parametri->scrollToTop();
    Parametri->setFocus();
    dialoghi_.showModal(*this);
    option->setEnabled(false);
    return esito.ripristino;
}

void ParamForm::applyColumnWidths() {
    const Griglia& grid = griglie_.GrigliaParametri;
    strumenti_->larghezze([&grid](int c) { return grid.columnWidth(c); });
}

// The view follows the grid's current cell; it scrolls only when asked to.
void ParamForm::showCurrentCell(bool scrollToTop) {
    const Griglia& grid = griglie_.GrigliaParametri;
    strumenti_->mostra(grid.currentRow(), grid.currentColumn(), scrollToTop);
}

void ParamForm::Command1_Click() {
    // mayClose may save first, or keep the window open when the user cancels.
    if (!mayClose()) return;
    accept();
    // The grid is emptied only after the dialog has been accepted.
    griglie_.PulisciGriglia();
}

void ParamForm::reject() {
    // Closing the window goes the OK way, so it never ends the program.
    Command1_Click();
}

void ParamForm::ESC_Click() {
    if (!mayClose()) return;
    done(QDialog::Rejected);
    // Only the ESC button ends the program, through the callback given to the constructor, after
    // the dialog is done.
    if (terminaProgramma_) terminaProgramma_();
}

void ParamForm::Command3_Click() {
    // When saving fails the dialog stays open with its edits.
    if (!save()) return;
    griglie_.PulisciGriglia();
    accept();
}

bool ParamForm::save() {
    // With no file option checked, nothing is written, yet the undo stack is still cleared and
    // true is returned.
    if (const auto tipo = opzione()) {
        const std::string file = fileDi(*tipo, stato_, macchina_);
        // On failure the message has been shown and the edits stay, so that nothing is lost.
        if (!SalvaFile(stato_, griglie_, file, fileKind(*tipo).separator, false, dialoghi_))
            return false;
    }
    // Saved: nothing is left to undo.
    strumenti_->annulla().clear();
    Command3->setEnabled(false);
    return true;
}

// Rows edited and not yet saved are never dropped without a question.
bool ParamForm::mayClose() {
    const auto tipo = opzione();
    // No question is asked when there is nothing to save or no file is chosen.
    if (!Command3->isEnabled() || !tipo) return true;
    switch (askToSaveChanges(dialoghi_, fileDi(*tipo, stato_, macchina_))) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    // Any other answer keeps the window open.
    default:
        return false;
    }
}

void ParamForm::Storico_Click() {
    storicoDaGriglia(*this, stato_, dialoghi_, macchina_);
}

void ParamForm::keyPressEvent(QKeyEvent* event) {
    // No button of this form answers the Esc key.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

bool ParamForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Parametri && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (opensEditor(*key)) {
            Parametri_DblClick(Parametri->currentIndex());
            return true;
        }
        const QString text = key->text();
        // Only printable characters pass, not control codes or DEL. The first one is converted to
        // a single Windows-1252 byte for the search.
        if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127) {
            Parametri_KeyPress(toCp1252(text.left(1))[0]);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Over the rows shown.
void ParamForm::Parametri_KeyPress(char c) {
    // The search runs over the rows the filter shows, with the letter upper-cased.
    strumenti_->cercaIniziale(upperChar(c));
}

void ParamForm::Parametri_DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int riga = strumenti_->filtro().gridRow(index);
    // The current cell moves even when the row is the header or lies past the catalog.
    griglie_.GrigliaParametri.setCurrent(riga, std::max(strumenti_->filtro().gridColumn(index), 0));
    if (riga < 1 || static_cast<size_t>(riga) >= stato_.Catalogo.size()) return;
    const DefParametro& voce = stato_.Catalogo[static_cast<size_t>(riga)];
    // Tipo 0 or below is a single value edited in place. Tipo 1 to 4 opens the table editor, and
    // higher values do nothing.
    if (voce.Tipo <= 0) {
        // The snapshot is taken before editing so the undo command can restore the row. It is
        // pushed only when modifica reports a change.
        RigaGriglia prima = RigaGriglia::di(griglie_.GrigliaParametri, riga);
        if (Settaggi::modifica(stato_, dialoghi_, griglie_, false, riga, riga, this))
            strumenti_->scritta(riga, std::move(prima),
                                QStringLiteral("Modifica ") + fromCp1252(voce.Nome));
    } else if (voce.Tipo <= 4) {
        apriTabella(riga);
    }
}

void ParamForm::apriTabella(int riga) {
    std::string file;
    // With no file option checked, value_or picks Personalizzazioni, which returns without opening
    // anything.
    switch (opzione().value_or(FileParametri::Personalizzazioni)) {
    case FileParametri::Macchina:
        file = machineFile(upper(macchina_));
        break;
    case FileParametri::PostProcessor:
        file = upper(stato_.NomeTxt);
        break;
    // No parameter of the personalisation file is a table.
    case FileParametri::Personalizzazioni:
        return;
    }
    // opzione() holds a value here, because the empty case took the Personalizzazioni branch and
    // returned.
    const FileParametri tipo = *opzione();
    // Set before opening, since rigaDiBlocco reads ParametroTabella to decide which table rows are
    // block rows.
    stato_.ParametroTabella = static_cast<int16_t>(riga);
    multi_->apri(file, static_cast<int16_t>(riga),
                 FileDaSalvare{fileDi(tipo, stato_, macchina_), fileKind(tipo).separator});
    // After the table editor, the current row goes back to this parameter and keeps its column.
    griglie_.GrigliaParametri.setCurrent(riga, griglie_.GrigliaParametri.currentColumn());
}
