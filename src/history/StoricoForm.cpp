/*
 * Implements the history dialog. aggiorna rebuilds copie_ from ElencoCopie and lists each copy
 * with its date, file, origin and count of differing parameters. Choosing a row runs scegli, which
 * reads the copy and the current file into copia_ and attuale_ and hands their comparison to
 * VistaDifferenze. The restore buttons act on those two documents, and concludi reports the
 * outcome, passes a successful save to the Scritto callback and lists the copies again with the
 * same one chosen. storicoDaGriglia runs the dialog over the grid form and reloads the grid when a
 * restore wrote the file it shows.
 */
#include "history/StoricoForm.h"

#include "common/Percorsi.h"
#include "grid/ParamForm.h"
#include "history/Ripristino.h"
#include "history/SorveglianzaFinestre.h"
#include "history/VistaDifferenze.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"
#include "ui/DialoghiFinestre.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <ctime>

namespace {

// Each row keeps its copy's path in column 0, so copiaScelta finds the CopiaFile by path rather
// than by position.
constexpr int percorsoRole = Qt::UserRole;
// giorni is at most 3650, so giorni * giorno is at most 315,360,000 seconds and is computed as
// time_t.
constexpr std::time_t giorno = 24 * 60 * 60;
// The copies a tidy-up question names one by one; beyond them it gives the count alone.
constexpr size_t copieNominate = 10;

std::string origine(const CopiaFile& c) {
    switch (c.origine) {
    case OrigineCopia::Lavoro:
        return "copia di lavoro (avvio)";
    case OrigineCopia::Griglia:
        return "copia OLD (griglia)";
    case OrigineCopia::Guidata:
        return "copia con l'ora (editor guidato)";
    }
    // Reached only for a value outside the enum, which shows as empty text.
    return {};
}

std::string separatore(const CopiaFile& c) {
    return fileKind(c.tipo).separator;
}

// The file as it is now; a file that is not there is an empty document, so that the whole copy
// shows as what a restore brings back.
Result<ParamFile> leggiAttuale(const CopiaFile& c) {
    auto letto = ParamFile::read(c.file, separatore(c));
    // Only a missing file becomes an empty document; any other read error is passed on and shown.
    if (!letto && letto.code() == ErrorCode::Missing)
        return ParamFile::fromBytes(c.file, {}, separatore(c));
    return letto;
}

QPushButton* pulsante(const QString& testo, const char* nome, QWidget* parent) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    // With autoDefault off, Enter does not press whichever button has focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

StoricoForm::StoricoForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi, std::string macchina,
                         std::optional<FileParametri> preferito, Scritto scritto, QWidget* parent)
    : QDialog(parent), stato_(stato), dialoghi_(dialoghi), macchina_(std::move(macchina)),
      preferito_(preferito), scritto_(std::move(scritto)) {
    setObjectName("StoricoForm");
    setWindowTitle("Storico - " + fromCp1252(macchina_));
    // The widgets must exist before aggiorna, which fills Copie and through scegli sets Stato and
    // the buttons.
    buildLayout();
    aggiorna({});
}

