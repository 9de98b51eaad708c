/*
 * Filters grid rows by text and by the edited and present flags, caching one search key per source
 * row. chiavi_ holds the keys and pronte_ marks which are current, both indexed by source row. The
 * model's signals keep them aligned: changed rows go stale, inserted and removed rows are spliced
 * in or out, and resets or layout changes drop everything. chiave() rebuilds both vectors whenever
 * their size differs from the model's row count.
 */
#include "ui/FiltroGriglia.h"

#include "common/Text.h"
#include "ui/Cp1252.h"
#include "ui/GrigliaModel.h"

FiltroGriglia::FiltroGriglia(GrigliaModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
    // Connected before the proxy's own handlers, so that a changed row is looked at with its new
    // texts.
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Only the rows in the changed range go stale; their keys are rebuilt the next
                // time they are filtered.
                dimentica(from.row(), to.row());
            });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // An insertion starting past the end of the cache cannot be spliced, so every key
                // is dropped and made again on demand.
                if (static_cast<size_t>(first) > chiavi_.size()) return dimentica(0, -1);
                // New rows get empty keys marked not ready, so the keys of later rows move with
                // those rows.
                chiavi_.insert(chiavi_.begin() + first, static_cast<size_t>(last - first + 1), {});
                pronte_.insert(pronte_.begin() + first, static_cast<size_t>(last - first + 1), 0);
            });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // A removal reaching past the cache drops every key instead of erasing out of
                // range.
                if (static_cast<size_t>(last) >= chiavi_.size()) return dimentica(0, -1);
                chiavi_.erase(chiavi_.begin() + first, chiavi_.begin() + last + 1);
                pronte_.erase(pronte_.begin() + first, pronte_.begin() + last + 1);
            });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { dimentica(0, -1); });
    connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { dimentica(0, -1); });
    setSourceModel(&model);
}

// Forgets the keys of source rows first to last; all of them when last is below first.
void FiltroGriglia::dimentica(int first, int last) {
    // (0, -1) is the call that drops everything.
    if (last < first) {
        chiavi_.clear();
        pronte_.clear();
        return;
    }
    // Stops at the cache end, since rows beyond it hold no key yet.
    for (int r = first; r <= last && static_cast<size_t>(r) < pronte_.size(); ++r)
        pronte_[static_cast<size_t>(r)] = 0;
}

const std::string& FiltroGriglia::chiave(int sourceRow) const {
    const auto rows = static_cast<size_t>(model_.rowCount());
    // On first use, after a full drop, or after any size mismatch, the cache is rebuilt empty at
    // the model's row count.
    if (chiavi_.size() != rows) {
        chiavi_.assign(rows, {});
        pronte_.assign(rows, 0);
    }
    const auto r = static_cast<size_t>(sourceRow);
    if (!pronte_[r]) {
        // Grid rows count from 1 because row 0 is the header, so source row 0 is grid row 1.
        chiavi_[r] = model_.testoRicerca(sourceRow + 1);
        pronte_[r] = 1;
    }
    return chiavi_[r];
}

bool FiltroGriglia::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const int row = sourceRow + 1;
    if (soloPresenti_ && !model_.presente(row)) return false;
    if (soloModificati_ && !model_.modificata(row)) return false;
    // The flag tests run first, so a key is built only for rows that pass them, and only when a
    // text is set.
    return testo_.empty() || chiave(sourceRow).find(testo_) != std::string::npos;
}

void FiltroGriglia::setTesto(const QString& testo) {
    // The typed text becomes a search key, so it can be compared with the rows' keys.
    std::string key = searchKey(toCp1252(testo));
    // An unchanged key skips the refilter that invalidateFilter would cause.
    if (key == testo_) return;
    testo_ = std::move(key);
    invalidateFilter();
}

void FiltroGriglia::setSoloModificati(bool solo) {
    if (solo == soloModificati_) return;
    soloModificati_ = solo;
    invalidateFilter();
}

void FiltroGriglia::setSoloPresenti(bool solo) {
    if (solo == soloPresenti_) return;
    soloPresenti_ = solo;
    invalidateFilter();
}

int FiltroGriglia::gridRow(const QModelIndex& index) const {
    return GrigliaModel::gridRow(mapToSource(index));
}

int FiltroGriglia::gridColumn(const QModelIndex& index) const {
    return model_.gridColumn(mapToSource(index));
}

QModelIndex FiltroGriglia::viewIndex(int gridRow, int gridColumn) const {
    // A grid cell whose row is filtered out maps to an invalid view index.
    return mapFromSource(model_.cellIndex(gridRow, gridColumn));
}
