#include "ui/GrigliaModel.h"

#include "ui/Cp1252.h"

#include <algorithm>

GrigliaModel::GrigliaModel(Griglia& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    grid_.setObserver(this);
}

GrigliaModel::~GrigliaModel() {
    grid_.setObserver(nullptr);
}

int GrigliaModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.rowCount() - 1;
}

int GrigliaModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.columnCount();
}

QVariant GrigliaModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int row = gridRow(index);
    switch (role) {
    case Qt::DisplayRole:
        return fromCp1252(grid_.text(row, index.column()));
    case Qt::FontRole: {
        const bool bold = grid_.isBold(row, index.column());
        const bool italic = grid_.isItalic(row, index.column());
        if (!bold && !italic) return {};
        QFont font = baseFont_;
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    }
    default:
        return {};
    }
}

QVariant GrigliaModel::headerData(int, Qt::Orientation orientation, int role) const {
    // The fixed header row is left empty.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return QString();
    return {};
}

Qt::ItemFlags GrigliaModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GrigliaModel::beginInsertRows(int first, int last) {
    QAbstractTableModel::beginInsertRows({}, std::max(first, 1) - 1, last - 1);
}

void GrigliaModel::endInsertRows() {
    QAbstractTableModel::endInsertRows();
}

void GrigliaModel::beginRemoveRows(int first, int last) {
    QAbstractTableModel::beginRemoveRows({}, std::max(first, 1) - 1, last - 1);
}

void GrigliaModel::endRemoveRows() {
    QAbstractTableModel::endRemoveRows();
}

void GrigliaModel::beginInsertColumns(int first, int last) {
    QAbstractTableModel::beginInsertColumns({}, first, last);
}

void GrigliaModel::endInsertColumns() {
    QAbstractTableModel::endInsertColumns();
}

void GrigliaModel::beginRemoveColumns(int first, int last) {
    QAbstractTableModel::beginRemoveColumns({}, first, last);
}

void GrigliaModel::endRemoveColumns() {
    QAbstractTableModel::endRemoveColumns();
}

void GrigliaModel::cellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    if (lastRow < 1) return; // the header row is not shown as data
    emit dataChanged(cellIndex(std::max(firstRow, 1), firstColumn), cellIndex(lastRow, lastColumn));
}

void GrigliaModel::beginReset() {
    beginResetModel();
}

void GrigliaModel::endReset() {
    endResetModel();
}
