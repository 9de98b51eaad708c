#include "grid/Settaggi.h"

#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/MemoriaFinestre.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int designValueBoxes = 10;
constexpr int commentLabels = 7;

// Keys that type a character; Backspace, Delete, the arrow keys and shortcuts type none.
bool typesCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    const auto modifiers =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Ctrl+Alt is AltGr on Windows, which types characters.
    const bool plain =
        modifiers == Qt::NoModifier || modifiers == (Qt::ControlModifier | Qt::AltModifier);
    return plain && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
               return c.unicode() >= 32 && c.unicode() != 127;
           });
}

bool isNumericKind(int16_t tipo) {
    return tipo == -1 || tipo == 1;
}

// Digits and the colon (codes 48 to 58): what a numeric value box takes.
bool numericText(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 48 && c.unicode() <= 58; });
}

QString clipboardText(QClipboard::Mode mode) {
    return QGuiApplication::clipboard()->text(mode);
}

// The text an event would put into a box: a typed key, a paste from the keyboard or the middle
// button, a drop, an input method's commit. Nothing for every other event.
std::optional<QString> insertedBy(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.matches(QKeySequence::Paste)) return clipboardText(QClipboard::Clipboard);
        if (typesCharacter(key)) return key.text();
        return std::nullopt;
    }
    case QEvent::Drop: {
        const QMimeData* data = static_cast<const QDropEvent&>(event).mimeData();
        return data && data->hasText() ? std::optional(data->text()) : std::nullopt;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection())
            return clipboardText(QClipboard::Selection);
        return std::nullopt;
    case QEvent::InputMethod:
        return static_cast<const QInputMethodEvent&>(event).commitString();
    default:
        return std::nullopt;
    }
}

} // namespace

int Settaggi::caselle(const StatoApplicazione& stato, int indice) {
    const Catalogo& catalogo = stato.Catalogo;
    if (indice < 1 || static_cast<size_t>(indice) >= catalogo.size()) return 0;
    const DefParametro& voce = catalogo[static_cast<size_t>(indice)];
    if (voce.Tipo < 3) return std::max<int>(voce.NumValori, 0);
    const auto collegato = static_cast<size_t>(std::max<int16_t>(voce.Collegato, 0));
    return collegato < catalogo.size() ? std::max<int>(catalogo[collegato].NumValori, 0) : 0;
}

bool Settaggi::modifica(StatoApplicazione& stato, DialoghiFinestre& dialoghi, Griglie& griglie,
                        bool tabella, int riga, int indice, QWidget* parent) {
    Settaggi form(stato, dialoghi, griglie, tabella, riga, indice, parent);
    dialoghi.showModal(form);
    return form.scritto();
}

Settaggi::Settaggi(StatoApplicazione& stato, DialoghiFinestre& dialoghi, Griglie& griglie,
                   bool tabella, int riga, int indice, QWidget* parent)
    : QDialog(parent), stato_(stato), dialoghi_(dialoghi), griglie_(griglie), tabella_(tabella),
      riga_(riga), indice_(indice), caselle_(caselle(stato, indice)) {
    setObjectName("Settaggi");
    setWindowTitle(fromCp1252(stato_.MacchinaCorrente));
    buildLayout(std::max(designValueBoxes, caselle_));
    fill();
}

const DefParametro& Settaggi::voce() const {
    return stato_.Catalogo[static_cast<size_t>(indice_)];
}

