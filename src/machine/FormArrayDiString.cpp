/*
 * The list editor for one line. Field 0 stays out of sight, and box i maps to field i + 1 of row
 * 0. NumCampi decides how many boxes are live. Righe is 0 or 1: ADD sets 1 and reveals the boxes,
 * DEL disables them and sets 0. SALVA writes the boxes back unless all are empty.
 */
#include "machine/FormArrayDiString.h"

#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/TestiAdattati.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const AnatomiaEditore anatomia = {
    .form = {281, 364},
    .esc = {0, 8, 81, 33},
    .ok = {88, 8, 113, 33},
    .add = {208, 8, 73, 17},
    .del = {208, 24, 73, 17},
    .frameDescrizione = {0, 40, 281, 89},
    .descrizione = {8, 16, 265, 65},
};
} // namespace

FormArrayDiString::FormArrayDiString(StatoApplicazione& stato, DialoghiFinestre& finestre,
                                     QWidget* parent)
    : FormEditore(stato, finestre, anatomia, parent) {
    setObjectName("FormArrayDiString");
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(0, 128, 281, 233);
    // Every box starts hidden and disabled; only the used ones are revealed later.
    for (int i = 0; i < NumeroCaselle; ++i) {
        Label3[i] = new QLabel(Frame2);
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[i]->setGeometry(8, 16 + 16 * i, 220, 17);
        Label3[i]->setTextFormat(Qt::PlainText); // texts of the settings file, never markup
        Param[i] = new CasellaTesto(Frame2);
        Param[i]->setObjectName(QStringLiteral("Param(%1)").arg(i));
        Param[i]->setGeometry(232, 16 + 16 * i, 43, 19);
        Param[i]->setEnabled(false);
        Param[i]->setVisible(false);
    }

    InsLabel_MDS();
    if (parametro().Righe >= 1) {
        // Example: NumCampi 5 fills boxes 0 to 3 from fields 1 to 4.
        for (int i = 0; i < caselleUsate(); ++i)
            Param[i]->setText(fromCp1252(tabella()(static_cast<size_t>(i + PrimoCampo), 0)));
        mostraCaselle();
    }
}

int FormArrayDiString::caselleUsate() {
    // Example: NumCampi 0 gives 0 boxes; NumCampi 20 is capped at NumeroCaselle, 13.
    return std::clamp(parametro().NumCampi - 1, 0, NumeroCaselle);
}

void FormArrayDiString::mostraCaselle() {
    for (int i = 0; i < caselleUsate(); ++i) {
        Param[i]->setEnabled(true);
        Param[i]->setVisible(true);
    }
}

void FormArrayDiString::didascalia(int i, const QString& testo) {
    mostraDidascalia(*Label3[static_cast<size_t>(i)], testo);
}

void FormArrayDiString::aggiungi() {
    if (parametro().Righe >= 1) {
        // A list holds at most one line, so ADD works only when the parameter is absent.
        avvisa("Non si possono aggiungere altre Colonne");
        return;
    }
    parametro().Righe = 1;
    mostraCaselle();
    if (caselleUsate() > 0) Param[0]->setFocus();
}

void FormArrayDiString::CancCol_MDS() {
    if (!confermaEliminazione()) return;
    // The texts stay in the boxes; Righe 0 marks the parameter as absent, as when it was not
    // found.
    for (int i = 0; i < caselleUsate(); ++i) Param[i]->setEnabled(false);
    parametro().Righe = 0;
}

bool FormArrayDiString::IsEmpty() const {
    // Checks all 13 boxes, hidden ones included; those are never filled, so they stay empty.
    return std::all_of(Param.begin(), Param.end(),
                       [](const CasellaTesto* c) { return c->text().isEmpty(); });
}

void FormArrayDiString::salva() {
    if (IsEmpty()) {
        // All empty with a line present refuses and leaves the editor open. All empty without a
        // line closes with DaSalvare set and writes no values.
        if (parametro().Righe > 0) {
            avvisa("Non posso salvare un parametro vuoto (senza valori)");
            return;
        }
    } else {
        // Values beyond the boxes keep what the file held.
        for (int i = 0; i < caselleUsate(); ++i)
            tabella().imposta(static_cast<size_t>(i + PrimoCampo), 0, toCp1252(Param[i]->text()));
    }
    chiudiSalvando();
}
