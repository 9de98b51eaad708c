#include "machine/FormEditore.h"

#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

void CasellaTesto::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A mouse click places the cursor after the focus arrives: select again once it has.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

void centraSulloSchermo(QWidget& form) {
    if (const QScreen* schermo = form.screen())
        form.move(schermo->availableGeometry().center() - form.rect().center());
}

QFont fontGrassetto(QFont base, double punti) {
    base.setBold(true);
    base.setPointSizeF(punti);
    return base;
}

namespace {
QPushButton* comando(QWidget* form, const char* nome, const char* testo, const QRect& dove) {
    auto* b = new QPushButton(QString::fromLatin1(testo), form);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(dove);
    return b;
}
} // namespace

FormEditore::FormEditore(StatoApplicazione& stato, DialoghiFinestre& finestre,
                         const AnatomiaEditore& anatomia, QWidget* parent)
    : QDialog(parent), stato_(stato), finestre_(finestre) {
    QFont base = font();
    base.setPointSizeF(8.25);
    setFont(base);
    setFixedSize(anatomia.form);
    setWindowTitle(fromCp1252(stato.MacchinaCorrente));

    ESC_B = comando(this, "ESC_B", "ESC", anatomia.esc);
    OK_B = comando(this, "OK_B", "SALVA", anatomia.ok);
    ADD_B = comando(this, "ADD_B", "ADD", anatomia.add);
    DEL_B = comando(this, "DEL_B", "DEL", anatomia.del);
    ESC_B->setFont(fontGrassetto(base, 12));
    OK_B->setFont(fontGrassetto(base, 12));
    if (anatomia.addDelGrassetto) {
        ADD_B->setFont(fontGrassetto(base, 8.25));
        DEL_B->setFont(fontGrassetto(base, 8.25));
    }
    OK_B->setDefault(true);

    Frame1 = new QGroupBox(QString::fromLatin1(anatomia.titoloDescrizione), this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(anatomia.frameDescrizione);
    DescrizioneP = new QLabel(Frame1);
    DescrizioneP->setObjectName("DescrizioneP");
    DescrizioneP->setGeometry(anatomia.descrizione);
    DescrizioneP->setTextFormat(Qt::PlainText); // a text of the settings file, never markup
    DescrizioneP->setFont(fontGrassetto(base, 8.25));
    DescrizioneP->setWordWrap(true);
    DescrizioneP->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(ESC_B, &QPushButton::clicked, this, &QDialog::reject);
    connect(OK_B, &QPushButton::clicked, this, [this] { salva(); });
    connect(ADD_B, &QPushButton::clicked, this, [this] { aggiungi(); });
    connect(DEL_B, &QPushButton::clicked, this, [this] { elimina(); });
}

void FormEditore::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ESC_B->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormEditore::showEvent(QShowEvent* event) {
    centraSulloSchermo(*this);
    QDialog::showEvent(event);
    if (!opened_) opened_ = shown();
}

void FormEditore::reject() {
    if (opened_ && shown() != *opened_) {
        const Answer answer = askToSaveChanges(finestre_, fileModificato);
        if (answer == Answer::Yes) salva(); // stays open when SALVA refuses
        if (answer != Answer::No) return;
    }
    QDialog::reject();
}

QStringList FormEditore::shown() const {
    QStringList state{QString::number(stato_.ParametroCorrente.Righe)};
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        state << box->text() + (box->isEnabled() ? "+" : "-");
    for (const QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable())
            state << QString(b->isChecked() ? "1" : "0") + (b->isEnabled() ? "+" : "-");
    return state;
}

ParametroCorrente& FormEditore::parametro() {
    return stato_.ParametroCorrente;
}

TabellaValori& FormEditore::tabella() {
    return stato_.TabellaValori;
}

void FormEditore::chiudiSalvando() {
    parametro().DaSalvare = true;
    accept();
}

void FormEditore::avvisa(const std::string& testo) {
    finestre_.message(testo, "", Buttons::Ok);
}

bool FormEditore::confermaEliminazione() {
    return finestre_.message("Vuoi eliminare il parametro?", "Questions", Buttons::YesNo) ==
           Answer::Yes;
}
