#include "grid/Settaggi.h"

#include "state/StatoApplicazione.h"
#include "grid/Griglie.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int designValueBoxes = 10;
constexpr int commentLabels = 7;

// Keys that type a character; Delete and the arrow keys type none.
bool typesCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text[0].unicode() != 127;
}

bool isNumericKind(int16_t tipo) {
    return tipo == -1 || tipo == 1;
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
        box->setFixedWidth(twips(3600));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] { Text_Set_Change(i); });
        boxes->addWidget(label, i, 0);
        boxes->addWidget(box, i, 1);
        Label_Set.push_back(label);
        Text_Set.push_back(box);
    }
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
    top->addLayout(boxes);
    top->addSpacing(twips(240));
    top->addLayout(buttons);
    auto* form = new QVBoxLayout(this);
    form->addLayout(top);
    form->addWidget(frame);
    form->setSizeConstraint(QLayout::SetFixedSize);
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
}

bool Settaggi::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (typesCharacter(key))
            UltimoTasto_ = static_cast<unsigned char>(toCp1252(key.text().left(1))[0]);
    } else if (box && event->type() == QEvent::FocusIn) {
        // After the focus has settled, so that a mouse click does not undo the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Only the last key pressed is checked, never the text: a value put in without a key press is
// accepted as it stands.
void Settaggi::Text_Set_Change(int i) {
    if (i < 1 || i > voce().NumValori || !isNumericKind(voce().Tipo)) return;
    if (UltimoTasto_ <= 0 || (UltimoTasto_ >= 48 && UltimoTasto_ <= 58)) return;
    dialoghi_.message("E' valido solo un valore numerico", "Digit Error", Buttons::Ok);
    UltimoTasto_ = 0;
    QString text = Text_Set[static_cast<size_t>(i)]->text();
    text.chop(1);
    Text_Set[static_cast<size_t>(i)]->setText(text);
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
