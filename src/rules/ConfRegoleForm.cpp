/*
 * Builds the geometry rules window on FormEditore: one column of five CasellaTesto boxes per rule,
 * stored column after column in Param, with five field labels and two priority options. The
 * constructor fills the columns from the shared TabellaValori and ParametroCorrente::Righe.
 * aggiungi and elimina change that count one column at a time. salva checks every shown column
 * with ControllaRegola before any cell is written back, then leaves through chiudiSalvando.
 * ModificaRegole runs the window in a loop around LeggiRegole and ScriviRegole, so a failed write
 * can reopen it on the edited table.
 */
#include "rules/ConfRegoleForm.h"

#include "common/Numeri.h"
#include "rules/Regole.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"
#include "ui/TestiAdattati.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Places FormEditore's ESC, OK, ADD and DEL buttons and its description frame in the 781 by 214
// form; the constructor places the priority and rule frames below them.
const AnatomiaEditore anatomia = {
    .form = {781, 214},
    .esc = {8, 8, 73, 33},
    .ok = {88, 8, 97, 33},
    .add = {192, 8, 81, 25},
    .del = {280, 8, 65, 25},
    .puntiAdd = 9.75,
    .puntiDel = 8.25,
    .frameDescrizione = {392, 0, 385, 97},
    .descrizione = {8, 16, 369, 73},
};

// Red is in the low byte, green in the next, blue above: 255 gives pure red, 65280 pure green.
QColor coloreQt(uint32_t colore) {
    return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
}

} // namespace

ConfRegoleForm::ConfRegoleForm(StatoApplicazione& stato, DialoghiFinestre& finestre,
                               QWidget* parent)
    : FormEditore(stato, finestre, anatomia, parent) {
    setObjectName("ConfRegoleForm");

    FramePriorita = new QGroupBox(QStringLiteral("Priorit\u00e0"), this);
    FramePriorita->setObjectName("FramePriorita");
    FramePriorita->setGeometry(0, 56, 385, 41);
    priorita_ = new QButtonGroup(this);
    const QRect opzioni[] = {{8, 16, 161, 17}, {176, 16, 193, 17}};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(FramePriorita);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setGeometry(opzioni[i]);
        priorita_->addButton(Option1[i], i);
    }

    FrameRegole = new QGroupBox(this);
    FrameRegole->setObjectName("FrameRegole");
    FrameRegole->setGeometry(0, 96, 777, 113);
    for (int r = 0; r < Righe; ++r) {
        Label3[r] = new QLabel(FrameRegole);
        Label3[r]->setObjectName(QStringLiteral("Label3(%1)").arg(r));
        Label3[r]->setGeometry(8, 16 + 16 * r, 133, 17);
        Label3[r]->setTextFormat(Qt::PlainText); // texts of the settings file, never markup
    }
    // Boxes are numbered column by column: box 7 is column 1, row 2, at x 200, y 48. Every box
    // starts hidden and disabled; only the columns of existing rules are shown.
    for (int i = 0; i < Colonne * Righe; ++i) {
        const int c = i / Righe, r = i % Righe;
        Param[i] = new CasellaTesto(FrameRegole);
        Param[i]->setObjectName(QStringLiteral("Param(%1)").arg(i));
        Param[i]->setGeometry(152 + 48 * c, 16 + 16 * r, 43, 19);
        Param[i]->installEventFilter(this);
        Param[i]->setEnabled(false);
        Param[i]->setVisible(false);
    }

    InsLabel_MDS();
    const int n = parametro().Righe;
    // Only the n rules read are filled, at most 13. Each cell is read with the same pair of
    // indices that salva writes.
    for (int c = 0; c < n && c < Colonne; ++c) {
        for (int r = 0; r < Righe; ++r) {
            const int i = Righe * c + r;
            Param[i]->setText(fromCp1252(tabella()(static_cast<size_t>(r), c + 1)));
            Param[i]->setCursorPosition(0); // a long value shows its start in the narrow box
            if (CasellaColore(i)) coloraCasella(i);
        }
        mostraColonna(c, true);
    }
    // Priority "1" selects the first option; any other text, empty included, selects the second,
    // which salva writes back as "2".
    Option1[tabella()(1, 0) == "1" ? 0 : 1]->setChecked(true);
}

void ConfRegoleForm::didascalia(int i, const QString& testo) {
    if (i < Righe)
        mostraDidascalia(*Label3[static_cast<size_t>(i)], testo);
    else
        Option1[static_cast<size_t>(i - Righe)]->setText(testo);
}

// Subtracts whole columns: index 13 goes to 8, then 3, so the fourth box of column 2 is a colour
// box; index 5 stays 5 and is not.
bool ConfRegoleForm::CasellaColore(int indice) const {
    while (indice > Righe) indice -= Righe;
    return indice == 3;
}

bool ConfRegoleForm::IsEmpty(int colonna) const {
    if (colonna < 0 || colonna >= Colonne) return false;
    for (int r = 0; r < Righe; ++r)
        if (!Param[Righe * colonna + r]->text().isEmpty()) return false;
    return true;
}

