/*
 * Builds and drives the main window. The constructor lays out the logo, the machine list and the
 * attached-file labels at fixed twip sizes, then the menus. Every menu entry goes through
 * addEntry, so the list shows the last chosen machine before any command runs. Loading and "&Apri"
 * both go through avvia: it runs Avvio, refills the list and selects its first machine through
 * Sel_Macchina_Click. Commands carried out by other windows are read from comandi_, which is
 * filled after construction, and run reports a slot left empty. The event filter lets menu
 * shortcuts beat the list's text box, and closing the window releases the working copies.
 */
#include "app/BaseForm.h"

#include "app/Avvio.h"
#include "app/SelezioneMacchina.h"
#include "history/ConfrontoMacchineForm.h"
#include "history/StoricoForm.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"

#include "ui/Twips.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// The groups that "Tutti" restores; restoreEntry copies the vector into its entry's lambda.
const std::vector<FileParametri> tuttiIGruppi = {
    FileParametri::Macchina, FileParametri::PostProcessor, FileParametri::Personalizzazioni};

} // namespace

BaseForm::BaseForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi, QWidget* parent)
    : QMainWindow(parent), stato_(stato), dialoghi_(dialoghi) {
    setWindowTitle(QStringLiteral("Vantor"));
    buildControls();
    buildMenus();
    // The window takes its size from the fixed client plus the menu bar, and setFixedSize then
    // stops any resizing.
    adjustSize();
    setFixedSize(size());
    // Centred on its screen's available area; the move is skipped when the window has no screen.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void BaseForm::buildControls() {
    auto* client = new QWidget(this);
    // The window's content area, 7785 by 1980 twips; the positions below are worked out from these
    // two numbers.
    client->setFixedSize(twips(7785), twips(1980));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Sans Serif")});
    font.setPointSizeF(8.25);
    font.setBold(true);
    client->setFont(font);
    setCentralWidget(client);

    ImageLogoOrba = new QLabel(client);
    ImageLogoOrba->setObjectName(QStringLiteral("ImageLogoOrba"));
    ImageLogoOrba->setFrameShape(QFrame::Box);
    ImageLogoOrba->setScaledContents(true);
    ImageLogoOrba->setGeometry(4, 6, twips(5040), twips(1785));

    // The left edge of the list and the frame: client width minus the 2655-twip column minus 6
    // pixels, so the column ends 6 pixels from the right edge.
    const int right = twips(7785) - twips(2655) - 6;
    Sel_Macchina = new QComboBox(client);
    Sel_Macchina->setObjectName(QStringLiteral("Sel_Macchina"));
    Sel_Macchina->setEditable(true);
    // The list is kept sorted by the listing; typed text is never added, nor completed.
    Sel_Macchina->setInsertPolicy(QComboBox::NoInsert);
    Sel_Macchina->setCompleter(nullptr);
    // Qt makes a typed name that matches an entry the current one when editing ends (Enter or
    // leaving the box) and reports it as chosen; only a choice from the list selects a machine.
    QObject::disconnect(Sel_Macchina->lineEdit(), SIGNAL(editingFinished()), Sel_Macchina, nullptr);
    // The list's height comes from its own size hint, not from a twip value.
    Sel_Macchina->setGeometry(right, 4, twips(2655), Sel_Macchina->sizeHint().height());
    // Shortcut requests reach both the combo box and its text box; see eventFilter.
    Sel_Macchina->installEventFilter(this);
    Sel_Macchina->lineEdit()->installEventFilter(this);
    // activated follows a user's choice only; setCurrentIndex does not emit it, so CaricaMacchine
    // calls Sel_Macchina_Click itself.
    connect(Sel_Macchina, &QComboBox::activated, this, [this] { Sel_Macchina_Click(); });

    Frame1 = new QGroupBox(QStringLiteral("File allegati"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Under the list, ending just above the bottom of the window.
    const int frameTop = twips(1980) - twips(1455) - 2;
    Frame1->setGeometry(right, frameTop, twips(2655), twips(1455));
    const char* const design[] = {"txt name", "ppr name", "ini name"};
    QLabel** labels[] = {&NomeTxt, &NomePPR, &NomeIni};
    // Each placeholder text is paired with the label member it fills. Rows start 22 pixels down
    // and are 24 apart (i = 2 gives y = 70), with 8 pixels of margin at each side.
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(QString::fromLatin1(design[i]), Frame1);
        (*labels[i])->setGeometry(8, 22 + i * 24, twips(2655) - 16, 18);
        (*labels[i])->setTextFormat(Qt::PlainText); // file names, never markup
    }
    // The names are set after the loop, which reaches the members only through the labels array.
    NomeTxt->setObjectName(QStringLiteral("NomeTxt"));
    NomePPR->setObjectName(QStringLiteral("NomePPR"));
    NomeIni->setObjectName(QStringLiteral("NomeIni"));
}

QAction* BaseForm::addEntry(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                            std::function<void()> action) {
    QAction* entry = menu->addAction(caption);
    entry->setShortcut(shortcut);
    // Every command works on the machine last chosen, whatever was typed in the list meanwhile.
    connect(entry, &QAction::triggered, this, [this, action = std::move(action)] {
        showChosenMachine();
        action();
    });
    return entry;
}

QAction* BaseForm::addSwitch(QMenu* menu, const QString& caption, std::function<void(bool)> then) {
    QAction* entry = menu->addAction(caption);
    entry->setCheckable(true);
    connect(entry, &QAction::triggered, this, [this, then = std::move(then)](bool marked) {
        then(marked);
        // Open the menu again on "&Settaggi", so that the new mark is seen at once.
        QTimer::singleShot(0, this, [this] { reopenSettaggi(); });
    });
    return entry;
}

void BaseForm::buildMenus() {
    buildFileMenu();
    buildConfigurationMenu();
    Voci& v = voci_;
    v.regole = menuBar()->addMenu(QStringLiteral("&Regole"));
    v.regoleGeometria = addEntry(v.regole, QStringLiteral("&Geometria"), Qt::Key_F1,
                                 [this] { run(comandi_.regoleGeometria); });
    // Usable only while "Config regole" is marked; see the switch in buildFileMenu.
    v.regole->setEnabled(false);
    v.aiuto = menuBar()->addMenu(QStringLiteral("&Aiuto"));
    // The entry only puts the chosen machine back in the list; it has no command of its own.
    v.info = addEntry(v.aiuto, QStringLiteral("&Info"), {}, [] {});
}

void BaseForm::buildFileMenu() {
    Voci& v = voci_;
    v.file = menuBar()->addMenu(QStringLiteral("&File"));
    // true: the folder browser is shown even when the current folder is an installation.
    v.apri = addEntry(v.file, QStringLiteral("&Apri"), {}, [this] { avvia(true); });

    v.ripristina = v.file->addMenu(QStringLiteral("&Ripristina file"));
    // Each entry starts disabled; abilitaRipristino enables it once a file of its group has been
    // loaded into the grid.
    const auto restoreEntry = [&](const char* caption, std::vector<FileParametri> gruppi) {
        QAction* a = addEntry(v.ripristina, QString::fromLatin1(caption), {},
                              [this, gruppi] { restore(gruppi); });
        a->setEnabled(false);
        return a;
    };
    v.ripristinaMacchina = restoreEntry("Macchina", {FileParametri::Macchina});
    v.ripristinaPostProcessor = restoreEntry("PostProcessor", {FileParametri::PostProcessor});
    v.ripristinaPersonalizzazioni =
        restoreEntry("Personalizzazioni", {FileParametri::Personalizzazioni});
    v.ripristinaTutti = restoreEntry("Tutti", tuttiIGruppi);
    v.ripristina->setEnabled(false);

    // The copies of the current machine's files, and two machines side by side.
    addEntry(v.file, QStringLiteral("&Storico\u2026"), {},
             [this] { MostraStorico(stato_, dialoghi_, this); });
    addEntry(v.file, QStringLiteral("&Confronta macchine\u2026"), {},
             [this] { MostraConfrontoMacchine(stato_, dialoghi_, this); });

    v.esportaRapporto = addEntry(v.file, QStringLiteral("&Esporta rapporto\u2026"), {},
                                 [this] { run(comandi_.esportaRapporto); });
    // avvia enables it once the list shows a machine.
    v.esportaRapporto->setEnabled(false);

    v.settaggi = v.file->addMenu(QStringLiteral("&Settaggi"));
    // The switch has no action; configAvanzata reads its mark each time a configuration command
    // runs.
    v.configAvanzata = addSwitch(v.settaggi, QStringLiteral("Config avanzata"), [](bool) {});
    v.configRegole = addSwitch(v.settaggi, QStringLiteral("Config regole"),
                               [this](bool marked) { voci_.regole->setEnabled(marked); });
    // The menus and entries changed here are created later, in buildConfigurationMenu; the lambda
    // runs only when the user triggers it, after both builders have run.
    v.confAzzeramenti =
        addSwitch(v.settaggi, QStringLiteral("Conf azzeramenti"), [this](bool marked) {
            for (QMenu* m : {voci_.posizionatore, voci_.geometria, voci_.tarvo})
                m->setEnabled(marked);
            voci_.resettaMenuGeometria->setEnabled(marked);
            voci_.resettaMenuTarvo->setEnabled(marked);
        });
    v.configCalcoloTempi = addSwitch(v.settaggi, QStringLiteral("Config Calcolo Tempi"),
                                     [this](bool marked) { voci_.tecnologia->setEnabled(marked); });

    // Releases the working copies and ends the run through stato.endProgram.
    v.fine = addEntry(v.file, QStringLiteral("&Fine"), QKeySequence(Qt::CTRL | Qt::Key_E),
                      [this] { TerminaProgramma(stato_); });
}

void BaseForm::buildConfigurationMenu() {
    Voci& v = voci_;
    v.configurazione = menuBar()->addMenu(QStringLiteral("&Configurazione"));
    v.macchina =
        addEntry(v.configurazione, QStringLiteral("&Macchina"), QKeySequence(Qt::CTRL | Qt::Key_M),
                 [this] { configura(FileParametri::Macchina); });
    v.postProcessor = addEntry(v.configurazione, QStringLiteral("pos&Tprocessor"),
                               QKeySequence(Qt::CTRL | Qt::Key_T),
                               [this] { configura(FileParametri::PostProcessor); });
    v.personalizzazioni = addEntry(v.configurazione, QStringLiteral("persona&Lizzazioni"),
                                   QKeySequence(Qt::CTRL | Qt::Key_L),
                                   [this] { configura(FileParametri::Personalizzazioni); });

    v.posizionatore = v.configurazione->addMenu(QStringLiteral("&Posizionatore"));
    v.azzeraBaseForm =
        addEntry(v.posizionatore, QStringLiteral("&Azzera BaseForm"),
                 QKeySequence(Qt::CTRL | Qt::Key_A), [this] { run(comandi_.azzeraBaseForm); });
    v.posizionatore->setEnabled(false);

    v.tecnologia = v.configurazione->addMenu(QStringLiteral("te&Cnologia"));
    v.calcoloTempi = addEntry(v.tecnologia, QStringLiteral("Calcolo &Tempi"), {},
                              [this] { run(comandi_.calcoloTempi); });
    v.tecnologia->setEnabled(false);

    v.geometria = v.configurazione->addMenu(QStringLiteral("&Geometria"));
    v.resettaMenuGeometria = addEntry(v.geometria, QStringLiteral("&Resetta Menu"), {},
                                      [this] { run(comandi_.resettaMenuGeometria); });
    v.resettaMenuGeometria->setEnabled(false);
    v.geometria->setEnabled(false);

    v.tarvo = v.configurazione->addMenu(QStringLiteral("&Tarvo"));
    v.resettaMenuTarvo = addEntry(v.tarvo, QStringLiteral("&Resetta Menu"), {},
                                  [this] { run(comandi_.resettaMenuTarvo); });
    v.resettaMenuTarvo->setEnabled(false);
    v.tarvo->setEnabled(false);

    v.configurazione->setEnabled(false);
}

bool BaseForm::Form_Load() {
    // Only a choice to end the program makes this false, and the logo is then never loaded.
    if (!avvia(false)) return false;
    showLogo();
    return true;
}

bool BaseForm::avvia(bool chiedi) {
    setWindowTitle(fromCp1252(TitoloProgramma()));
    const EsitoAvvio esito = Avvio(stato_, dialoghi_, chiedi);
    // Annullato keeps the current installation, the list and the menu states as they were.
    if (esito == EsitoAvvio::Fine) return false;
    if (esito == EsitoAvvio::Annullato) return true;
    CaricaMacchine();
    // Configuration and report commands need a machine, so an installation with an empty list
    // leaves them as they were.
    if (!Sel_Macchina->currentText().isEmpty()) {
        voci_.configurazione->setEnabled(true);
        voci_.esportaRapporto->setEnabled(true);
    }
    return true;
}

void BaseForm::CaricaMacchine() {
    // Both the entries and the edit text are cleared, so an installation with no machines shows no
    // old name.
    Sel_Macchina->clear();
    Sel_Macchina->clearEditText();
    AvvisaMacchineEscluse(stato_.PercorsoBase, dialoghi_);
    for (const std::string& macchina : ElencoMacchine(stato_.PercorsoBase))
        Sel_Macchina->addItem(fromCp1252(macchina));
    // With an empty list nothing is current, and Sel_Macchina_Click still runs, with an empty
    // name.
    if (Sel_Macchina->count() > 0) Sel_Macchina->setCurrentIndex(0);
    Sel_Macchina_Click();
}

void BaseForm::Sel_Macchina_Click() {
    // The box text goes back to CP1252 for SelezionaMacchina. Its result decides whether
    // "persona&Lizzazioni" is usable, and the names it stores in stato_ are shown by showLabels.
    const bool personalizzazioni = SelezionaMacchina(
        stato_, dialoghi_, toCp1252(Sel_Macchina->currentText()), configAvanzata());
    voci_.personalizzazioni->setEnabled(personalizzazioni);
    showLabels();
}

void BaseForm::showChosenMachine() {
    const QString scelta = fromCp1252(stato_.MacchinaCorrente);
    // The text is written only when it differs from the chosen machine, so an unchanged box is not
    // touched.
    if (Sel_Macchina->currentText() != scelta) Sel_Macchina->setEditText(scelta);
}

void BaseForm::showLabels() {
    NomeTxt->setText(fromCp1252(stato_.NomeTxt));
    NomePPR->setText(fromCp1252(stato_.NomePPR));
    NomeIni->setText(fromCp1252(stato_.NomeIni));
}

void BaseForm::showLogo() {
    // The label shrinks from its build size (5040 x 1785 twips) to 4935 x 1695 and keeps its
    // position.
    ImageLogoOrba->setGeometry(ImageLogoOrba->x(), ImageLogoOrba->y(), twips(4935), twips(1695));
    const std::string logo = FileLogo(stato_.PercorsoBase);
    QPixmap picture;
    if (!logo.empty()) picture.load(QFile::decodeName(logo.c_str()));
    // A missing file and a failed load both leave the pixmap null, and the label is then cleared.
    if (picture.isNull())
        ImageLogoOrba->clear();
    else
        ImageLogoOrba->setPixmap(picture);
}

bool BaseForm::configAvanzata() const {
    return voci_.configAvanzata->isChecked();
}

void BaseForm::configura(FileParametri gruppo) {
    // A copy of the name, so that the command does not depend on stato_ keeping it.
    const std::string macchina = stato_.MacchinaCorrente;
    if (configAvanzata()) {
        // The name matching the group, for example NomeTxt for PostProcessor.
        const std::string& nome = gruppo == FileParametri::Macchina        ? macchina
                                  : gruppo == FileParametri::PostProcessor ? stato_.NomeTxt
                                                                           : stato_.NomeIni;
        if (comandi_.configurazioneAvanzata)
            comandi_.configurazioneAvanzata(*this, gruppo, nome);
        else
            dialoghi_.inform("Non Esiste questo tipo");
        return;
    }
    // Only these two groups set the starting page; Macchina leaves PaginaIniziale as Avvio set it.
    if (gruppo == FileParametri::PostProcessor) stato_.PaginaIniziale = 2;
    if (gruppo == FileParametri::Personalizzazioni) stato_.PaginaIniziale = 3;
    stato_.FileMacchina = machineFile(macchina);
    run(comandi_.configurazioneGuidata);
}

void BaseForm::abilitaRipristino(FileParametri gruppo) {
    // Without working copies there is nothing to restore, so every entry stays disabled.
    if (!stato_.workingCopiesReady) return;
    QAction* entry = gruppo == FileParametri::Macchina        ? voci_.ripristinaMacchina
                     : gruppo == FileParametri::PostProcessor ? voci_.ripristinaPostProcessor
                                                              : voci_.ripristinaPersonalizzazioni;
    entry->setEnabled(true);
    voci_.ripristinaTutti->setEnabled(true);
    voci_.ripristina->setEnabled(true);
}

void BaseForm::restore(const std::vector<FileParametri>& gruppi) {
    Ripristina(stato_, dialoghi_, gruppi);
}

void BaseForm::reopenSettaggi() {
    // Nothing is reopened once the window is hidden, for example while the program is ending.
    if (!isVisible()) return;
    // The "&File" menu is opened first, then "&Settaggi" is made its active entry, which opens the
    // submenu.
    menuBar()->setActiveAction(voci_.file->menuAction());
    voci_.file->setActiveAction(voci_.settaggi->menuAction());
}

void BaseForm::run(const std::function<void(BaseForm&)>& comando) {
    if (comando)
        comando(*this);
    else
        dialoghi_.inform("Non Esiste questo tipo");
}

void BaseForm::closeEvent(QCloseEvent* event) {
    // The copies are released on every close, and the close is always accepted.
    releaseWorkingCopies(stato_);
    event->accept();
}

bool BaseForm::isMenuShortcut(const QKeySequence& keys) const {
    // Every action of the window is searched, disabled ones included. Actions without a shortcut
    // are skipped, so an empty key sequence never counts as a match.
    const QList<QAction*> all = findChildren<QAction*>();
    return std::any_of(all.begin(), all.end(), [&](const QAction* a) {
        return !a->shortcut().isEmpty() && a->shortcut() == keys;
    });
}

bool BaseForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The machine list's text box would take Ctrl+A, Ctrl+E... for editing; the menus come
        // first (a shortcut whose menu is disabled still reaches the text box).
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override by returning true keeps the key from the text box, so it reaches
        // the menu as a shortcut.
        if (isMenuShortcut(QKeySequence(key->keyCombination()))) return true;
        break;
    }
    case QEvent::Wheel:
        // A wheel turned while the pointer passes over the closed list chooses no machine.
        if (watched == Sel_Macchina) return true;
        break;
    case QEvent::FocusOut:
        // A name typed and not chosen does not stay in the box as if it were the machine. The
        // list holds the focus for its text box.
        if (watched == Sel_Macchina &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            showChosenMachine();
        break;
    default:
        break;
    }
    // Events not handled above, and those not stopped, go on to the default handling.
    return QMainWindow::eventFilter(watched, event);
}
