#include "grid/ParamMultiForm.h"

#include "common/Dialoghi.h"
#include "common/Percorsi.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "grid/Salvataggio.h"
#include "grid/Settaggi.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/GrigliaModel.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

constexpr int valueColumnTwips = 1000;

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
    setFixedSize(twips(13185), twips(6360));

    ParametriMulti = new QTableView(this);
    ParametriMulti->setObjectName("ParametriMulti");
    ParametriMulti->setGeometry(twips(45), twips(45), twips(13095), twips(4935));
    model_ = new GrigliaModel(griglie_.GrigliaTabella, this);
    model_->setBaseFont(ParametriMulti->font());
    ParametriMulti->setModel(model_);
    ParametriMulti->verticalHeader()->hide();
    ParametriMulti->verticalHeader()->setDefaultSectionSize(twips(255));
    ParametriMulti->horizontalHeader()->setDefaultSectionSize(twips(valueColumnTwips));
    ParametriMulti->horizontalHeader()->setSectionsClickable(false);
    ParametriMulti->horizontalHeader()->setHighlightSections(false);
    ParametriMulti->setSelectionMode(QAbstractItemView::SingleSelection);
    ParametriMulti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ParametriMulti->installEventFilter(this);
    connect(ParametriMulti, &QTableView::doubleClicked, this,
            &ParamMultiForm::ParametriMulti_DblClick);
    connect(ParametriMulti->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    griglie_.GrigliaTabella.setCurrent(GrigliaModel::gridRow(current),
                                                       current.column());
            });

    Frame1 = new QGroupBox("Gestione File", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(twips(45), twips(5040), twips(4200), twips(1260));
    const char* captions[] = {"MAC", "TXT", "INI"};
    QRadioButton** options[] = {&Option1, &Option2, &Option3};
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
    Frame2->setGeometry(twips(4365), twips(5040), twips(3240), twips(1260));
    Ins_riga = makeButton("INSERISCI", "Ins_riga", Frame2, QRect(120, 300, 1440, 600));
    Canc_Riga = makeButton("CANCELLA", "Canc_Riga", Frame2, QRect(1680, 300, 1440, 600));

    OK = makeButton("OK", "OK", this, QRect(11445, 5070, 1695, 570));
    ESC = makeButton("ESC", "ESC", this, QRect(11445, 5700, 1695, 570));

    connect(Command3, &QPushButton::clicked, this, &ParamMultiForm::Command3_Click);
    connect(Ins_riga, &QPushButton::clicked, this, &ParamMultiForm::Ins_riga_Click);
    connect(Canc_Riga, &QPushButton::clicked, this, &ParamMultiForm::Canc_Riga_Click);
    connect(OK, &QPushButton::clicked, this, &ParamMultiForm::OK_Click);
    connect(ESC, &QPushButton::clicked, this, &ParamMultiForm::ESC_Click);
}

bool ParamMultiForm::apri(const std::string& file, int16_t indice,
                          std::optional<FileDaSalvare> salvataggio) {
    if (!ApriTabella(stato_, griglie_, file, indice, dialoghi_)) return false;
    file_ = file;
    indice_ = indice;
    salvataggio_ = std::move(salvataggio);
    const Griglia& grid = griglie_.GrigliaTabella;
    for (int c = 0; c < grid.columnCount(); ++c)
        ParametriMulti->setColumnWidth(
            c, twips(grid.columnWidth(c) > 0 ? grid.columnWidth(c) : valueColumnTwips));
    setWindowTitle(titoloGriglia(stato_.MacchinaCorrente, file));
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

bool ParamMultiForm::ricarica() {
    if (!ApriTabella(stato_, griglie_, file_, indice_, dialoghi_)) return false;
    Command3->setEnabled(false);
    showCurrentCell();
    return true;
}

void ParamMultiForm::showCurrentCell() {
    const Griglia& grid = griglie_.GrigliaTabella;
    const QModelIndex index = model_->cellIndex(grid.currentRow(), grid.currentColumn());
    if (index.isValid()) ParametriMulti->setCurrentIndex(index);
}

// Rows moved or removed are saved as the grid shows them.
void ParamMultiForm::grantSave() {
    Command3->setEnabled(true);
}

void ParamMultiForm::ParametriMulti_DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int riga = GrigliaModel::gridRow(index);
    griglie_.GrigliaTabella.setCurrent(riga, index.column());
    if (Settaggi::modifica(stato_, dialoghi_, griglie_, true, riga, stato_.ParametroTabella, this))
        grantSave();
}

void ParamMultiForm::Ins_riga_Click() {
    Griglia& grid = griglie_.GrigliaTabella;
    const int riga = grid.currentRow();
    if (riga < 1 || riga >= grid.rowCount()) return;
    // A block's begin and end lines are never copied: an empty row goes inside the block.
    switch (griglie_.rigaDiBlocco(riga)) {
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
        grid.setCurrent(riga + 1, grid.columnCount() - 1);
        break;
    }
    showCurrentCell();
    grantSave();
}

void ParamMultiForm::Canc_Riga_Click() {
    Griglia& grid = griglie_.GrigliaTabella;
    const int riga = grid.currentRow();
    // The last remaining row stays: the grid always shows the parameter.
    if (riga < 1 || riga >= grid.rowCount() || grid.rowCount() <= 2) return;
    if (const auto ruolo = griglie_.rigaDiBlocco(riga); ruolo != Griglie::RigaBlocco::Interna) {
        const std::string& blocco =
            stato_.Catalogo[static_cast<size_t>(stato_.ParametroTabella)].Nome;
        dialoghi_.inform(std::string("Non si pu\xf2 cancellare la riga ") +
                         (ruolo == Griglie::RigaBlocco::Inizio ? "di inizio" : "di chiusura") +
                         " del blocco " + blocco + ".");
        return;
    }
    grid.removeRow(riga);
    grid.setCurrent(std::min(riga, grid.rowCount() - 1), grid.currentColumn());
    showCurrentCell();
    grantSave();
}

void ParamMultiForm::Command3_Click() {
    if (!save()) return;
    done(QDialog::Accepted);
    griglie_.GrigliaTabella.clear();
}

bool ParamMultiForm::save() {
    if (salvataggio_ &&
        !SalvaFile(stato_, griglie_, salvataggio_->file, salvataggio_->separatore, true, dialoghi_))
        return false; // the message has been shown; the edits stay in the grid
    Command3->setEnabled(false);
    return true;
}

// Each opening reads the table again from the file: edits not saved would be lost silently.
bool ParamMultiForm::mayClose() {
    if (!Command3->isEnabled() || !salvataggio_) return true;
    switch (askToSaveChanges(dialoghi_, salvataggio_->file)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void ParamMultiForm::OK_Click() {
    if (!mayClose()) return;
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
        ParametriMulti_DblClick(ParametriMulti->currentIndex());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ParamMultiForm::reject() {
    ESC_Click();
}
