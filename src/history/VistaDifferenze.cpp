/*
 * Shows a list of Differenza entries as a two-level tree: one top row for each parameter and, for
 * tables, blocks and parameters on several lines, one child for each compared row. mostra stores
 * the list and riempi rebuilds the whole tree from it, so every rebuild clears the ticks. Each row
 * stores an index in indiceRole: a top row the index of its parameter in differenze_, a child the
 * number of its row. scelte uses these indices to turn ticks into SceltaRipristino entries, and
 * voce uses them to find a parameter's row. Checkboxes are added only when the view is built with
 * scelta true.
 */
#include "history/VistaDifferenze.h"

#include "ui/Cp1252.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>

namespace {

// Indices are stored because hidden equal entries make a row's position in the tree differ from
// its place in the list.
constexpr int indiceRole = Qt::UserRole;

QString riga(const std::optional<std::string>& testo) {
    return testo ? fromCp1252(*testo) : QString();
}

QColor colore(TipoDifferenza tipo) {
    switch (tipo) {
    case TipoDifferenza::Aggiunto:
        return QColor(214, 240, 214);
    case TipoDifferenza::Rimosso:
        return QColor(244, 214, 214);
    case TipoDifferenza::Cambiato:
        return QColor(250, 236, 200);
    case TipoDifferenza::SoloCommento:
        return QColor(226, 232, 244);
    case TipoDifferenza::Uguale:
        break;
    }
    return {};
}

void segna(QTreeWidgetItem* item, TipoDifferenza tipo) {
    item->setText(VistaDifferenze::Differenza, QString::fromLatin1(testoDifferenza(tipo)));
    // Uguale gives an invalid colour, so equal entries keep the default background.
    if (const QColor c = colore(tipo); c.isValid())
        item->setBackground(VistaDifferenze::Differenza, QBrush(c));
}

QString quanteRighe(size_t n) {
    return n == 1 ? QStringLiteral("1 riga") : QString("%1 righe").arg(n);
}

// A parameter is shown row by row when it is a table or block, or stands on several lines.
bool perRighe(const ::Differenza& d) {
    // Any tipoParametro of 1 or more is shown row by row, even with a single line.
    return d.tipoParametro >= 1 || d.righe.size() > 1;
}

} // namespace

VistaDifferenze::VistaDifferenze(bool scelta, QWidget* parent)
    : QTreeWidget(parent), scelta_(scelta) {
    setObjectName("Differenze");
    setColumnCount(5);
    setHeaderLabels({"Parametro", "Differenza", "Vecchio", "Nuovo", "Descrizione"});
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
    setColumnWidth(Parametro, 170);
    setColumnWidth(Differenza, 95);
    setColumnWidth(Vecchio, 220);
    setColumnWidth(Nuovo, 220);
}

void VistaDifferenze::mostra(const std::vector<::Differenza>& differenze, const QString& vecchio,
                             const QString& nuovo) {
    // The list is kept so that riempi can rebuild the tree whenever setMostraUguali changes.
    differenze_ = differenze;
    headerItem()->setText(Vecchio, vecchio);
    headerItem()->setText(Nuovo, nuovo);
    riempi();
}

void VistaDifferenze::setMostraUguali(bool mostra) {
    // The same value returns early, so the ticks are not wiped by a needless rebuild.
    if (mostra == mostraUguali_) return;
    mostraUguali_ = mostra;
    riempi();
}

void VistaDifferenze::riempi() {
    clear();
    for (size_t i = 0; i < differenze_.size(); ++i) {
        if (!mostraUguali_ && differenze_[i].tipo == TipoDifferenza::Uguale) continue;
        QTreeWidgetItem* item = aggiungiParametro(differenze_[i], i);
        addTopLevelItem(item);
        item->setExpanded(true);
    }
    if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

QTreeWidgetItem* VistaDifferenze::aggiungiParametro(const ::Differenza& d, size_t indice) {
    auto* item = new QTreeWidgetItem;
    item->setData(Parametro, indiceRole, static_cast<qulonglong>(indice));
    item->setText(Parametro,
                  fromCp1252(d.nome) +
                      (d.sconosciuto ? QStringLiteral(" (riga sconosciuta)") : QString()));
    segna(item, d.tipo);
    const QString descrizione = fromCp1252(d.descrizione);
    // The column shows only the first line of the description; the tooltip has all of it.
    item->setText(Descrizione, descrizione.section('\n', 0, 0));
    item->setToolTip(Descrizione, descrizione);
    if (scelta_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Parametro, Qt::Unchecked);
    }
    if (!perRighe(d)) {
        // A single-line parameter shows its only row on the parent; with no rows, the value
        // columns stay empty.
        if (!d.righe.empty()) {
            item->setText(Vecchio, riga(d.righe[0].vecchia));
            item->setText(Nuovo, riga(d.righe[0].nuova));
        }
        return item;
    }
    // The counts are of all old and new rows, not only the children shown.
    item->setText(Vecchio, quanteRighe(d.righeVecchie.size()));
    item->setText(Nuovo, quanteRighe(d.righeNuove.size()));
    // With auto-tristate the parent's check follows its children: all ticked gives Checked, some
    // gives PartiallyChecked.
    if (scelta_) item->setFlags(item->flags() | Qt::ItemIsAutoTristate);
    for (size_t k = 0; k < d.righe.size(); ++k) {
        const RigaConfronto& r = d.righe[k];
        // Hidden equal rows are skipped but k still counts them. For example, with row 0 equal and
        // row 1 changed, one child "riga 2" holds index 1.
        if (!mostraUguali_ && r.tipo == TipoDifferenza::Uguale) continue;
        auto* figlio = new QTreeWidgetItem(item);
        figlio->setData(Parametro, indiceRole, static_cast<qulonglong>(k));
        figlio->setText(Parametro, QString("riga %1").arg(k + 1));
        segna(figlio, r.tipo);
        figlio->setText(Vecchio, riga(r.vecchia));
        figlio->setText(Nuovo, riga(r.nuova));
        if (scelta_) {
            figlio->setFlags(figlio->flags() | Qt::ItemIsUserCheckable);
            figlio->setCheckState(Parametro, Qt::Unchecked);
        }
    }
    return item;
}

std::vector<SceltaRipristino> VistaDifferenze::scelte() const {
    std::vector<SceltaRipristino> scelte;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        const Qt::CheckState stato = item->checkState(Parametro);
        if (stato == Qt::Unchecked) continue;
        const auto& d = differenze_[item->data(Parametro, indiceRole).toULongLong()];
        SceltaRipristino scelta{d.nome, d.sconosciuto, {}};
        // A parameter ticked whole takes every row, those not shown too: they are the same.
        if (stato == Qt::PartiallyChecked)
            for (int k = 0; k < item->childCount(); ++k)
                if (item->child(k)->checkState(Parametro) == Qt::Checked)
                    scelta.righe.push_back(
                        item->child(k)->data(Parametro, indiceRole).toULongLong());
        scelte.push_back(std::move(scelta));
    }
    return scelte;
}

QTreeWidgetItem* VistaDifferenze::voce(const std::string& nome, bool sconosciuto) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        const auto& d = differenze_[item->data(Parametro, indiceRole).toULongLong()];
        // Both the name and the sconosciuto flag must match. Only rows shown are searched, so a
        // hidden equal parameter gives nullptr.
        if (d.nome == nome && d.sconosciuto == sconosciuto) return item;
    }
    return nullptr;
}
