/*
 * Fills two machine lists from the machines under the base path and a list of file kinds, and
 * reruns confronta whenever any of the three lists changes. confronta finds each machine's file of
 * the chosen kind, reads both with that kind's separator, and compares them with equal parameters
 * included. It then shows the count of differing parameters and the results in the differences
 * view. The checkbox that shows equal parameters only switches the view's filter, so no new
 * comparison runs. MostraConfrontoMacchine builds the dialog and shows it modally through the
 * window dialogs.
 */
#include "history/ConfrontoMacchineForm.h"

#include "app/SelezioneMacchina.h"
#include "history/Confronto.h"
#include "history/Storico.h"
#include "history/VistaDifferenze.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// confronta casts TipoFile's index straight to FileParametri, so this order must follow that
// enum's values.
const char* const nomiTipo[] = {"File macchina (.MAC)", "Post-processor (.TXT)",
                                "Personalizzazione (.INI)"};

QLabel* etichetta(const char* testo, QWidget* compagno, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(testo), parent);
    label->setBuddy(compagno);
    return label;
}

} // namespace

ConfrontoMacchineForm::ConfrontoMacchineForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                                             QWidget* parent)
    : QDialog(parent), stato_(stato), dialoghi_(dialoghi) {
    setObjectName("ConfrontoMacchineForm");
    setWindowTitle("Confronta macchine");
    buildLayout();
    const auto macchine = ElencoMacchine(stato_.PercorsoBase);
    for (QComboBox* lista : {MacchinaA, MacchinaB})
        for (const std::string& m : macchine) lista->addItem(fromCp1252(m));
    // The current machine against the next one, to start with.
    const int corrente = std::max(0, MacchinaA->findText(fromCp1252(stato_.MacchinaCorrente)));
    MacchinaA->setCurrentIndex(MacchinaA->count() > 0 ? corrente : -1);
    // With three machines and the current one at index 2, B starts at (2 + 1) % 3 = 0. With one
    // machine both lists show it (count - 1 = 0). With none, both get -1.
    MacchinaB->setCurrentIndex(MacchinaB->count() > 1 ? (corrente + 1) % MacchinaB->count()
                                                      : MacchinaB->count() - 1);
    // Connected only after the first selection, so filling and presetting the lists does not run a
    // comparison for each step; one explicit call follows.
    for (QComboBox* lista : {MacchinaA, MacchinaB, TipoFile})
        connect(lista, &QComboBox::currentIndexChanged, this, [this] { confronta(); });
    confronta();
}

void ConfrontoMacchineForm::buildLayout() {
    resize(980, 600);
    auto* colonna = new QVBoxLayout(this);
    auto* scelte = new QHBoxLayout;
    MacchinaA = new QComboBox(this);
    MacchinaA->setObjectName("MacchinaA");
    MacchinaB = new QComboBox(this);
    MacchinaB->setObjectName("MacchinaB");
    TipoFile = new QComboBox(this);
    TipoFile->setObjectName("TipoFile");
    for (const char* nome : nomiTipo) TipoFile->addItem(QString::fromLatin1(nome));
    scelte->addWidget(etichetta("Macchina &A:", MacchinaA, this));
    scelte->addWidget(MacchinaA, 1);
    scelte->addWidget(etichetta("Macchina &B:", MacchinaB, this));
    scelte->addWidget(MacchinaB, 1);
    scelte->addWidget(etichetta("&File:", TipoFile, this));
    scelte->addWidget(TipoFile, 1);
    colonna->addLayout(scelte);

    Stato = new QLabel(this);
    Stato->setObjectName("Stato");
    Stato->setTextFormat(Qt::PlainText);
    colonna->addWidget(Stato);
    MostraUguali = new QCheckBox("Mostra anche i parametri &uguali", this);
    MostraUguali->setObjectName("MostraUguali");
    colonna->addWidget(MostraUguali);
    Differenze = new VistaDifferenze(false, this);
    colonna->addWidget(Differenze, 1);
    connect(MostraUguali, &QCheckBox::toggled, Differenze, &VistaDifferenze::setMostraUguali);

    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    Chiudi = new QPushButton("Chiudi", this);
    Chiudi->setObjectName("Chiudi");
    Chiudi->setAutoDefault(false);
    riga->addWidget(Chiudi);
    colonna->addLayout(riga);
    connect(Chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void ConfrontoMacchineForm::confronta() {
    // max guards against index -1 when no kind is selected.
    const auto tipo = static_cast<FileParametri>(std::max(0, TipoFile->currentIndex()));
    const std::string a = toCp1252(MacchinaA->currentText());
    const std::string b = toCp1252(MacchinaB->currentText());
    const QString titoloA = fromCp1252(a), titoloB = fromCp1252(b);
    // Clears the view before any early return, so results of the previous pair never stay under
    // the new titles.
    Differenze->mostra({}, titoloA, titoloB);
    if (a.empty() || b.empty()) {
        Stato->setText("Scegli le due macchine da confrontare.");
        return;
    }
    const std::string separatore = fileKind(tipo).separator;
    std::optional<ParamFile> documenti[2];
    std::string nomi[2];
    const std::string macchine[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        nomi[i] = fileDiMacchina(stato_.PercorsoBase, macchine[i], tipo);
        // An empty name means the machine names no file of this kind; the comparison stops and
        // reports the kind's extension.
        if (nomi[i].empty()) {
            Stato->setText(fromCp1252("La macchina " + macchine[i] + " non indica il file " +
                                      fileKind(tipo).extension + "."));
            return;
        }
        // The name is joined straight to the base path, so it is taken as relative to it.
        auto letto = ParamFile::read(stato_.PercorsoBase + nomi[i], separatore);
        if (!letto) {
            Stato->setText(fromCp1252(letto.error()));
            return;
        }
        documenti[i] = std::move(*letto);
    }
    // Equal parameters are always requested, so the checkbox can reveal them without a new
    // comparison.
    const auto differenze = ::confronta(*documenti[0], *documenti[1], tipo, true);
    const int diverse = contaDifferenze(differenze);
    Stato->setText(fromCp1252(nomi[0] + " e " + nomi[1] + ": " +
                              (diverse == 0 ? std::string("nessun parametro diverso.")
                                            : std::to_string(diverse) + " parametri diversi.")));
    Differenze->mostra(differenze, titoloA, titoloB);
}

void MostraConfrontoMacchine(StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                             QWidget* parent) {
    // The dialog is a local object, destroyed when this function returns.
    ConfrontoMacchineForm confronto(stato, dialoghi, parent);
    dialoghi.showModal(confronto);
}
