/*
 * Edits a turret parameter made of a priority box and up to File rows of PerFila stations, each
 * with three text boxes and a tick box. The constructor builds the widgets of every row and reads
 * the priority from cell (2, 0). For each station of the first Righe rows it loads the station's
 * table line and records in lette_ both the text read and what it showed; rows past Righe are
 * hidden and disabled. aggiungi and elimina move the row count by one. salva builds every station
 * line before writing the header cells and the lines, then stores Righe as rows plus one.
 */
#include "machine/FormTorrettaUT.h"

#include "common/Numeri.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const AnatomiaEditore anatomia = {
    .form = {794, 513},
    .esc = {8, 8, 97, 33},
    .ok = {120, 8, 121, 41},
    .add = {264, 8, 113, 33},
    .del = {264, 56, 113, 33},
    .puntiAdd = 9.75,
    .puntiDel = 8.25,
    .frameDescrizione = {392, 0, 401, 97},
    .descrizione = {8, 16, 385, 73},
    .descrizioneGrassetto = false,
};
constexpr int PerFila = torretta::StazioniPerFila;
} // namespace

FormTorrettaUT::FormTorrettaUT(StatoApplicazione& stato, DialoghiFinestre& finestre,
                               QWidget* parent)
    : FormEditore(stato, finestre, anatomia, parent) {
    setObjectName("FormTorrettaUT");
    Frame3 = new QGroupBox(QString::fromLatin1("Priorit\xe0"), this);
    Frame3->setObjectName("Frame3");
    Frame3->setGeometry(0, 56, 209, 41);
    Label1 = new QLabel(Frame3);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 16, 145, 17);
    Label1->setTextFormat(Qt::PlainText);
    Text1 = new CasellaTesto(Frame3);
    Text1->setObjectName("Text1");
    Text1->setGeometry(152, 16, 49, 19);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(0, 96, 793, 417);
    // Each turret row takes 80 pixels, with captions and value boxes at 16-pixel steps and
    // stations 24 pixels apart. For example, station j = 2 of row 1 has its values at x 232, y 96,
    // 112 and 128, and its tick box at y 147.
    for (int i = 0; i < File; ++i) {
        for (int t = 0; t < 4; ++t) {
            QLabel* l = new QLabel(Frame2);
            l->setObjectName(QStringLiteral("Label3(%1)").arg(4 * i + t));
            l->setGeometry(8, 16 + 80 * i + 16 * t, 167, 17);
            l->setTextFormat(Qt::PlainText);
            Label3[4 * i + t] = l;
        }
        // Station by station, so Tab goes through a station's three values, then to the next.
        for (int j = 0; j < PerFila; ++j) {
            const int s = PerFila * i + j;
            for (int k = 0; k < 3; ++k) {
                auto* box = new CasellaTesto(Frame2);
                box->setObjectName(QStringLiteral("Param(%1)").arg(3 * s + k));
                box->setGeometry(184 + 24 * j, 16 + 80 * i + 16 * k, 25, 19);
                box->setEnabled(false);
                box->setVisible(false);
                Param[3 * s + k] = box;
            }
        }
        // Tick boxes are created after all the value boxes of their row, so the default focus
        // order reaches them after those boxes.
        for (int j = 0; j < PerFila; ++j) {
            const int s = PerFila * i + j;
            Check1[s] = new QCheckBox(Frame2);
            Check1[s]->setObjectName(QStringLiteral("Check1(%1)").arg(s));
            Check1[s]->setGeometry(184 + 24 * j, 67 + 80 * i, 13, 13);
        }
    }

    InsLabel_MDS();
    Text1->setText(fromCp1252(tabella()(2, 0)));
    // A stored count above File reads only File rows, and a negative one reads none.
    const int righe = std::clamp(parametro().Righe, 0, File);
    // Sized for every station, so rows added later compare against a default entry with empty
    // text.
    lette_.resize(Stazioni);
    for (int s = 0; s < righe * PerFila; ++s) {
        const auto& parti = tabella().riga(torretta::rigaStazione(s));
        lette_[s] = {TestoLetto(parti), StazioneDaParti(parti)};
        mostraStazione(s, lette_[s].mostrata);
    }
    for (int i = 0; i < File; ++i) {
        abilitaFila(i, i < righe);
        mostraFila(i, i < righe);
    }
    // ADD starts disabled when every row is already in use.
    ADD_B->setEnabled(righe < File);
}

