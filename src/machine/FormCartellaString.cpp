/*
 * The single-value editor for a text, folder or file, kept in field 1 of row 0. "..." opens a
 * folder or file dialog depending on TipoEditor and is hidden for Testo. ADD and DEL switch Righe
 * between 1 and 0. SALVA stores the text through ValorePercorso, which gets the kind, unless the
 * box is blank.
 */
#include "machine/FormCartellaString.h"

#include "common/Dialoghi.h"
#include "common/Text.h"
#include "machine/ValoriPercorso.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/TestiAdattati.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
const AnatomiaEditore anatomia = {
    .form = {477, 161},
    .esc = {0, 8, 65, 73},
    .ok = {72, 8, 81, 73},
    .add = {160, 8, 73, 41},
    .del = {160, 56, 73, 25},
    .puntiAdd = 9.75,
    .puntiDel = 8.25,
    .frameDescrizione = {240, 0, 233, 89},
    .descrizione = {8, 16, 217, 65},
    .descrizioneGrassetto = false,
};

// Only these two kinds browse folders; the other kinds with "..." browse files.
bool cartella(int tipo) {
    return tipo == tipo_editor::CartellaSenzaBarra || tipo == tipo_editor::CartellaConBarra;
}
} // namespace

FormCartellaString::FormCartellaString(StatoApplicazione& stato, DialoghiFinestre& finestre,
                                       QWidget* parent)
    : FormEditore(stato, finestre, anatomia, parent) {
    setObjectName("FormCartellaString");
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(0, 88, 473, 73);
    Label3 = new QLabel(Frame2);
    Label3->setObjectName("Label3(0)");
    Label3->setGeometry(8, 16, 461, 17);
    Label3->setTextFormat(Qt::PlainText);
    Param = new CasellaTesto(Frame2);
    Param->setObjectName("Param(0)");
    Param->setGeometry(8, 40, 427, 19);
    Param->setEnabled(false);
    Param->setVisible(false);
    Trova_B = new QPushButton(QStringLiteral("..."), Frame2);
    Trova_B->setObjectName("Trova_B");
    Trova_B->setGeometry(440, 40, 25, 17);
    connect(Trova_B, &QPushButton::clicked, this, [this] { trova(); });

    // A free text has nothing to browse, so the button is hidden and disabled.
    if (parametro().TipoEditor == tipo_editor::Testo) {
        Trova_B->setEnabled(false);
        Trova_B->setVisible(false);
    }
    InsLabel_MDS();
    if (parametro().Righe >= 1) {
        // Field 0 is the key; the value lives in field 1 of the single row.
        Param->setText(fromCp1252(tabella()(1, 0)));
        mostraCasella();
    }
}

void FormCartellaString::didascalia(int, const QString& testo) {
    mostraDidascalia(*Label3, testo);
}

void FormCartellaString::mostraCasella() {
    Param->setEnabled(true);
    Param->setVisible(true);
}

void FormCartellaString::trova() {
    const int tipo = parametro().TipoEditor;
    std::string scelto;
    if (cartella(tipo)) {
        scelto = SfogliaCartella(finestre_,
                                 "Selezionare la cartella per la chiave: " + parametro().Nome);
    } else {
        // The file dialog starts from the current box text, taken against PercorsoBase.
        const auto partenza = PartenzaScegliFile(toCp1252(Param->text()), stato_.PercorsoBase);
        std::string nome = partenza.nome;
        scelto = ScegliFile(finestre_, partenza.cartella, nome, "File");
        // For NomeFile the box gets nome, not the full choice; PercorsoFile keeps the full choice.
        if (!scelto.empty() && tipo == tipo_editor::NomeFile) scelto = nome;
    }
    // A cancelled dialog leaves the box as it was.
    if (!scelto.empty()) Param->setText(fromCp1252(scelto));
}

void FormCartellaString::aggiungi() {
    // Only one line exists, so ADD works only when the parameter is absent.
    if (parametro().Righe >= 1) {
        avvisa("Non si possono aggiungere altre Colonne");
        return;
    }
    parametro().Righe = 1;
    mostraCasella();
    Param->setFocus();
}

void FormCartellaString::CancCol_MDS() {
    if (!confermaEliminazione()) return;
    // The text stays in the box; Righe 0 marks the parameter as absent.
    Param->setEnabled(false);
    parametro().Righe = 0;
}

bool FormCartellaString::IsEmpty() const {
    // A box of only blanks counts as empty.
    return trimBlanks(toCp1252(Param->text())).empty();
}

void FormCartellaString::salva() {
    if (IsEmpty()) {
        // A blank box with a line present refuses to save and stays open; with none, it closes
        // with DaSalvare set.
        if (parametro().Righe > 0) {
            avvisa("Non posso salvare un parametro vuoto (senza valori)");
            return;
        }
    } else {
        // The text is shaped for its kind by ValorePercorso before it is stored.
        tabella().imposta(1, 0, ValorePercorso(toCp1252(Param->text()), parametro().TipoEditor));
    }
    chiudiSalvando();
}
