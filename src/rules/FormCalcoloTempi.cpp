/*
 * Shows and changes the time-calculation mode of the machine named in
 * StatoApplicazione::MacchinaCorrente. The constructor reads the captions and the mode, keeps the
 * option it read in letta_, and disables the option frame when the machine has neither key.
 * Whether that frame is enabled decides whether OK writes and whether closing asks first. The
 * removal button clears the machine's section and then disables the frame, so after it OK and ESC
 * write nothing.
 */
#include "rules/FormCalcoloTempi.h"

#include "machine/FormEditore.h"
#include "rules/CalcoloTempi.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/TestiAdattati.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {
QPushButton* pulsante(QWidget* form, const char* nome, const QString& testo, const QRect& dove) {
    auto* b = new QPushButton(testo, form);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(dove);
    return b;
}
} // namespace

FormCalcoloTempi::FormCalcoloTempi(StatoApplicazione& stato, DialoghiFinestre& finestre,
                                   QWidget* parent)
    : QDialog(parent), stato_(stato), finestre_(finestre) {
    setObjectName("FormCalcoloTempi");
    QFont base = font();
    base.setPointSizeF(8.25);
    setFont(base);
    setFixedSize(190, 205);
    setWindowTitle(fromCp1252(stato.MacchinaCorrente));

    FraCalcolotempi = new QGroupBox(QStringLiteral("Tipo Calcolo tempi"), this);
    FraCalcolotempi->setObjectName("FraCalcolotempi");
    FraCalcolotempi->setGeometry(1, 0, 185, 113);
    gruppo_ = new QButtonGroup(this);
    for (int i = 0; i < OpzioniCalcoloTempi; ++i) {
        Option1[i] = new QRadioButton(FraCalcolotempi);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setGeometry(16, 16 + 32 * i, 153, 25);
        gruppo_->addButton(Option1[i], i);
    }
    Command = pulsante(this, "Command", {}, {1, 120, 185, 49});
    OK_B = pulsante(this, "OK_B", QStringLiteral("OK"), {1, 176, 57, 25});
    ESC_B = pulsante(this, "ESC_B", QStringLiteral("ESC"), {112, 176, 73, 25});
    OK_B->setDefault(true);

    const TestiCalcoloTempi testi = LeggiTestiCalcoloTempi(stato.Lingua, stato.FileImpostazioni);
    FraCalcolotempi->setTitle(fromCp1252(testi.descrizione));
    for (int i = 0; i < OpzioniCalcoloTempi; ++i)
        Option1[i]->setText(fromCp1252(testi.opzioni[static_cast<size_t>(i)]));
    mostraTestoPulsante(*Command, fromCp1252(testi.comando));

    const ModoCalcoloTempi modo = LeggiModoCalcoloTempi(stato.MacchinaCorrente);
    letta_ = modo.opzione;
    Option1[modo.opzione]->setChecked(true);
    // A machine with neither key gets no choice: OK then only closes.
    FraCalcolotempi->setEnabled(modo.modificabile);

    connect(OK_B, &QPushButton::clicked, this, [this] { OK_B_Click(); });
    connect(ESC_B, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command, &QPushButton::clicked, this, [this] { Command_Click(); });
}

// An empty group gives checkedId -1, read as option 0.
int FormCalcoloTempi::opzioneScelta() const {
    return std::max(gruppo_->checkedId(), 0);
}

// Writes only while the frame is enabled; once it is disabled, OK only accepts.
void FormCalcoloTempi::OK_B_Click() {
    if (FraCalcolotempi->isEnabled()) {
        const Status scritto = ScriviModoCalcoloTempi(stato_.MacchinaCorrente, opzioneScelta());
        if (!scritto) {
            // The window stays open: the choice is not lost, and ESC leaves without it.
            finestre_.message("Il tipo di calcolo dei tempi di " + stato_.MacchinaCorrente +
                                  " non \xe8 stato salvato.\n" + scritto.error,
                              "File Error", Buttons::Ok);
            return;
        }
    }
    accept();
}

// Cancel on the question keeps the window open, and No closes it without writing. Yes runs OK,
// which has already accepted on success, so returning here avoids a reject after that accept.
void FormCalcoloTempi::reject() {
    if (FraCalcolotempi->isEnabled() && opzioneScelta() != letta_) {
        const Answer answer = askToSaveChanges(finestre_, FileTecnologia);
        if (answer == Answer::Yes) OK_B_Click(); // stays open when the write fails
        if (answer != Answer::No) return;
    }
    QDialog::reject();
}

// On a failure the frame stays enabled, so the choice can still be written or the removal tried
// again.
void FormCalcoloTempi::Command_Click() {
    const Status azzerato = AzzeraTempiMacchina(stato_.MacchinaCorrente);
    if (!azzerato) {
        finestre_.message("Le impostazioni dei tempi di " + stato_.MacchinaCorrente +
                              " non sono state tolte.\n" + azzerato.error,
                          "File Error", Buttons::Ok);
        return;
    }
    FraCalcolotempi->setEnabled(false);
}

// Esc goes through the ESC button, so it reaches reject and its question just as a click does.
void FormCalcoloTempi::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ESC_B->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Centred on the screen before the base class shows it.
void FormCalcoloTempi::showEvent(QShowEvent* event) {
    centraSulloSchermo(*this);
    QDialog::showEvent(event);
}
