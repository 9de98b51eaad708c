#pragma once
// The rows of a grid that a window shows: those whose name or description (any cell, in a table)
// holds the filter's text, without regard to case or accents, and, when asked, only the rows
// edited since the opening or only the entries the file holds. The grid itself is never
// filtered: a view row is mapped back to its grid row here.
#include <QSortFilterProxyModel>
#include <string>
#include <vector>

class GrigliaModel;

class FiltroGriglia : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit FiltroGriglia(GrigliaModel& model, QObject* parent = nullptr);

    GrigliaModel& griglia() const { return model_; }

    void setTesto(const QString& testo);
    void setSoloModificati(bool solo);
    void setSoloPresenti(bool solo);
    // Every row is shown.
    bool tutte() const { return testo_.empty() && !soloModificati_ && !soloPresenti_; }
    // Looks at every row again (after edits that change which rows are edited).
    void aggiorna() { invalidateFilter(); }

    // The grid row and column of a view index (-1 for the description column), and the view
    // index of a grid cell (invalid when the row is not shown).
    int gridRow(const QModelIndex& index) const;
    int gridColumn(const QModelIndex& index) const;
    QModelIndex viewIndex(int gridRow, int gridColumn) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const std::string& chiave(int sourceRow) const;
    void dimentica(int first, int last);

    GrigliaModel& model_;
    std::string testo_; // as a search key
    bool soloModificati_ = false;
    bool soloPresenti_ = false;
    // Search keys by source row, made when first needed and dropped when the row changes.
    mutable std::vector<std::string> chiavi_;
    mutable std::vector<char> pronte_;
};
