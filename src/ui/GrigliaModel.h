#pragma once
// Shows a Griglia in a QTableView: data rows 1 onward become the model's rows (the grid's empty
// header row 0 is the view's own header), texts are Windows-1252, and the bold and italic marks
// come through Qt::FontRole.
#include "grid/Griglia.h"

#include <QAbstractTableModel>
#include <QFont>

class GrigliaModel : public QAbstractTableModel, private GridObserver {
    Q_OBJECT

public:
    explicit GrigliaModel(Griglia& grid, QObject* parent = nullptr);
    ~GrigliaModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The font that marked cells are drawn in, bold or italic added.
    void setBaseFont(const QFont& font) { baseFont_ = font; }

    // The grid row of a model index (its row + 1), and the index of a grid cell.
    static int gridRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex cellIndex(int gridRow, int column) const { return index(gridRow - 1, column); }

private:
    void beginInsertRows(int first, int last) override;
    void endInsertRows() override;
    void beginRemoveRows(int first, int last) override;
    void endRemoveRows() override;
    void beginInsertColumns(int first, int last) override;
    void endInsertColumns() override;
    void beginRemoveColumns(int first, int last) override;
    void endRemoveColumns() override;
    void cellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn) override;
    void beginReset() override;
    void endReset() override;

    Griglia& grid_;
    QFont baseFont_;
};