void StoricoForm::buildLayout() {
    resize(980, 640);
    auto* colonna = new QVBoxLayout(this);
    auto* titolo = new QLabel("&Copie dei file della macchina " + fromCp1252(macchina_), this);
    titolo->setTextFormat(Qt::PlainText);
    colonna->addWidget(titolo);

    Copie = new QTreeWidget(this);
    Copie->setObjectName("Copie");
    Copie->setRootIsDecorated(false);
    Copie->setUniformRowHeights(true);
    Copie->setAllColumnsShowFocus(true);
    Copie->setHeaderLabels({"Data e ora", "File", "Copia", "Parametri diversi"});
    Copie->setColumnWidth(0, 150);
    Copie->setColumnWidth(1, 200);
    Copie->setColumnWidth(2, 260);
    Copie->setMaximumHeight(190);
    // The buddy lets the label's &C mnemonic move focus to the list.
    titolo->setBuddy(Copie);
    colonna->addWidget(Copie);
    // Every change of the current row rereads both files through scegli.
    connect(Copie, &QTreeWidget::currentItemChanged, this, [this] { scegli(); });

    Stato = new QLabel(this);
    Stato->setObjectName("Stato");
    Stato->setTextFormat(Qt::PlainText);
    colonna->addWidget(Stato);
    MostraUguali = new QCheckBox("Mostra anche i parametri &uguali", this);
    MostraUguali->setObjectName("MostraUguali");
    colonna->addWidget(MostraUguali);
    Differenze = new VistaDifferenze(true, this);
    colonna->addWidget(Differenze, 1);
    // Toggling only rebuilds the view from the stored differences; nothing is read again, but the
    // ticks are lost.
    connect(MostraUguali, &QCheckBox::toggled, Differenze, &VistaDifferenze::setMostraUguali);

    auto* riga = new QHBoxLayout;
    RipristinaSelezionati = pulsante("Ripristina selezionati", "RipristinaSelezionati", this);
    RipristinaTutto = pulsante("Ripristina tutto", "RipristinaTutto", this);
    EliminaVecchie = pulsante(QString::fromUtf8("Elimina copie pi\xc3\xb9 vecchie di\xe2\x80\xa6"),
                              "EliminaVecchie", this);
    Chiudi = pulsante("Chiudi", "Chiudi", this);
    for (QPushButton* b : {RipristinaSelezionati, RipristinaTutto, EliminaVecchie})
        riga->addWidget(b);
    riga->addStretch(1);
    riga->addWidget(Chiudi);
    colonna->addLayout(riga);
    connect(RipristinaSelezionati, &QPushButton::clicked, this,
            &StoricoForm::RipristinaSelezionati_Click);
    connect(RipristinaTutto, &QPushButton::clicked, this, &StoricoForm::RipristinaTutto_Click);
    connect(EliminaVecchie, &QPushButton::clicked, this, &StoricoForm::EliminaVecchie_Click);
    connect(Chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

std::string StoricoForm::relativo(const std::string& path) const {
    return displayPath(relativeTo(path, stato_.PercorsoBase));
}

// Lists the copies again, each with its count of differing parameters, and chooses the copy at
// `scelta` (a path), else the newest of the preferred kind, else the newest.
void StoricoForm::aggiorna(const std::string& scelta) {
    copie_ = ElencoCopie(stato_, macchina_);
    // Blocking signals stops clear() and each new row from running scegli on a half-built list;
    // scegli runs once at the end instead.
    const QSignalBlocker quiet(Copie);
    Copie->clear();
    QTreeWidgetItem* daScegliere = nullptr;
    for (const CopiaFile& c : copie_) {
        auto* item = new QTreeWidgetItem(Copie);
        item->setData(0, percorsoRole, QString::fromStdString(c.percorso));
        item->setText(0, QString::fromLatin1(dataOra(c.data)));
        item->setText(1, fromCp1252(relativo(c.file)));
        item->setText(2, fromCp1252(origine(c)));
        // Both files are read for every row; if either fails the row shows "illeggibile" instead
        // of a count.
        const auto copia = ParamFile::read(c.percorso, separatore(c));
        const auto attuale = leggiAttuale(c);
        item->setText(3, copia && attuale
                             ? QString::number(contaDifferenze(confronta(*copia, *attuale, c.tipo)))
                             : QStringLiteral("illeggibile"));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // A copy is preferred only while none is chosen yet, so, the list being newest first, the
        // newest of the preferred kind wins. A path in scelta that is no longer listed matches
        // nothing and, scelta not being empty, also disables the preference, so the top row is
        // chosen.
        const bool preferita = !daScegliere && preferito_ && c.tipo == *preferito_;
        if (c.percorso == scelta || (scelta.empty() && preferita)) daScegliere = item;
    }
    if (!daScegliere && Copie->topLevelItemCount() > 0) daScegliere = Copie->topLevelItem(0);
    Copie->setCurrentItem(daScegliere);
    scegli();
}

const CopiaFile* StoricoForm::copiaScelta() const {
    // The pointer points into copie_ and is left dangling by the next aggiorna.
    const QTreeWidgetItem* item = Copie->currentItem();
    if (!item) return nullptr;
    const std::string percorso = item->data(0, percorsoRole).toString().toStdString();
    for (const CopiaFile& c : copie_)
        if (c.percorso == percorso) return &c;
    return nullptr;
}

void StoricoForm::scegli() {
    // Clearing first keeps the restore buttons disabled, and their handlers returning early,
    // whenever a read below fails.
    copia_.reset();
    attuale_.reset();
    const CopiaFile* c = copiaScelta();
    for (QPushButton* b : {RipristinaSelezionati, RipristinaTutto}) b->setEnabled(false);
    if (!c) {
        Stato->setText(copie_.empty() ? "Nessuna copia dei file di questa macchina." : QString());
        Differenze->mostra({}, "Copia", "Attuale");
        return;
    }
    auto copia = ParamFile::read(c->percorso, separatore(*c));
    auto attuale = leggiAttuale(*c);
    if (!copia || !attuale) {
        // When both reads fail, the copy's error is the one shown.
        Stato->setText(fromCp1252(!copia ? copia.error() : attuale.error()));
        Differenze->mostra({}, "Copia", "Attuale");
        return;
    }
    copia_ = std::move(*copia);
    attuale_ = std::move(*attuale);
    mostraDifferenze();
    for (QPushButton* b : {RipristinaSelezionati, RipristinaTutto}) b->setEnabled(true);
}

void StoricoForm::mostraDifferenze() {
    // Called only from scegli after copiaScelta returned a copy, so the dereference has a target.
    const CopiaFile& c = *copiaScelta();
    const auto differenze = confronta(*copia_, *attuale_, c.tipo, true);
    const int diverse = contaDifferenze(differenze);
    const std::string file = relativo(c.file);
    Stato->setText(fromCp1252(diverse == 0 ? file + ": nessun parametro diverso dalla copia."
                                           : file + ": " + std::to_string(diverse) +
                                                 " parametri diversi dalla copia."));
    Differenze->mostra(differenze, "Copia del " + QString::fromLatin1(dataOra(c.data)), "Attuale");
}

void StoricoForm::concludi(const Result<files::Fingerprint>& esito) {
    // Taken by value: aggiorna replaces copie_, and a pointer into it would dangle before
    // c.percorso is used.
    const CopiaFile c = *copiaScelta();
    if (!esito) {
        dialoghi_.message("Il file " + relativo(c.file) + " non \xe8 stato ripristinato.\r\n" +
                              esito.error(),
                          "File Error", Buttons::Ok);
    } else if (scritto_) {
        scritto_(c.file, *esito);
    }
    // Listing again rereads the file as saved, so the counts and the differences shown follow the
    // save; the same copy stays chosen.
    aggiorna(c.percorso);
}

void StoricoForm::RipristinaSelezionati_Click() {
    if (!copia_ || !attuale_) return;
    const auto scelte = Differenze->scelte();
    if (scelte.empty()) {
        dialoghi_.inform("Spunta i parametri o le righe da ripristinare.");
        return;
    }
    // copia_ is set only when a copy is chosen, so copiaScelta() is not null here.
    concludi(RipristinaParametri(*copia_, *attuale_, copiaScelta()->tipo, scelte, dialoghi_));
}

void StoricoForm::RipristinaTutto_Click() {
    if (!copia_ || !attuale_) return;
    const CopiaFile& c = *copiaScelta();
    if (!dialoghi_.ask("Vuoi riportare il file " + relativo(c.file) + " com'\xe8 nella copia del " +
                       dataOra(c.data) + "?\r\nIl file di adesso resta in una copia con l'ora."))
        return;
    // The :: prefix calls the free function; inside the class the name RipristinaTutto is the
    // button member.
    concludi(::RipristinaTutto(*copia_, *attuale_, dialoghi_));
}

void StoricoForm::EliminaVecchie_Click() {
    QInputDialog eta(this);
    eta.setObjectName("EtaCopie");
    eta.setWindowTitle("Elimina copie");
    eta.setInputMode(QInputDialog::IntInput);
    eta.setLabelText(QString::fromUtf8("Eliminare le copie con l'ora pi\xc3\xb9 vecchie di quanti "
                                       "giorni?"));
    // From 0 to 3650 days, 7 by default; 0 sets the limit to now, so every timed copy dated before
    // this second qualifies.
    eta.setIntRange(0, 3650);
    eta.setIntValue(7);
    if (dialoghi_.showModal(eta) != QDialog::Accepted) return;
    const int giorni = eta.intValue();
    // For example, 7 days gives a limit of now minus 604,800 seconds. The copies checked are those
    // last listed, not a fresh scan of the disk.
    const auto vecchie = copiePiuVecchie(copie_, std::time(nullptr) - giorni * giorno);
    const std::string eta_ = std::to_string(giorni) + (giorni == 1 ? " giorno" : " giorni");
    if (vecchie.empty()) {
        dialoghi_.inform("Nessuna copia con l'ora \xe8 pi\xf9 vecchia di " + eta_ + ".");
        return;
    }
    std::string domanda = vecchie.size() == 1 ? "Eliminare 1 copia pi\xf9 vecchia di " + eta_ + "?"
                                              : "Eliminare " + std::to_string(vecchie.size()) +
                                                    " copie pi\xf9 vecchie di " + eta_ + "?";
    // At most copieNominate paths are named; any beyond them are shown only as "...".
    for (size_t i = 0; i < vecchie.size() && i < copieNominate; ++i)
        domanda += "\r\n" + relativo(vecchie[i].percorso);
    if (vecchie.size() > copieNominate) domanda += "\r\n...";
    if (!dialoghi_.ask(domanda)) return;
    // One confirmation deletes all of them; failures are gathered into a single message.
    const auto errori = eliminaCopieVecchie(vecchie);
    if (!errori.empty()) {
        std::string testo = "Non \xe8 stato possibile eliminare queste copie:";
        for (const std::string& e : errori) testo += "\r\n" + e;
        dialoghi_.message(testo, "File Error", Buttons::Ok);
    }
    const CopiaFile* c = copiaScelta();
    // The current copy stays chosen if it is still listed; if it was just deleted, aggiorna falls
    // back to the newest.
    aggiorna(c ? c->percorso : std::string());
}

void MostraStorico(StatoApplicazione& stato, DialoghiFinestre& dialoghi, QWidget* parent) {
    // No preferred kind and no callback, so restores are reported only through the dialog itself.
    StoricoForm storico(stato, dialoghi, stato.MacchinaCorrente, {}, {}, parent);
    dialoghi.showModal(storico);
}

void storicoDaGriglia(ParamForm& form, StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                      const std::string& macchina) {
    Griglie& griglie = form.griglie();
    bool ripristinato = false;
    // The grid takes the restored file as its own at once, so its watch does not take the
    // restore for someone else's change.
    const auto scritto = [&](const std::string& path, const files::Fingerprint& impronta) {
        const auto& letto = griglie.fileLetto(false);
        // The path is resolved before comparing it with the path the grid read. salvato is called
        // for each restored file, whether or not the grid shows it.
        if (letto && letto->path == files::resolve(path).string()) ripristinato = true;
        griglie.salvato(path, impronta);
    };
    StoricoForm storico(stato, dialoghi, macchina, form.opzione(), scritto, &form);
    dialoghi.showModal(storico);
    // A restore of a file the grid does not show leaves the grid as it is.
    if (!ripristinato) return;
    const auto modifiche = modificheGriglie(form, stato);
    // With no edits the grid reloads without asking; refusing the question keeps the grid's edits
    // and old values.
    if (!modifiche.empty()) {
        std::string domanda = "Il file \xe8 stato ripristinato. Vuoi ricaricarlo nella griglia?\r\n"
                              "Andranno perse queste modifiche non salvate:";
        for (const std::string& m : modifiche) domanda += "\r\n" + m;
        if (!dialoghi.ask(domanda)) return;
    }
    ricaricaGriglie(form, stato, dialoghi);
}
