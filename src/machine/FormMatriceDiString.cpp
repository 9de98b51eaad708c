#include "machine/FormMatriceDiString.h"

#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/TestiAdattati.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const AnatomiaEditore anatomia = {
    .form = {980, 308},
    .esc = {8, 8, 73, 49},
    .ok = {88, 8, 97, 49},
    .add = {192, 8, 81, 25},
    .del = {200, 32, 65, 25},
    .puntiAdd = 9.75,
    .puntiDel = 8.25,
    .frameDescrizione = {392, 0, 585, 73},
    .descrizione = {8, 16, 569, 49},
};
} // namespace

FormMatriceDiString::FormMatriceDiString(StatoApplicazione& stato, DialoghiFinestre& finestre,
                                         QWidget* parent)
    : FormEditore(stato, finestre, anatomia, parent) {
    setObjectName("FormMatriceDiString");
    PAGEUP_B = new QPushButton(QStringLiteral("PAGINA SUCCESSIVA"), this);
    PAGEUP_B->setObjectName("PAGEUP_B");
    PAGEUP_B->setGeometry(280, 8, 105, 33);
    PAGEUP_B->setFont(fontGrassetto(font(), 8.25));
    adattaCaption(PAGEUP_B);
    PAGEDOWN_B = new QPushButton(QStringLiteral("PRECEDENTE"), this);
    PAGEDOWN_B->setObjectName("PAGEDOWN_B");
    PAGEDOWN_B->setGeometry(288, 40, 89, 25);
    connect(PAGEUP_B, &QPushButton::clicked, this, [this] { paginaSuccessiva(); });
    connect(PAGEDOWN_B, &QPushButton::clicked, this, [this] { paginaPrecedente(); });

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(0, 72, 977, 233);
    for (int r = 0; r < RigheGriglia; ++r) {
        Label3[r] = new QLabel(Frame2);
        Label3[r]->setObjectName(QStringLiteral("Label3(%1)").arg(r));
        Label3[r]->setGeometry(8, 16 + 16 * r, 250, 17);
        Label3[r]->setTextFormat(Qt::PlainText);
    }
    // Created column by column, so Tab goes down a column and then to the next one.
    for (int c = 0; c < Colonne; ++c) {
        for (int r = 0; r < RigheGriglia; ++r) {
            // Box indices run column-major: index RigheGriglia * c + r.
            const int i = RigheGriglia * c + r;
            Param[i] = new CasellaTesto(Frame2);
            Param[i]->setObjectName(QStringLiteral("Param(%1)").arg(i));
            Param[i]->setGeometry(256 + 48 * c, 16 + 16 * r, 43, 19);
            Param[i]->setEnabled(false);
            Param[i]->setVisible(false);
        }
    }

    InsLabel_MDS();
    PaginaCorrente = 0;
    // With a hidden key, grid row r shows field r + 1.
    PrimoCampo = parametro().ChiaveNascosta ? 1 : 0;
    PAGEDOWN_B->setEnabled(false);
    // ADD and DEL work on page 0 only while its columns are not all taken.
    ADD_B->setEnabled(parametro().Righe < Colonne);
    DEL_B->setEnabled(parametro().Righe < Colonne);
    mostraPagina(0);
}

void FormMatriceDiString::didascalia(int i, const QString& testo) {
    mostraDidascalia(*Label3[static_cast<size_t>(i)], testo);
}

int FormMatriceDiString::colonneDellaPagina(int p) {
    // Example: on page 1 (p = Colonne) with Righe = Colonne + 3, the page shows 3 columns.
    return std::clamp(parametro().Righe - p, 0, Colonne);
}

int FormMatriceDiString::righeUsate() const {
    // Fields shown per column: NumCampi without the hidden key, capped at the grid's rows.
    return std::clamp(stato_.ParametroCorrente.NumCampi - PrimoCampo, 0, RigheGriglia);
}

void FormMatriceDiString::mostraColonna(int c, bool visibile) {
    for (int r = 0; r < righeUsate(); ++r) {
        casella(c, r)->setEnabled(visibile);
        casella(c, r)->setVisible(visibile);
    }
}

