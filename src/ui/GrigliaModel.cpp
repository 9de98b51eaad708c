/*
 * Adapts a Griglia to Qt's table model and is the grid's observer from construction to
 * destruction, so grid edits reach views as Qt signals. Model row r is grid row r+1. In the
 * parameter grid, model column 1 holds the description and grid columns from 1 on sit one place to
 * the right. The observer callbacks translate grid positions before calling Qt's begin and end
 * functions. prendiApertura takes a snapshot of the texts, which modificata and the tooltip
 * compare against.
 */
#include "ui/GrigliaModel.h"

#include "common/Text.h"
#include "ui/Cp1252.h"

#include <algorithm>

GrigliaModel::GrigliaModel(Griglia& grid, Tipo tipo, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), tipo_(tipo) {
    grid_.setObserver(this);
}

GrigliaModel::~GrigliaModel() {
    // Clears the grid's pointer so it never calls back into a destroyed model.
    grid_.setObserver(nullptr);
}

int GrigliaModel::rowCount(const QModelIndex& parent) const {
    // Grid row 0 is the header, not data, hence the -1; a table has no children, so a valid parent
    // gives 0.
    return parent.isValid() ? 0 : grid_.rowCount() - 1;
}

int GrigliaModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.columnCount() + (conDescrizione() ? 1 : 0);
}

int GrigliaModel::gridColumn(const QModelIndex& index) const {
    // With 3 grid columns in the parameter grid, model columns 0, 1, 2 and 3 give grid columns 0,
    // -1, 1 and 2.
    if (!conDescrizione() || index.column() < colonnaDescrizione) return index.column();
    return index.column() == colonnaDescrizione ? -1 : index.column() - 1;
}

int GrigliaModel::modelColumn(int gridColumn) const {
    // This is the inverse of gridColumn: grid column 1 becomes model column 2, and grid column 0
    // stays 0.
    return conDescrizione() && gridColumn >= colonnaDescrizione ? gridColumn + 1 : gridColumn;
}

QModelIndex GrigliaModel::cellIndex(int gridRow, int column) const {
    return index(gridRow - 1, modelColumn(column));
}

