/*
 * Gives a grid window a filter bar, undo and redo, search by first letter and column sizing around
 * a QTableView. The constructor puts a FiltroGriglia between the model and the view, so each view
 * index reaches its grid row through filtro_, by gridRow and viewIndex. Each change to the grid is
 * pushed as a command onto a QUndoStack. A change of the stack's index recounts the edited rows in
 * the label, and its clean state is sent out as modificheCambiate. aperta belongs after each load:
 * it empties the stack, resets the filter and takes the opening values that ripristina later
 * restores.
 */
#include "grid/StrumentiGriglia.h"

#include "grid/Griglia.h"
#include "ui/FiltroGriglia.h"
#include "ui/GrigliaModel.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>

namespace {

// Width below which the description column is never shrunk, even when the other columns already
// fill the viewport.
constexpr int minimoDescrizione = 200;

} // namespace

// As a child of form, the object is deleted with the form, together with the filter and the undo
// stack it parents.
StrumentiGriglia::StrumentiGriglia(QWidget& form, QTableView& view, GrigliaModel& model,
                                   bool conPresenti)
    : QObject(&form), form_(form), view_(view), model_(model) {
    filtro_ = new FiltroGriglia(model, this);
    view_.setModel(filtro_);
    annulla_ = new QUndoStack(this);
    // The stack is clean only at the index set clean, so being not clean means there are unsaved
    // changes.
    connect(annulla_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modificheCambiate(!clean); });
    // indexChanged fires on push, undo and redo alike, so the count follows every change in both
    // directions.
    connect(annulla_, &QUndoStack::indexChanged, this, [this] { conta(); });

    // The actions' texts begin with "Annulla" and "Ripeti", and mostraMenu finds them among the
    // form's actions by those texts.
    QAction* undo = annulla_->createUndoAction(this, QStringLiteral("Annulla"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = annulla_->createRedoAction(this, QStringLiteral("Ripeti"));
    // Ctrl+Y beside the system's own keys, once: a key bound twice to one action answers not at
    // all.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcuts(redoKeys);
    // The platform's Find key moves focus to the filter box and selects its text, so typing
    // replaces the old filter.
    auto* trova = new QAction(this);
    trova->setShortcut(QKeySequence::Find);
    connect(trova, &QAction::triggered, this, [this] {
        testo_->setFocus(Qt::ShortcutFocusReason);
        testo_->selectAll();
    });
    // Added to the form, the shortcuts answer wherever focus is inside it.
    form_.addActions({undo, redo, trova});

    barra_ = new QWidget(&form_);
    barra_->setObjectName("BarraFiltro");
    auto* layout = new QHBoxLayout(barra_);
    layout->setContentsMargins(0, 0, 0, 0);
    // The ampersand makes Alt+F a mnemonic that focuses the buddy box.
    auto* etichetta = new QLabel(QStringLiteral("&Filtro:"), barra_);
    testo_ = new QLineEdit(barra_);
    testo_->setObjectName("Filtro");
    testo_->setPlaceholderText(QStringLiteral("nome o descrizione (Ctrl+F)"));
    testo_->setClearButtonEnabled(true);
    // Watched so that Esc clears the filter and stops there instead of reaching the form.
    testo_->installEventFilter(this);
    etichetta->setBuddy(testo_);
    // Each change of the text filters the rows at once.
    connect(testo_, &QLineEdit::textChanged, filtro_, &FiltroGriglia::setTesto);
    soloModificati_ = new QCheckBox(QStringLiteral("Solo modificati"), barra_);
    soloModificati_->setObjectName("SoloModificati");
    connect(soloModificati_, &QCheckBox::toggled, filtro_, &FiltroGriglia::setSoloModificati);
    layout->addWidget(etichetta);
    layout->addWidget(testo_, 1);
    layout->addWidget(soloModificati_);
    if (conPresenti) {
        soloPresenti_ = new QCheckBox(QStringLiteral("Solo presenti"), barra_);
        soloPresenti_->setObjectName("SoloPresenti");
        connect(soloPresenti_, &QCheckBox::toggled, filtro_, &FiltroGriglia::setSoloPresenti);
        layout->addWidget(soloPresenti_);
    }
    contatore_ = new QLabel(barra_);
    contatore_->setObjectName("Modificate");
    layout->addWidget(contatore_);
    // Tab focus only: clicking a check box leaves keyboard focus on the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{soloModificati_, soloPresenti_})
        if (w) w->setFocusPolicy(Qt::TabFocus);

    // Widths are set by larghezze and adattaDescrizione, so the last column must not stretch on
    // its own.
    for (int s = 0; s < view_.horizontalHeader()->count(); ++s)
        view_.horizontalHeader()->setSectionResizeMode(s, QHeaderView::Interactive);
    view_.horizontalHeader()->setStretchLastSection(false);
    view_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&view_, &QWidget::customContextMenuRequested, this, &StrumentiGriglia::mostraMenu);
    // The viewport is kept so the filter can recognise it later, as noted in eventFilter.
    viewport_ = view_.viewport();
    viewport_->installEventFilter(this);
    conta();
}