void Settaggi::buildLayout(int valueBoxes) {
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(twips(60));
    for (int i = 0; i <= valueBoxes; ++i) {
        const QString caption =
            i == 0 ? QString("Nome Parametro") : fromCp1252(std::to_string(i) + "\xb0 valore");
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString("Label_Set%1").arg(i));
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text_Set%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(twips(3600));
        box->installEventFilter(this);
        boxes->addWidget(label, i, 0);
        boxes->addWidget(box, i, 1);
        Label_Set.push_back(label);
        Text_Set.push_back(box);
    }
    // The boxes take the width the window gains.
    boxes->setColumnStretch(1, 1);
    // Box 0 holds the key; the opener enables it.
    Text_Set[0]->setEnabled(false);

    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    ESC = new QPushButton("ESC", this);
    ESC->setObjectName("ESC");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OK, ESC}) {
        b->setAutoDefault(false);
        b->setFixedSize(twips(1335), twips(495));
        buttons->addWidget(b);
    }
    // Enter confirms from any box; Esc cancels (QDialog's own key).
    OK->setDefault(true);
    buttons->addStretch();
    connect(OK, &QPushButton::clicked, this, &Settaggi::OK_Click);
    connect(ESC, &QPushButton::clicked, this, &Settaggi::ESC_Click);

    auto* frame = new QGroupBox("Commento", this);
    frame->setObjectName("Frame1");
    auto* comments = new QVBoxLayout(frame);
    comments->setSpacing(0);
    for (int i = 0; i < commentLabels; ++i) {
        auto* label = new QLabel(frame);
        label->setObjectName(QString("Label1_%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        // A long comment line of the file is cut at the frame's edge rather than widening the
        // form beyond the screen, out of reach of its buttons.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(twips(7500));
        comments->addWidget(label);
        Label1.push_back(label);
    }

    auto* top = new QHBoxLayout;
    top->addLayout(boxes, 1);
    top->addSpacing(twips(240));
    top->addLayout(buttons);
    auto* form = new QVBoxLayout(this);
    form->addLayout(top);
    form->addWidget(frame);
    form->addStretch();
    form->setSizeConstraint(QLayout::SetMinimumSize);
    // Resized by its frame: a size grip would sit over the button in the corner.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    ricordaDimensioni(*this, QStringLiteral("Settaggi"));
}

void Settaggi::fill() {
    for (int i = 0; i < static_cast<int>(Text_Set.size()); ++i) {
        const bool used = i <= caselle_;
        Text_Set[i]->setText(used ? fromCp1252(griglie_.LeggiCella(riga_, i, tabella_))
                                  : QString());
        Text_Set[i]->setEnabled(used);
    }
    for (int i = 0; i < commentLabels; ++i)
        Label1[i]->setText(fromCp1252(voce().Commento[static_cast<size_t>(i)]));
    // Typing at once changes the first value, never the parameter's name by accident.
    QLineEdit* first = Text_Set[caselle_ >= 1 ? 1 : 0];
    first->setFocus();
    first->selectAll();
}

bool Settaggi::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (typesCharacter(key))
            UltimoTasto_ = static_cast<unsigned char>(toCp1252(key.text().left(1))[0]);
    } else if (event->type() == QEvent::FocusIn) {
        // After the focus has settled, so that a mouse click does not undo the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (!checked(box)) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ContextMenu) {
        showContextMenu(*box, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // Refused text is not inserted at all: the box keeps its text and its cursor.
    if (const auto text = insertedBy(*event); text && !numericText(*text)) {
        refuse();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A value box of a numeric parameter takes digits and the colon only. Only what is typed or
// pasted is checked, never the text: a value put in by the opener is accepted as it stands.
bool Settaggi::checked(const QLineEdit* box) const {
    const auto at = std::find(Text_Set.begin(), Text_Set.end(), box);
    const auto i = static_cast<int>(at - Text_Set.begin());
    return i >= 1 && i <= voce().NumValori && isNumericKind(voce().Tipo);
}

void Settaggi::refuse() {
    dialoghi_.message("E' valido solo un valore numerico", "Digit Error", Buttons::Ok);
    UltimoTasto_ = 0;
}

// The box's own menu, whose paste is checked like a paste from the keyboard.
void Settaggi::showContextMenu(QLineEdit& box, const QPoint& where) {
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    // Named "edit-paste" by newer Qt versions; older ones give only the text.
    const auto actions = menu->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->objectName() == "edit-paste" || a->text().startsWith(QLineEdit::tr("&Paste"));
    });
    if (entry != actions.end()) {
        QAction* paste = *entry;
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, &box, [this, &box] {
            if (numericText(clipboardText(QClipboard::Clipboard)))
                box.paste();
            else
                refuse();
        });
    }
    menu->exec(where);
}

void Settaggi::OK_Click() {
    // A parameter's line is found by its name: an empty one would match no line sensibly. The
    // first field of a block row is a value and may be empty.
    if (voce().Tipo < 3 && Text_Set[0]->text().trimmed().isEmpty()) {
        dialoghi_.message("Il nome del parametro non pu\xf2 essere vuoto", "Attention",
                          Buttons::Ok);
        return;
    }
    for (int i = 0; i <= caselle_; ++i) {
        griglie_.ScriviCella(riga_, i, toCp1252(Text_Set[static_cast<size_t>(i)]->text()),
                             tabella_);
        griglie_.scelta(tabella_).setBold(riga_, i, true);
    }
    scritto_ = true;
    UltimoTasto_ = 0;
    accept();
}

void Settaggi::ESC_Click() {
    UltimoTasto_ = 0;
    reject();
}