QVariant GrigliaModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int row = gridRow(index);
    const int column = gridColumn(index);
    switch (role) {
    case Qt::DisplayRole:
        return fromCp1252(column < 0 ? descrizione(row) : grid_.text(row, column));
    case Qt::ToolTipRole: {
        const QString text = tooltip(row, column);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::FontRole: {
        // The description column is never marked.
        if (column < 0) return {};
        const bool bold = grid_.isBold(row, column);
        const bool italic = grid_.isItalic(row, column);
        // Returning no font lets the view use its own font for unmarked cells.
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

// The description in full, and on an edited cell what it held at opening.
QString GrigliaModel::tooltip(int row, int column) const {
    QString text = fromCp1252(descrizione(row));
    // Only bold cells, the ones modificata counts as written, get the line with their opening
    // value.
    if (column < 0 || !grid_.isBold(row, column)) return text;
    const auto before = valoreApertura(row, column);
    // A row added since the opening has no snapshot, so only its description is shown.
    if (!before) return text;
    if (!text.isEmpty()) text += '\n';
    // An empty opening value is written as "(vuoto)" so the line does not end blank.
    return text + QStringLiteral("All'apertura: ") +
           (before->empty() ? QStringLiteral("(vuoto)") : fromCp1252(*before));
}

QVariant GrigliaModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return QStringLiteral("Parametro");
    if (conDescrizione() && section == colonnaDescrizione) return QStringLiteral("Descrizione");
    // The value editor's captions: "1° valore" is value 1.
    const int valore = conDescrizione() ? section - 1 : section;
    // In the parameter grid, section 2 gives "1°"; in a table grid, section 1 gives "1°".
    return QString::number(valore) + QChar(0xb0);
}

Qt::ItemFlags GrigliaModel::flags(const QModelIndex& index) const {
    // Cells can be selected but are never editable in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GrigliaModel::setDescrizioni(std::vector<std::string> descrizioni) {
    descrizioni_ = std::move(descrizioni);
    // Only the description column is signalled, and only in the parameter grid when it has rows.
    if (conDescrizione() && rowCount() > 0)
        emit dataChanged(index(0, colonnaDescrizione), index(rowCount() - 1, colonnaDescrizione));
}

const std::string& GrigliaModel::descrizione(int row) const {
    static const std::string none;
    return row >= 0 && static_cast<size_t>(row) < descrizioni_.size()
               ? descrizioni_[static_cast<size_t>(row)]
               : none;
}

int GrigliaModel::chiaveApertura(int row) const {
    // Parameter rows keep their place, so the row number is the key. Table rows move, so their
    // origin identifies the line.
    return tipo_ == Tipo::Parametri ? row : grid_.origin(row);
}

void GrigliaModel::prendiApertura() {
    apertura_.clear();
    for (int row = 1; row < grid_.rowCount(); ++row) {
        // A negative key is stored at slot 0. apertura_ grows to the largest key, and keys no row
        // had stay empty vectors.
        const auto key = static_cast<size_t>(std::max(chiaveApertura(row), 0));
        if (apertura_.size() <= key) apertura_.resize(key + 1);
        std::vector<std::string>& texts = apertura_[key];
        texts.clear();
        for (int c = 0; c < grid_.columnCount(); ++c) texts.push_back(grid_.text(row, c));
    }
}

const std::vector<std::string>* GrigliaModel::rigaApertura(int row) const {
    const int key = chiaveApertura(row);
    if (key < 0 || static_cast<size_t>(key) >= apertura_.size()) return nullptr;
    const auto& texts = apertura_[static_cast<size_t>(key)];
    // An empty vector is read as a row that had no snapshot.
    return texts.empty() ? nullptr : &texts;
}

std::optional<std::string> GrigliaModel::valoreApertura(int row, int column) const {
    const auto* texts = rigaApertura(row);
    if (!texts || column < 0) return std::nullopt;
    // A column beyond the snapshot's width reads as empty text rather than none.
    return static_cast<size_t>(column) < texts->size() ? (*texts)[static_cast<size_t>(column)]
                                                       : std::string();
}

bool GrigliaModel::modificata(int row) const {
    for (int c = 0; c < grid_.columnCount(); ++c)
        if (grid_.isBold(row, c)) return true;
    // In a table, a row with no snapshot was added since the opening, so it counts as edited even
    // without bold cells.
    return tipo_ == Tipo::Tabella && !rigaApertura(row);
}

int GrigliaModel::righeModificate() const {
    int count = 0;
    for (int row = 1; row < grid_.rowCount(); ++row) count += modificata(row) ? 1 : 0;
    return count;
}

bool GrigliaModel::presente(int row) const {
    // In the parameter grid, an origin above 0 marks an entry the file holds.
    return tipo_ == Tipo::Tabella || grid_.origin(row) > 0;
}

std::string GrigliaModel::testoRicerca(int row) const {
    std::string key;
    if (conDescrizione()) {
        appendSearchKey(key, grid_.text(row, 0));
        // Keeps the name and the description apart with '\n' inside one key.
        key += '\n';
        appendSearchKey(key, descrizione(row));
        return key;
    }
    for (int c = 0; c < grid_.columnCount(); ++c) {
        appendSearchKey(key, grid_.text(row, c));
        key += '\n';
    }
    return key;
}

void GrigliaModel::beginInsertRows(int first, int last) {
    // Grid rows first to last become model rows first-1 to last-1, with a range starting at header
    // row 0 clamped to row 1: grid rows 3 to 5 become model rows 2 to 4.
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
    // Columns go through modelColumn, so in the parameter grid grid column 1 is announced as model
    // column 2.
    QAbstractTableModel::beginInsertColumns({}, modelColumn(first), modelColumn(last));
}

void GrigliaModel::endInsertColumns() {
    QAbstractTableModel::endInsertColumns();
}

void GrigliaModel::beginRemoveColumns(int first, int last) {
    QAbstractTableModel::beginRemoveColumns({}, modelColumn(first), modelColumn(last));
}

void GrigliaModel::endRemoveColumns() {
    QAbstractTableModel::endRemoveColumns();
}

void GrigliaModel::cellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    if (lastRow < 1) return; // the header row is not shown as data
    // Rows 0 to 4 signal model rows 0 to 3, the header being skipped by the clamp to 1.
    emit dataChanged(cellIndex(std::max(firstRow, 1), firstColumn), cellIndex(lastRow, lastColumn));
}

void GrigliaModel::beginReset() {
    beginResetModel();
}

void GrigliaModel::endReset() {
    endResetModel();
}