void FormTorrettaUT::didascalia(int i, const QString& testo) {
    if (i == 0) {
        Label1->setText(testo);
        return;
    }
    // Caption 0 goes to the priority label, and caption i (1 to 4) to caption i - 1 of every row;
    // i = 3 sets Label3[2], Label3[6] and so on.
    for (int fila = 0; fila < File; ++fila) Label3[4 * fila + i - 1]->setText(testo);
}

void FormTorrettaUT::mostraStazione(int s, const Stazione& valori) {
    for (int k = 0; k < 3; ++k) Param[3 * s + k]->setText(fromCp1252(valori.valori[k]));
    Check1[s]->setChecked(valori.spuntata);
}

Stazione FormTorrettaUT::stazione(int s) const {
    Stazione st;
    for (int k = 0; k < 3; ++k) st.valori[k] = toCp1252(Param[3 * s + k]->text());
    st.spuntata = Check1[s]->isChecked();
    return st;
}

void FormTorrettaUT::abilitaFila(int fila, bool abilitata) {
    for (int s = PerFila * fila; s < PerFila * (fila + 1); ++s) {
        for (int k = 0; k < 3; ++k) Param[3 * s + k]->setEnabled(abilitata);
        Check1[s]->setEnabled(abilitata);
    }
}

void FormTorrettaUT::mostraFila(int fila, bool visibile) {
    for (int s = PerFila * fila; s < PerFila * (fila + 1); ++s) {
        for (int k = 0; k < 3; ++k) Param[3 * s + k]->setVisible(visibile);
        Check1[s]->setVisible(visibile);
    }
}

bool FormTorrettaUT::StazioneVuota(int s) const {
    for (int k = 0; k < 3; ++k)
        if (!Param[3 * s + k]->text().isEmpty()) return false;
    return true;
}

std::string FormTorrettaUT::SegnoStazione(int s) const {
    return ::SegnoStazione(toCp1252(Param[3 * s]->text()), Check1[s]->isChecked());
}

void FormTorrettaUT::aggiungi() {
    auto& p = parametro();
    // Refuses when all rows are used or the last station of the last row has three empty boxes;
    // with Righe 2 it checks station 2 * PerFila - 1.
    if (p.Righe >= File || (p.Righe > 0 && StazioneVuota(PerFila * p.Righe - 1))) {
        avvisa("Non si possono aggiungere altre Colonne");
        return;
    }
    // The new row's index is the old count, since the increment comes after the read.
    const int fila = p.Righe++;
    abilitaFila(fila, true);
    mostraFila(fila, true);
    if (p.Righe == File) ADD_B->setEnabled(false);
    // Focus goes to the first value of the row's first station, box 3 * (PerFila * fila).
    Param[3 * PerFila * fila]->setFocus();
}

void FormTorrettaUT::elimina() {
    auto& p = parametro();
    if (p.Righe <= 0) return;
    if (!confermaEliminazione("Vuoi eliminare l'ultima riga?")) return;
    // The removed row is only disabled: it stays visible and its boxes keep their text.
    abilitaFila(--p.Righe, false);
}

std::string FormTorrettaUT::testoDaScrivere(int s) const {
    const Stazione ora = stazione(s);
    const auto& letta = lette_[static_cast<size_t>(s)];
    // A station nobody changed keeps its text: rebuilding it could change it ("12:3:_").
    if (ora == letta.mostrata) return letta.testo;
    return TestoStazione(ora);
}

void FormTorrettaUT::salva() {
    auto& p = parametro();
    const int righe = std::clamp(p.Righe, 0, File);
    // The station lines take the table rows the stations were read into: build them all first.
    std::vector<std::vector<std::string>> linee;
    for (int i = 0; i < righe; ++i) {
        std::vector<std::string> stazioni;
        for (int j = 0; j < PerFila; ++j) stazioni.push_back(testoDaScrivere(PerFila * i + j));
        linee.push_back(CampiFila(stazioni));
    }
    // The row count and the priority, reformatted from the number typed, fill the two header
    // cells; station line i then replaces table row i + 1.
    tabella().imposta(1, 0, FormattaNumero(righe, 1, 0));
    tabella().imposta(2, 0, FormattaNumero(LeggiNumero(toCp1252(Text1->text())), 1, 0));
    for (int i = 0; i < righe; ++i)
        tabella().impostaRiga(static_cast<size_t>(i + 1), std::move(linee[i]));
    // The count stored is one more than the turret rows, so 3 rows give Righe 4.
    p.Righe = righe + 1;
    chiudiSalvando();
}
