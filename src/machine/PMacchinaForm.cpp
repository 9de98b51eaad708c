/*
 * Builds the fixed-size machine configuration dialog, a three-tab control whose buttons are
 * children of the tab widget itself rather than of its pages. Each button is recorded in suSchede_
 * with its tab, so mostraScheda can show just the current tab's buttons. Parameter buttons fill
 * ParametroCorrente from their PulsantiParametri entry, while custom buttons get their names from
 * the settings file and their parameter from RichiestaDelPulsante. Either path then opens the
 * guided editor on the file chosen. The constructor creates every button before setting tooltips
 * and names and before picking the tab to show.
 */
#include "machine/PMacchinaForm.h"

#include "common/FileSystem.h"
#include "machine/Descrizioni.h"
#include "machine/EditoriGuidati.h"
#include "machine/Personalizzazioni.h"
#include "machine/PulsantiMacchina.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"

#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <string_view>

namespace {

QFont fontModulo(const QFont& base) {
    QFont f = base;
    f.setPointSizeF(8.25);
    return f;
}

std::string descrizioneGenerale(const std::string& nome, const StatoApplicazione& stato) {
    return LeggiDescrizioni(nome, -1, stato.Lingua, stato.FileImpostazioni).DesGenerale;
}

} // namespace

PMacchinaForm::PMacchinaForm(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent)
    : FinestraModale(parent), stato_(stato), finestre_(finestre) {
    setObjectName("PMacchinaForm");
    setFont(fontModulo(font()));
    setFixedSize(651, 356);
    setWindowTitle(QStringLiteral("Configurazione Macchina"));

    // Buttons stand on the tab control itself, placed from its top left corner (tab strip
    // included); switching tabs shows the buttons of the tab chosen.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setGeometry(1, 8, 649, 313);
    for (const char* scheda : {"Macchina", "PostProcessor", "Personalizzazioni"})
        SSTab1->addTab(new QWidget, QString::fromLatin1(scheda));

    ESC_B = new QPushButton(QStringLiteral("ESC"), this);
    ESC_B->setObjectName("ESC_B");
    ESC_B->setGeometry(0, 320, 649, 33);
    ESC_B->setFont(fontGrassetto(font(), 12));
    impostaPulsanteAnnulla(ESC_B);
    connect(ESC_B, &QPushButton::clicked, this, &QDialog::reject);

    creaPulsanti();
    creaPersonali();
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) { mostraScheda(i); });

    // Loading, in order.
    fileMacchina_ = stato_.PercorsoBase + stato_.FileMacchina;
    filePostProcessor_ = files::inFolder(stato_.PercorsoBase, stato_.NomeTxt);
    setWindowTitle(fromCp1252(stato_.MacchinaCorrente));
    ImpostaSuggerimenti(1);
    for (int n = 0; n < NumeroPersonali; ++n) {
        // An empty name leaves the button disabled with the caption "Not Used".
        const std::string& nome = nomiPersonali_[n] = NomePersonale(n, stato_.FileImpostazioni);
        P_Personal[n]->setText(nome.empty() ? QStringLiteral("Not Used") : fromCp1252(nome));
        P_Personal[n]->setEnabled(!nome.empty());
        adattaCaption(P_Personal[n]);
    }
    // Pass 2 reads the custom buttons' captions, so it must follow the loop that sets them.
    ImpostaSuggerimenti(2);
    // PaginaIniziale 0 opens the first tab and 5 the third. mostraScheda is called directly
    // because selecting the already current first tab emits no currentChanged.
    const int pagina = std::clamp<int>(stato_.PaginaIniziale, 1, 3);
    SSTab1->setCurrentIndex(pagina - 1);
    mostraScheda(pagina - 1);
}