// Clearing the stack sets it clean, which sends modificheCambiate(false) if it was dirty; the
// filter controls are reset before the opening values are taken, so every row is shown.
void StrumentiGriglia::aperta() {
    annulla_->clear();
    testo_->clear();
    soloModificati_->setChecked(false);
    if (soloPresenti_) soloPresenti_->setChecked(false);
    model_.prendiApertura();
    conta();
}

// Each grid column c is mapped to its view column. Example: a design width of 1500 twips becomes
// twips(1500) pixels, but a contents hint that is wider wins; a design of 0 uses the header's
// default size.
void StrumentiGriglia::larghezze(const std::function<int(int)>& twipsOf) {
    const Griglia& grid = model_.grid();
    for (int c = 0; c < grid.columnCount(); ++c) {
        const int column = model_.modelColumn(c);
        const int designed = twipsOf(c);
        const int width =
            designed > 0 ? twips(designed) : view_.horizontalHeader()->defaultSectionSize();
        // The view's own measure of the contents (a few thousand rows at most are looked at).
        const int contents = static_cast<const QAbstractItemView&>(view_).sizeHintForColumn(column);
        view_.setColumnWidth(column, std::max(width, contents));
    }
    adattaDescrizione();
}

// Example: with a viewport 900 pixels wide and other columns totalling 650, the description gets
// 250; if they total 800, it gets the minimum of 200 and the view scrolls.
void StrumentiGriglia::adattaDescrizione() {
    if (!model_.conDescrizione()) return;
    const int colonna = GrigliaModel::colonnaDescrizione;
    int altre = 0;
    for (int c = 0; c < filtro_->columnCount(); ++c)
        if (c != colonna) altre += view_.columnWidth(c);
    view_.setColumnWidth(colonna, std::max(minimoDescrizione, view_.viewport()->width() - altre));
}

int StrumentiGriglia::rigaCorrente() const {
    const QModelIndex current = view_.currentIndex();
    return current.isValid() ? filtro_->gridRow(current) : 0;
}

// With auto-scroll off, setting the current index does not scroll by itself, so the view moves
// only when inAlto asks for the top position.
void StrumentiGriglia::mostra(int riga, int colonna, bool inAlto) {
    const QModelIndex index = filtro_->viewIndex(riga, colonna);
    if (!index.isValid()) return;
    view_.setAutoScroll(false);
    view_.setCurrentIndex(index);
    view_.setAutoScroll(true);
    if (inAlto) view_.scrollTo(index, QAbstractItemView::PositionAtTop);
}

// The search counts view rows from 1: it is given the current row's number (0 when none), and the
// lambda turns each number back into a view row to read column 0 of the grid row behind it. A
// match in range becomes current even when found is false, but it is scrolled to the top only when
// found.
bool StrumentiGriglia::cercaIniziale(char c) {
    const int last = filtro_->rowCount();
    const QModelIndex current = view_.currentIndex();
    const Griglia& grid = model_.grid();
    const FirstLetterMatch match = searchByFirstLetter(
        last, current.isValid() ? current.row() + 1 : 0, c, [&](int row) -> std::string_view {
            return grid.text(filtro_->gridRow(filtro_->index(row - 1, 0)), 0);
        });
    if (match.row < 1 || match.row > last) return false;
    const QModelIndex index = filtro_->index(match.row - 1, 0);
    view_.setAutoScroll(false);
    view_.setCurrentIndex(index);
    view_.setAutoScroll(true);
    if (match.found) view_.scrollTo(index, QAbstractItemView::PositionAtTop);
    return match.found;
}

