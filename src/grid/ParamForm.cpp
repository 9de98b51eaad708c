#include "grid/ParamForm.h"

#include "common/Dialoghi.h"
#include "common/Text.h"
#include "grid/ParamMultiForm.h"
#include "grid/Salvataggio.h"
#include "grid/Settaggi.h"
#include "history/StoricoForm.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/GrigliaModel.h"
#include "ui/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

QFont boldFont(const QFont& base, int points = 0) {
    QFont font = base;
    font.setBold(true);
    if (points > 0) font.setPointSize(points);
    return font;
}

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
    setFixedSize(twips(10665), twips(6360));

    Parametri = new QTableView(this);
    Parametri->setObjectName("Parametri");
    Parametri->setGeometry(twips(45), twips(45), twips(10575), twips(4935));
    model_ = new GrigliaModel(griglie_.GrigliaParametri, this);
    model_->setBaseFont(Parametri->font());
    Parametri->setModel(model_);
    Parametri->verticalHeader()->hide();
    Parametri->horizontalHeader()->setDefaultSectionSize(twips(960));
    Parametri->horizontalHeader()->setSectionsClickable(false);
    Parametri->horizontalHeader()->setHighlightSections(false);
    Parametri->verticalHeader()->setDefaultSectionSize(twips(255));
    Parametri->setSelectionMode(QAbstractItemView::SingleSelection);
    Parametri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Parametri->setTabKeyNavigation(false);
    Parametri->installEventFilter(this);
    connect(Parametri, &QTableView::doubleClicked, this, &ParamForm::Parametri_DblClick);
    connect(Parametri->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    griglie_.GrigliaParametri.setCurrent(GrigliaModel::gridRow(current),
                                                         current.column());
            });

    File = new QGroupBox("Frame1", this);
    File->setObjectName("File");
    File->setGeometry(twips(45), twips(5040), twips(4200), twips(1260));
    auto* options = new QButtonGroup(this);
    const char* captions[] = {"MAC", "TXT", "INI"};
    QRadioButton** buttons[] = {&Option1, &Option2, &Option3};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], File);
        option->setObjectName(QString("Option%1").arg(i + 1));
        option->setGeometry(twips(120 + i * 1080), twips(240), twips(1000), twips(330));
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
    Command1->setGeometry(twips(8880), twips(5070), twips(1695), twips(570));
    ESC = new QPushButton("ESC", this);
    ESC->setObjectName("ESC");
    ESC->setGeometry(twips(8880), twips(5700), twips(1695), twips(570));
    for (QPushButton* b : {Command1, ESC}) b->setFont(boldFont(font(), 12));
    for (QPushButton* b : {Command3, Command1, ESC}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &ParamForm::Command1_Click);
    connect(ESC, &QPushButton::clicked, this, &ParamForm::ESC_Click);

    // The copies of the file shown, to compare with it and take values back from.
    Storico = new QPushButton("Storico", this);
    Storico->setObjectName("Storico");
    Storico->setGeometry(twips(4365), twips(5070), twips(1695), twips(570));
    Storico->setAutoDefault(false);
    connect(Storico, &QPushButton::clicked, this, &ParamForm::Storico_Click);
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
    return nullptr;
}

std::optional<FileParametri> ParamForm::opzione() const {
    for (FileParametri tipo :
         {FileParametri::Macchina, FileParametri::PostProcessor, FileParametri::Personalizzazioni})
        if (optionButton(tipo)->isChecked()) return tipo;
    return std::nullopt;
}

VociRipristino ParamForm::esegui(FileParametri tipo, const std::string& macchina) {
    macchina_ = macchina;
    const Apertura esito = apri(tipo, stato_, griglie_, macchina, dialoghi_);
    if (!esito.caricato) {
        griglie_.PulisciGriglia();
        return esito.ripristino;
    }
    QRadioButton* option = optionButton(tipo);
    option->setChecked(true);
    option->setEnabled(true);
    // Each opening starts with nothing to save.
    Command3->setEnabled(false);
    applyColumnWidths();
    setWindowTitle(titoloGriglia(stato_.MacchinaCorrente, esito.file));
    showCurrentCell(false);
    Parametri->scrollToTop();
    Parametri->setFocus();
    dialoghi_.showModal(*this);
    option->setEnabled(false);
    return esito.ripristino;
}

void ParamForm::applyColumnWidths() {
    const Griglia& grid = griglie_.GrigliaParametri;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.columnWidth(c) > 0) Parametri->setColumnWidth(c, twips(grid.columnWidth(c)));
}

// The view follows the grid's current cell; it scrolls only when asked to.
void ParamForm::showCurrentCell(bool scrollToTop) {
    const Griglia& grid = griglie_.GrigliaParametri;
    const QModelIndex index = model_->cellIndex(grid.currentRow(), grid.currentColumn());
    if (!index.isValid()) return;
    Parametri->setAutoScroll(false);
    Parametri->setCurrentIndex(index);
    Parametri->setAutoScroll(true);
    if (scrollToTop) Parametri->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void ParamForm::Command1_Click() {
    if (!mayClose()) return;
    accept();
    griglie_.PulisciGriglia();
}

void ParamForm::reject() {
    Command1_Click();
}

void ParamForm::ESC_Click() {
    if (!mayClose()) return;
    done(QDialog::Rejected);
    if (terminaProgramma_) terminaProgramma_();
}

void ParamForm::Command3_Click() {
    if (!save()) return;
    griglie_.PulisciGriglia();
    accept();
}

bool ParamForm::save() {
    if (const auto tipo = opzione()) {
        const std::string file = fileDi(*tipo, stato_, macchina_);
        // On failure the message has been shown and the edits stay, so that nothing is lost.
        if (!SalvaFile(stato_, griglie_, file, fileKind(*tipo).separator, false, dialoghi_))
            return false;
    }
    Command3->setEnabled(false);
    return true;
}

// Rows edited and not yet saved are never dropped without a question.
bool ParamForm::mayClose() {
    const auto tipo = opzione();
    if (!Command3->isEnabled() || !tipo) return true;
    switch (askToSaveChanges(dialoghi_, fileDi(*tipo, stato_, macchina_))) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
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
        if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127) {
            Parametri_KeyPress(toCp1252(text.left(1))[0]);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ParamForm::Parametri_KeyPress(char c) {
    const bool found = searchByFirstLetter(griglie_.GrigliaParametri, upperChar(c));
    showCurrentCell(found);
}

void ParamForm::Parametri_DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int riga = GrigliaModel::gridRow(index);
    griglie_.GrigliaParametri.setCurrent(riga, index.column());
    if (riga < 1 || static_cast<size_t>(riga) >= stato_.Catalogo.size()) return;
    const DefParametro& voce = stato_.Catalogo[static_cast<size_t>(riga)];
    if (voce.Tipo <= 0) {
        if (Settaggi::modifica(stato_, dialoghi_, griglie_, false, riga, riga, this))
            Command3->setEnabled(true);
    } else if (voce.Tipo <= 4) {
        apriTabella(riga);
    }
}

void ParamForm::apriTabella(int riga) {
    std::string file;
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
    const FileParametri tipo = *opzione();
    stato_.ParametroTabella = static_cast<int16_t>(riga);
    multi_->apri(file, static_cast<int16_t>(riga),
                 FileDaSalvare{fileDi(tipo, stato_, macchina_), fileKind(tipo).separator});
    griglie_.GrigliaParametri.setCurrent(riga, griglie_.GrigliaParametri.currentColumn());
}
