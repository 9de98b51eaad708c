/*
 * Edits a one-value option parameter through eight radio buttons in one exclusive group. Only the
 * first NumCampi buttons, clamped to 0..8, are ever enabled and shown. The constructor builds all
 * eight hidden and disabled, then, if the parameter already has a row, shows the used ones and
 * checks the one named by cell (1, 0) of the table. aggiungi creates the single row, and
 * CancCol_MDS disables the buttons and sets Righe to 0. salva writes the chosen option, stores
 * NumCampi as 2 and closes.
 */
#include "machine/FormOpzioni.h"

#include "common/Numeri.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
const AnatomiaEditore anatomia = {
    .form = {334, 287},
    .esc = {8, 8, 89, 33},
    .ok = {104, 8, 105, 33},
    .add = {224, 8, 97, 17},
    .del = {232, 24, 81, 17},
    .puntiAdd = 8.25,
    .puntiDel = 8.25,
    .titoloDescrizione = "Descrizione Parametro",
    .frameDescrizione = {1, 48, 329, 65},
    .descrizione = {8, 16, 313, 41},
};
} // namespace

FormOpzioni::FormOpzioni(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent)
    : FormEditore(stato, finestre, anatomia, parent) {
    setObjectName("FormOpzioni");
    Frame2 = new QGroupBox(QStringLiteral("Scelta Opzione"), this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(1, 112, 329, 169);
    gruppo_ = new QButtonGroup(this);
    for (int i = 0; i < NumeroOpzioni; ++i) {
        Option1[i] = new QRadioButton(Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setGeometry(8, 24 + 16 * i, 315, 17);
        Option1[i]->setEnabled(false);
        Option1[i]->setVisible(false);
        gruppo_->addButton(Option1[i], i);
    }

    InsLabel_MDS();
    // With no row yet, every button stays hidden until ADD.
    if (parametro().Righe >= 1) {
        mostraOpzioni();
        const int v = toInt16(LeggiNumero(tabella()(1, 0)));
        // A stored number at or beyond the buttons shown checks none: value 5 with NumCampi 3
        // leaves all three unchecked.
        scegli(v < opzioniUsate() ? v : -1);
    }
}

int FormOpzioni::opzioniUsate() {
    // NumCampi 12 gives 8 and a negative count gives 0, so the loops over the buttons never leave
    // the array.
    return std::clamp(parametro().NumCampi, 0, NumeroOpzioni);
}

void FormOpzioni::mostraOpzioni() {
    for (int i = 0; i < opzioniUsate(); ++i) {
        Option1[i]->setEnabled(true);
        Option1[i]->setVisible(true);
    }
}

void FormOpzioni::scegli(int opzione) {
    // An exclusive group never lets every button go unchecked.
    gruppo_->setExclusive(false);
    for (int i = 0; i < NumeroOpzioni; ++i) Option1[i]->setChecked(i == opzione);
    gruppo_->setExclusive(true);
}

int FormOpzioni::opzioneScelta() const {
    for (int i = 0; i < NumeroOpzioni; ++i)
        if (Option1[i]->isChecked() && i < stato_.ParametroCorrente.NumCampi) return i;
    return -1;
}

void FormOpzioni::didascalia(int i, const QString& testo) {
    Option1[static_cast<size_t>(i)]->setText(testo);
}

void FormOpzioni::aggiungi() {
    if (parametro().Righe >= 1) {
        avvisa("Non si possono aggiungere altre Colonne");
        return;
    }
    parametro().Righe = 1;
    mostraOpzioni();
    // With NumCampi 0 there is no button to check, so the row exists with nothing selected.
    if (opzioniUsate() == 0) return;
    scegli(0);
    Option1[0]->setFocus();
}

void FormOpzioni::CancCol_MDS() {
    if (!confermaEliminazione()) return;
    // The buttons stay visible but disabled; their checked state is left as it was.
    for (int i = 0; i < opzioniUsate(); ++i) Option1[i]->setEnabled(false);
    parametro().Righe = 0;
}

void FormOpzioni::salva() {
    // No selection is stored as 0, the first option.
    const int v = std::max(opzioneScelta(), 0);
    tabella().imposta(1, 0, FormattaNumero(v, 1, 0));
    parametro().NumCampi = 2;
    chiudiSalvando();
}