// Called after an undo or redo; rows below 1 or past the last are ignored. The current column is
// kept, or column 0 when none is set.
void StrumentiGriglia::dopo(int riga) {
    Griglia& grid = model_.grid();
    if (riga >= 1 && riga < grid.rowCount()) {
        grid.setCurrent(riga, std::max(grid.currentColumn(), 0));
        mostra(riga, grid.currentColumn());
    }
}

// The row's after state is read from the grid here, so this is called once the grid has been
// written.
void StrumentiGriglia::scritta(int riga, RigaGriglia prima, const QString& testo) {
    RigaGriglia dopo = RigaGriglia::di(model_.grid(), riga);
    annulla_->push(new ComandoRiga(model_.grid(), riga, std::move(prima), std::move(dopo), true,
                                   testo, [this](int r) { this->dopo(r); }));
}

// Called after the row is in the grid, since its content is read from it.
void StrumentiGriglia::inserita(int riga) {
    annulla_->push(new ComandoStrutturale(model_.grid(), ComandoStrutturale::Tipo::Inserita, riga,
                                          RigaGriglia::di(model_.grid(), riga),
                                          QStringLiteral("Inserisci riga"),
                                          [this](int r) { dopo(r); }));
}

// contenuto must be taken by the caller before the row is removed.
void StrumentiGriglia::rimossa(int riga, RigaGriglia contenuto) {
    annulla_->push(new ComandoStrutturale(model_.grid(), ComandoStrutturale::Tipo::Rimossa, riga,
                                          std::move(contenuto), QStringLiteral("Cancella riga"),
                                          [this](int r) { dopo(r); }));
}

bool StrumentiGriglia::ripristinabile(int riga) const {
    return model_.modificata(riga) && model_.rigaApertura(riga);
}

// Columns past the opening row become empty and every bold mark is cleared. Example: opening texts
// {"X","1"} on a three-column row give {"X","1",""}. prima is kept so the command can be undone.
void StrumentiGriglia::ripristina(int riga) {
    if (!ripristinabile(riga)) return;
    const std::vector<std::string>& apertura = *model_.rigaApertura(riga);
    RigaGriglia prima = RigaGriglia::di(model_.grid(), riga);
    RigaGriglia indietro = prima;
    for (size_t c = 0; c < indietro.testi.size(); ++c) {
        indietro.testi[c] = c < apertura.size() ? apertura[c] : std::string();
        indietro.grassetto[c] = false;
    }
    annulla_->push(new ComandoRiga(model_.grid(), riga, std::move(prima), std::move(indietro),
                                   false, QStringLiteral("Ripristina valore"),
                                   [this](int r) { dopo(r); }));
}

// A right click makes the clicked cell current and offers a menu for its grid row.
void StrumentiGriglia::mostraMenu(const QPoint& where) {
    const QModelIndex index = view_.indexAt(where);
    if (!index.isValid()) return;
    view_.setCurrentIndex(index);
    const int riga = filtro_->gridRow(index);
    QMenu menu(&view_);
    menu.setObjectName("MenuRiga");
    QAction* ripristina = menu.addAction(QStringLiteral("Ripristina valore"));
    ripristina->setObjectName("Ripristina");
    ripristina->setEnabled(ripristinabile(riga));
    connect(ripristina, &QAction::triggered, this, [this, riga] { this->ripristina(riga); });
    menu.addSeparator();
    for (QAction* a : form_.actions())
        if (a->text() == QStringLiteral("Annulla") || a->text().startsWith("Annulla ") ||
            a->text().startsWith("Ripeti"))
            menu.addAction(a);
    menu.exec(view_.viewport()->mapToGlobal(where));
}

void StrumentiGriglia::conta() {
    const int n = model_.righeModificate();
    contatore_->setText(n == 0   ? QStringLiteral("Nessuna riga modificata")
                        : n == 1 ? QStringLiteral("1 riga modificata")
                                 : QStringLiteral("%1 righe modificate").arg(n));
}

bool StrumentiGriglia::eventFilter(QObject* watched, QEvent* event) {
    // Esc clears the filter and is consumed.
    if (watched == testo_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        testo_->clear();
        return true;
    }
    // The viewport as it was when watched: the filter also sees the events of a view being
    // destroyed, which can no longer be asked for its viewport.
    if (watched == viewport_ && event->type() == QEvent::Resize) adattaDescrizione();
    return QObject::eventFilter(watched, event);
}
