#pragma once
// Shows a Griglia in a QTableView: data rows 1 onward become the model's rows (the grid's empty
// header row 0 is the view's own header), texts are Windows-1252, and the bold and italic marks
// come through Qt::FontRole. The parameter grid shows each entry's description beside its name;
// both grids remember the values they opened with, to tell edited rows and to show in a tooltip
// what an edited cell held before.
#include "grid/Griglia.h"

#include <QAbstractTableModel>
#include <QFont>
#include <optional>
#include <string>
#include <vector>

class GrigliaModel : public QAbstractTableModel, private GridObserver {
    Q_OBJECT

public:
    // Parametri: one row per catalog entry, a description column after the name, rows keep
    // their place. Tabella: one row per line of a table, rows move, each keeps its origin.
    enum class Tipo { Parametri, Tabella };

    GrigliaModel(Griglia& grid, Tipo tipo, QObject* parent = nullptr);
    ~GrigliaModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The font that marked cells are drawn in, bold or italic added.
    void setBaseFont(const QFont& font) { baseFont_ = font; }

    Griglia& grid() const { return grid_; }
    bool conDescrizione() const { return tipo_ == Tipo::Parametri; }
    // The model column of the description (parameter grid only).
    static constexpr int colonnaDescrizione = 1;

    // The grid row of a model index (its row + 1), its grid column (-1 for the description),
    // and the index of a grid cell.
    static int gridRow(const QModelIndex& index) { return index.row() + 1; }
    int gridColumn(const QModelIndex& index) const;
    int modelColumn(int gridColumn) const;
    QModelIndex cellIndex(int gridRow, int column) const;

    // Descriptions by grid row (Windows-1252), shown in their column and in the row's tooltip.
    void setDescrizioni(std::vector<std::string> descrizioni);
    const std::string& descrizione(int gridRow) const;

    // The texts of every row as they stand now are the values at opening.
    void prendiApertura();
    // A cell's text at opening; none for a row that was not there.
    std::optional<std::string> valoreApertura(int gridRow, int column) const;
    // The texts of the row at opening, none for a row added since.
    const std::vector<std::string>* rigaApertura(int gridRow) const;
    // The row was edited (a cell written by the value editor) or added since the opening.
    bool modificata(int gridRow) const;
    int righeModificate() const;
    // The file holds the row's entry (always true in a table).
    bool presente(int gridRow) const;
    // What a filter looks into, as a search key: the name and the description of a parameter,
    // every cell of a table row.
    std::string testoRicerca(int gridRow) const;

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

    QString tooltip(int gridRow, int gridColumn) const;
    int chiaveApertura(int gridRow) const;

    Griglia& grid_;
    Tipo tipo_;
    QFont baseFont_;
    std::vector<std::string> descrizioni_;
    // Row texts at opening: by grid row in the parameter grid, by origin in a table; an empty
    // vector for a key no row had.
    std::vector<std::vector<std::string>> apertura_;
};