void FormMatriceDiString::mostraPagina(int p) {
    const int m = colonneDellaPagina(p);
    // PAGEUP leads to the next page, so it is enabled only on page 0, and PAGEDOWN only on page 1.
    PAGEUP_B->setEnabled(p == 0);
    PAGEDOWN_B->setEnabled(p != 0);
    for (int c = 0; c < Colonne; ++c) {
        for (int r = 0; r < righeUsate(); ++r) {
            const auto campo = static_cast<size_t>(r + PrimoCampo);
            // Columns past the page's lines are blanked, so no text of the other page remains in
            // them.
            casella(c, r)->setText(c < m ? fromCp1252(tabella()(campo, static_cast<size_t>(p + c)))
                                         : QString());
        }
        mostraColonna(c, c < m);
    }
}

void FormMatriceDiString::memorizzaPagina(int p) {
    // Only the columns of existing lines are written back; column c of the page is line p + c.
    const int m = colonneDellaPagina(p);
    for (int c = 0; c < m; ++c)
        for (int r = 0; r < righeUsate(); ++r)
            tabella().imposta(static_cast<size_t>(r + PrimoCampo), static_cast<size_t>(p + c),
                              toCp1252(casella(c, r)->text()));
}

void FormMatriceDiString::paginaSuccessiva() {
    // The page being left is stored before its boxes are overwritten.
    memorizzaPagina(inizioPagina());
    PaginaCorrente = 1;
    mostraPagina(Colonne);
    // On page 1, ADD and DEL are enabled unless its columns are all taken.
    if (parametro().Righe < 2 * Colonne) {
        ADD_B->setEnabled(true);
        DEL_B->setEnabled(true);
    }
}

void FormMatriceDiString::paginaPrecedente() {
    memorizzaPagina(inizioPagina());
    PaginaCorrente = 0;
    mostraPagina(0);
    ADD_B->setEnabled(false);
    DEL_B->setEnabled(false);
}

QStringList FormMatriceDiString::shown() const {
    // Covers every line. Lines on this page come from their boxes. Lines of the other page come
    // from the table, since the boxes now show another page.
    const int righe = stato_.ParametroCorrente.Righe;
    QStringList state{QString::number(righe)};
    const int inizio = inizioPagina();
    for (int c = 0; c < righe; ++c) {
        const bool inVista = c >= inizio && c < inizio + Colonne;
        for (int r = 0; r < righeUsate(); ++r)
            state << (inVista ? casella(c - inizio, r)->text()
                              : fromCp1252(stato_.TabellaValori(static_cast<size_t>(r + PrimoCampo),
                                                                static_cast<size_t>(c))));
    }
    return state;
}

bool FormMatriceDiString::IsEmpty(int colonna) const {
    // -1 means there is no previous column (the first one on the page), so ADD is allowed.
    if (colonna == -1) return false;
    for (int r = 0; r < RigheGriglia; ++r)
        if (!casella(colonna, r)->text().isEmpty()) return false;
    return true;
}

void FormMatriceDiString::aggiungi() {
    auto& p = parametro();
    const int u = p.Righe - inizioPagina();
    // u is the first free column of the page. ADD is refused when the page is full or when the
    // column before u is entirely empty, so blank lines cannot pile up.
    if (u < 0 || u >= Colonne || IsEmpty(u - 1)) {
        avvisa("Non si possono aggiungere altre Colonne");
        return;
    }
    // The new line starts empty: nothing of a column deleted before comes back with it.
    std::vector<std::string> nuova;
    // The new row holds only the key, copied from row 0, when the key is hidden.
    if (p.ChiaveNascosta) nuova.push_back(tabella()(0, 0));
    tabella().impostaRiga(static_cast<size_t>(p.Righe), std::move(nuova));
    // Cleared, so text of a column deleted earlier does not come back.
    for (int r = 0; r < righeUsate(); ++r) casella(u, r)->clear();
    mostraColonna(u, true);
    ++p.Righe;
    if (righeUsate() > 0) casella(u, 0)->setFocus();
}

void FormMatriceDiString::elimina() {
    CancCol_MDS(parametro().Righe - inizioPagina());
}

void FormMatriceDiString::CancCol_MDS(int colonna) {
    // colonna counts the lines on this page; 0 means there is none here to delete.
    if (colonna < 1 || colonna > Colonne) return;
    if (!confermaEliminazione("Vuoi cancellare l'ultima colonna?")) return;
    // The text stays in the boxes, but lowering Righe leaves the column out of memorizzaPagina and
    // shown.
    for (int r = 0; r < righeUsate(); ++r) casella(colonna - 1, r)->setEnabled(false);
    --parametro().Righe;
}

void FormMatriceDiString::salva() {
    // The visible page is stored last, so every line in the table is current when ApriEditor
    // rewrites the file.
    memorizzaPagina(inizioPagina());
    chiudiSalvando();
}