void ConfRegoleForm::mostraColonna(int colonna, bool mostra) {
    for (int r = 0; r < Righe; ++r) {
        Param[Righe * colonna + r]->setEnabled(mostra);
        Param[Righe * colonna + r]->setVisible(mostra);
    }
}

// A text that is not a colour returns before the palette is touched. A box holding 0 gets a black
// background and white text.
void ConfRegoleForm::coloraCasella(int indice) {
    CasellaTesto* casella = Param[indice];
    const auto colore = ColoreRegola(toCp1252(casella->text()));
    if (!colore) return;
    QPalette palette = casella->palette();
    const QColor sfondo = coloreQt(*colore);
    palette.setColor(QPalette::Base, sfondo);
    // The typed number stays readable on a dark colour.
    palette.setColor(QPalette::Text, sfondo.lightness() < 128 ? Qt::white : Qt::black);
    casella->setPalette(palette);
}

// Only a double click on a colour box is consumed; every other event, including a double click on
// any other box, goes on to FormEditore.
bool ConfRegoleForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < Colonne * Righe; ++i) {
            if (watched != Param[i] || !CasellaColore(i)) continue;
            Param_DblClick(i);
            return true;
        }
    }
    return FormEditore::eventFilter(watched, event);
}

// Cancelling the dialog leaves the box as it was; a chosen colour replaces the text with its
// number and recolours the box.
void ConfRegoleForm::Param_DblClick(int indice) {
    const auto scelto = finestre_.chooseColour(ColoreIniziale(toCp1252(Param[indice]->text())));
    if (!scelto) return;
    Param[indice]->setText(fromCp1252(FormattaNumero(*scelto, 1, 0)));
    coloraCasella(indice);
}

// Refused when the last rule's boxes are all empty or 10 rules exist; a file read with 11 to 13
// rules is shown whole but gets no more. The boxes are cleared because elimina only hides a column
// and keeps its text.
void ConfRegoleForm::aggiungi() {
    const int n = parametro().Righe;
    if ((n > 0 && IsEmpty(n - 1)) || n >= MassimoRegole) {
        avvisa("Non si possono aggiungere altre Colonne");
        return;
    }
    parametro().Righe = n + 1;
    for (int r = 0; r < Righe; ++r) {
        Param[Righe * n + r]->clear();
        Param[Righe * n + r]->setPalette(QPalette()); // a colour left by a deleted rule goes
    }
    mostraColonna(n, true);
    Param[Righe * n]->setFocus();
}

// Confirmation comes before the count check. The hidden column keeps its text, but salva reads
// only columns below Righe, so that text is never written.
void ConfRegoleForm::elimina() {
    if (finestre_.message("Vuoi eliminare l'ultima colonna?", "Questions", Buttons::YesNo) !=
        Answer::Yes)
        return;
    const int n = parametro().Righe;
    if (n < 1) return;
    parametro().Righe = n - 1;
    mostraColonna(n - 1, false);
}

// Every shown column is checked before any cell is set, so a refused rule leaves TabellaValori
// unchanged and the window open.
void ConfRegoleForm::salva() {
    const int n = parametro().Righe;
    std::vector<std::string> nomi;
    for (const QLabel* l : Label3) nomi.push_back(toCp1252(l->text()));
    std::vector<std::vector<std::string>> regole;
    for (int c = 0; c < n; ++c) {
        std::vector<std::string> valori;
        for (int r = 0; r < Righe; ++r) valori.push_back(toCp1252(Param[Righe * c + r]->text()));
        if (const auto perche = ControllaRegola(c + 1, valori, nomi)) {
            avvisa(*perche + "\nLe regole non sono state salvate.");
            return;
        }
        regole.push_back(std::move(valori));
    }
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < Righe; ++r)
            tabella().imposta(static_cast<size_t>(r), static_cast<size_t>(c + 1), regole[c][r]);
    tabella().imposta(0, 0, FormattaNumero(n, 1, 0));
    tabella().imposta(1, 0, Option1[0]->isChecked() ? "1" : "2");
    chiudiSalvando();
}

// Each pass builds a fresh window in its own scope, so the window is gone before the file is
// written. Closing without SALVA leaves DaSalvare false and ends the loop. After a failed write, a
// retry clears DaSalvare, so closing without SALVA next time writes nothing.
void ModificaRegole(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent) {
    ParametroCorrente& p = stato.ParametroCorrente;
    p.Nome = "RegoleGeometria";
    p.DaSalvare = false;
    p.NumCampi = CampiRegola;
    if (const Status letto = LeggiRegole(stato, RecordRegole); !letto) {
        finestre.message(letto.error, "", Buttons::Ok);
        return;
    }
    for (;;) {
        {
            ConfRegoleForm form(stato, finestre, parent);
            form.fileModificato = FileRegole;
            finestre.showModal(form);
        }
        if (!p.DaSalvare) return;
        const Status scritto = ScriviRegole(stato, RecordRegole);
        if (scritto) return;
        // The edited rules are still in TabellaValori: the window can show them again.
        if (!finestre.ask("Le regole di geometria non sono state salvate.\n" + scritto.error +
                              "\nVuoi riaprire le regole per salvarle di nuovo?",
                          "File Error"))
            return;
        p.DaSalvare = false;
    }
}