void PMacchinaForm::creaPulsanti() {
    for (const PulsanteParametro& p : PulsantiParametri()) {
        auto* b = new QPushButton(QString::fromLatin1(p.caption), SSTab1);
        b->setObjectName(QString::fromLatin1(p.controllo));
        b->setGeometry(p.left, p.top, p.width, AltezzaPulsante);
        b->setEnabled(p.abilitato);
        adattaCaption(b);
        connect(b, &QPushButton::clicked, this, [this, &p] { premi(p); });
        suSchede_.push_back({b, p.scheda});
        parametri_.push_back({b, &p});
    }
    // Blank buttons without caption or action.
    for (const PulsanteVuoto& v : PulsantiVuoti()) {
        auto* b = new QPushButton(SSTab1);
        b->setObjectName(QString::fromLatin1(v.controllo));
        b->setGeometry(v.left, v.top, 113, AltezzaPulsante);
        // Blank buttons always belong to the second tab.
        suSchede_.push_back({b, 2});
    }
}

void PMacchinaForm::creaPersonali() {
    for (int n = 0; n < NumeroPersonali; ++n) {
        const Rettangolo r = PosizionePersonale(n);
        auto* b = new QPushButton(QStringLiteral("Command1"), SSTab1);
        b->setObjectName(QStringLiteral("P_Personal(%1)").arg(n));
        b->setGeometry(r.left, r.top, r.width, r.height);
        connect(b, &QPushButton::clicked, this, [this, n] { premiPersonale(n); });
        P_Personal[n] = b;
        suSchede_.push_back({b, 3});
    }
}

void PMacchinaForm::mostraScheda(int indice) {
    // Tabs are stored 1 to 3 while indice is 0-based, so index 0 shows the buttons of tab 1.
    for (auto [b, scheda] : suSchede_) b->setVisible(scheda == indice + 1);
}

QPushButton* PMacchinaForm::pulsante(const QString& controllo) const {
    // Only parameter buttons are searched; blank and custom buttons are never found.
    for (auto [b, p] : parametri_)
        if (b->objectName() == controllo) return b;
    return nullptr;
}

void PMacchinaForm::ImpostaSuggerimenti(int passo) {
    if (passo == 1) {
        for (auto [b, p] : parametri_)
            b->setToolTip(fromCp1252(descrizioneGenerale(NomeSuggerimento(*p), stato_)));
        return;
    }
    if (!stato_.DescrizioniPpr) return;
    for (QPushButton* b : P_Personal) {
        // The lookup name comes from the caption, so an unused button is looked up from "Not
        // Used".
        const std::string nome = NomeSuggerimentoPersonale(toCp1252(b->text()));
        b->setToolTip(fromCp1252(descrizioneGenerale(nome, stato_)));
    }
}

void PMacchinaForm::premi(const PulsanteParametro& pulsante) {
    auto& p = stato_.ParametroCorrente;
    p.Nome = pulsante.nome;
    p.NumCampi = pulsante.numCampi;
    p.TipoEditor = pulsante.tipoEditor;
    p.ChiaveNascosta = pulsante.chiaveNascosta;
    // Only the turret button sets SenzaCommento; every other parameter button clears it.
    p.SenzaCommento = std::string_view(pulsante.controllo) == "TORRETTA_UT_B";
    const std::string& file =
        pulsante.file == FileParametri::Macchina ? fileMacchina_ : filePostProcessor_;
    ApriEditorGuidato(file, stato_, finestre_, this);
}

void PMacchinaForm::premiPersonale(int n) {
    auto richiesta = RichiestaDelPulsante(n, nomiPersonali_[n], stato_);
    if (!richiesta) {
        // On failure neither ParametroCorrente nor FilePersonale changes and no editor opens.
        finestre_.message(richiesta.error(), "Configuration Error", Buttons::Ok);
        return;
    }
    stato_.ParametroCorrente = richiesta->parametro;
    FilePersonale = richiesta->file;
    ApriEditorGuidato(FilePersonale, stato_, finestre_, this);
}
