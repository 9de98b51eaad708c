/*
 * The base of the typed editors. The constructor lays out the shared buttons and the description
 * frame from an AnatomiaEditore. It wires SALVA, ADD and DEL to the virtual salva, aggiungi and
 * elimina, and ESC to reject. InsLabel_MDS calls the virtual caption methods, so subclasses call
 * it after building their captions. A snapshot taken at the first show is compared in reject to
 * decide whether to ask about unsaved edits.
 */
#include "machine/FormEditore.h"

#include "machine/Descrizioni.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

void CasellaTesto::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A mouse click places the cursor after the focus arrives: select again once it has.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

namespace {
// Builds one labelled button of the form at its anatomy rectangle.
QPushButton* comando(QWidget* form, const char* nome, const char* testo, const QRect& dove) {
    auto* b = new QPushButton(QString::fromLatin1(testo), form);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(dove);
    return b;
}
} // namespace

FormEditore::FormEditore(StatoApplicazione& stato, DialoghiFinestre& finestre,
                         const AnatomiaEditore& anatomia, QWidget* parent)
    : FinestraModale(parent), stato_(stato), finestre_(finestre) {
    // The bold fonts of the buttons and of the description are derived from this 8.25 point base.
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
    if (anatomia.puntiAdd > 0) ADD_B->setFont(fontGrassetto(base, anatomia.puntiAdd));
    if (anatomia.puntiDel > 0) DEL_B->setFont(fontGrassetto(base, anatomia.puntiDel));
    OK_B->setDefault(true);
    impostaPulsanteAnnulla(ESC_B);

    Frame1 = new QGroupBox(QString::fromLatin1(anatomia.titoloDescrizione), this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(anatomia.frameDescrizione);
    DescrizioneP = new QLabel(Frame1);
    DescrizioneP->setObjectName("DescrizioneP");
    DescrizioneP->setGeometry(anatomia.descrizione);
    DescrizioneP->setTextFormat(Qt::PlainText); // a text of the settings file, never markup
    if (anatomia.descrizioneGrassetto) DescrizioneP->setFont(fontGrassetto(base, 8.25));
    DescrizioneP->setWordWrap(true);
    DescrizioneP->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Goes through the reject override below, so ESC also asks about unsaved edits.
    connect(ESC_B, &QPushButton::clicked, this, &QDialog::reject);
    connect(OK_B, &QPushButton::clicked, this, [this] { salva(); });
    connect(ADD_B, &QPushButton::clicked, this, [this] { aggiungi(); });
    connect(DEL_B, &QPushButton::clicked, this, [this] { elimina(); });
}

void FormEditore::InsLabel_MDS() {
    const int n = numeroDidascalie();
    // All captions are blanked first, so those past the texts read below stay empty.
    for (int i = 0; i < n; ++i) didascalia(i, QString());
    const auto d = LeggiDescrizioni(parametro().Nome, ultimaDidascalia(), stato_.Lingua,
                                    stato_.FileImpostazioni);
    DescrizioneP->setText(fromCp1252(d.DesGenerale));
    // Example: 13 captions and NumCampi 5 read 5 texts, which fill captions 0 to 4 while 5 to 12
    // stay blank.
    for (size_t i = 0; i < d.DesValore.size() && static_cast<int>(i) < n; ++i)
        didascalia(static_cast<int>(i), fromCp1252(d.DesValore[i]));
}

int FormEditore::ultimaDidascalia() {
    // Example: NumCampi 5 wants captions 0 to 4.
    return parametro().NumCampi - 1;
}

void FormEditore::showEvent(QShowEvent* event) {
    FinestraModale::showEvent(event);
    // Only the first show is recorded, so showing the dialog again does not move the baseline.
    if (!opened_) opened_ = shown();
}

void FormEditore::reject() {
    // Unchanged or never shown closes at once. On Yes, a successful salva has already closed the
    // dialog, and a refused one leaves it open. Any other answer but No also keeps it open.
    if (opened_ && shown() != *opened_) {
        const Answer answer = askToSaveChanges(finestre_, fileModificato);
        if (answer == Answer::Yes) salva(); // stays open when SALVA refuses
        if (answer != Answer::No) return;
    }
    QDialog::reject();
}

QStringList FormEditore::shown() const {
    // Righe, then each line edit's text with + or - for enabled, then each checkable button.
    // findChildren picks up the subclasses' boxes too, hidden ones included.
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
    // ApriEditor reads DaSalvare after the modal dialog returns, to decide whether to rewrite the
    // file.
    parametro().DaSalvare = true;
    accept();
}

void FormEditore::avvisa(const std::string& testo) {
    finestre_.message(testo, "", Buttons::Ok);
}

bool FormEditore::confermaEliminazione(const std::string& domanda) {
    return finestre_.message(domanda, "Questions", Buttons::YesNo) == Answer::Yes;
}
