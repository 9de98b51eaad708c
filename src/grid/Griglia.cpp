/*
 * Stores each row as a vector of cells that may be shorter than the column count, and cells it
 * lacks read as empty. Reads go through find, which never creates cells. Writes go through cell,
 * which grows the rows, the column count and that row's vector up to the cell written. Structural
 * changes reach the observer as begin/end pairs and cell writes as cellsChanged. While any Batch
 * lives, notify() returns null, so only the batch's reset is announced. Row 0 is the header and
 * the row insert, remove and duplicate operations refuse it. The first-letter search runs over
 * column 0 of the data rows.
 */
#include "grid/Griglia.h"

#include "common/Text.h"

#include <algorithm>

// Starts with the header row only.
Griglia::Griglia() : rows_(1) {}

// Returns null for a row out of range, a negative column, or a column past the row's stored cells.
const Griglia::Cell* Griglia::find(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0) return nullptr;
    const auto& cells = rows_[static_cast<size_t>(row)].cells;
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)]
                                                      : nullptr;
}

const std::string& Griglia::text(int row, int column) const {
    // A static empty string lets a reference be returned for cells that do not exist.
    static const std::string empty;
    const Cell* c = find(row, column);
    return c ? c->text : empty;
}

bool Griglia::isBold(int row, int column) const {
    const Cell* c = find(row, column);
    return c && c->bold;
}

bool Griglia::isItalic(int row, int column) const {
    const Cell* c = find(row, column);
    return c && c->italic;
}

void Griglia::ensureRows(int count) {
    if (count <= rowCount()) return;
    const int first = rowCount();
    // Announces only the new rows. For example, growing from 3 to 5 rows announces rows 3 to 4.
    if (auto* o = notify()) o->beginInsertRows(first, count - 1);
    rows_.resize(static_cast<size_t>(count));
    if (auto* o = notify()) o->endInsertRows();
}

void Griglia::ensureColumns(int count) {
    if (count <= columns_) return;
    const int first = columns_;
    if (auto* o = notify()) o->beginInsertColumns(first, count - 1);
    columns_ = count;
    if (auto* o = notify()) o->endInsertColumns();
}

// The callers have already rejected negative row and column.
Griglia::Cell& Griglia::cell(int row, int column) {
    ensureRows(row + 1);
    ensureColumns(column + 1);
    auto& cells = rows_[static_cast<size_t>(row)].cells;
    // Only this row's vector grows, and only up to the column written, so other rows stay shorter.
    if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
    return cells[static_cast<size_t>(column)];
}

void Griglia::changed(int row, int column) {
    if (auto* o = notify()) o->cellsChanged(row, column, row, column);
}

void Griglia::setText(int row, int column, std::string text) {
    if (row < 0 || column < 0) return;
    cell(row, column).text = std::move(text);
    changed(row, column);
}

void Griglia::setBold(int row, int column, bool bold) {
    if (row < 0 || column < 0) return;
    // Clearing a mark on a cell that does not exist neither creates it nor notifies.
    if (!bold && !find(row, column)) return;
    cell(row, column).bold = bold;
    changed(row, column);
}

void Griglia::setItalic(int row, int column, bool italic) {
    if (row < 0 || column < 0) return;
    if (!italic && !find(row, column)) return;
    cell(row, column).italic = italic;
    changed(row, column);
}

void Griglia::setCurrent(int row, int column) {
    // Clamped only from below; the row count is not checked here.
    currentRow_ = std::max(0, row);
    currentColumn_ = std::max(0, column);
}

void Griglia::setDataRows(int dataRows) {
    // The count includes the header: dataRows 3 keeps 4 rows, and a negative value keeps only the
    // header.
    const int wanted = std::max(0, dataRows) + 1;
    if (wanted < rowCount()) {
        if (auto* o = notify()) o->beginRemoveRows(wanted, rowCount() - 1);
        rows_.resize(static_cast<size_t>(wanted));
        if (auto* o = notify()) o->endRemoveRows();
    }
    ensureRows(wanted);
    // Keeps the current row inside the grid after shrinking.
    currentRow_ = std::min(currentRow_, rowCount() - 1);
}

void Griglia::clear() {
    // The Batch makes the observer see one reset. The row and column changes below go unannounced
    // because notify() is null.
    Batch batch(*this);
    rows_.assign(1, Row());
    columns_ = minimumColumns;
    currentRow_ = 0;
    currentColumn_ = 0;
}

void Griglia::clearData() {
    Batch batch(*this);
    for (size_t r = 1; r < rows_.size(); ++r) {
        auto& cells = rows_[r].cells;
        // Cells past the minimum columns are dropped. The cells kept lose text and bold but keep
        // their italic mark.
        if (cells.size() > static_cast<size_t>(minimumColumns))
            cells.resize(static_cast<size_t>(minimumColumns));
        for (Cell& c : cells) {
            c.text.clear();
            c.bold = false;
        }
    }
    // The header row loses all its cells.
    rows_[0].cells.clear();
    columns_ = minimumColumns;
    // The column count may have shrunk, so the current column is clamped to it.
    currentColumn_ = std::min(currentColumn_, columns_ - 1);
}

void Griglia::insertRow(int row) {
    // Row 0 is refused. row == rowCount() appends after the last row.
    if (row < 1 || row > rowCount()) return;
    if (auto* o = notify()) o->beginInsertRows(row, row);
    rows_.insert(rows_.begin() + row, Row());
    if (auto* o = notify()) o->endInsertRows();
}

void Griglia::removeRow(int row) {
    if (row < 1 || row >= rowCount()) return;
    if (auto* o = notify()) o->beginRemoveRows(row, row);
    rows_.erase(rows_.begin() + row);
    if (auto* o = notify()) o->endRemoveRows();
    // Keeps the current row inside the grid after the removal.
    currentRow_ = std::min(currentRow_, rowCount() - 1);
}

void Griglia::duplicateRow(int row) {
    if (row < 1 || row >= rowCount()) return;
    insertRow(row + 1);
    // After inserting at row + 1, the source is still at row. Only cells are copied, so the new
    // Row keeps origin 0.
    rows_[static_cast<size_t>(row) + 1].cells = rows_[static_cast<size_t>(row)].cells;
    // insertRow announced an empty row, so the whole copied row is announced as changed.
    if (auto* o = notify()) o->cellsChanged(row + 1, 0, row + 1, columns_ - 1);
}

int Griglia::origin(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)].origin : 0;
}

void Griglia::setOrigin(int row, int origin) {
    if (row < 0) return;
    ensureRows(row + 1);
    rows_[static_cast<size_t>(row)].origin = origin;
}

int Griglia::columnWidth(int column) const {
    return column >= 0 && static_cast<size_t>(column) < widths_.size()
               ? widths_[static_cast<size_t>(column)]
               : 0;
}

// Missing widths are filled with 0, which columnWidth reports as never set.
void Griglia::setColumnWidth(int column, int twips) {
    if (column < 0) return;
    if (widths_.size() <= static_cast<size_t>(column))
        widths_.resize(static_cast<size_t>(column) + 1);
    widths_[static_cast<size_t>(column)] = twips;
}

Griglia::Batch::Batch(Griglia& grid) : grid_(grid) {
    // beginReset is sent before the counter rises and endReset after it falls. Only the outermost
    // Batch reaches the observer, because nested ones see notify() as null.
    if (auto* o = grid_.notify()) o->beginReset();
    ++grid_.batches_;
}

Griglia::Batch::~Batch() {
    --grid_.batches_;
    if (auto* o = grid_.notify()) o->endReset();
}

namespace {

// The caller passes c already upper case, so only the name's first character is converted.
bool beginsWith(std::string_view name, char c) {
    return !name.empty() && upperChar(name[0]) == c;
}

// Moves down at least once; stops on the first matching row or on the last row.
int searchDown(int last, int row, char c, const std::function<std::string_view(int)>& name) {
    // The do-while always steps at least one row and never goes past last.
    do ++row;
    while (row < last && !beginsWith(name(row), c));
    return row;
}

} // namespace

FirstLetterMatch searchByFirstLetter(int last, int current, char c,
                                     const std::function<std::string_view(int)>& name) {
    // With no data rows the position stays and nothing is found.
    if (last < 1) return {current, false};
    c = upperChar(c);
    // When current is at or past last, the search starts from 0 so its first step lands on row 1.
    // If the first pass reaches last, a second pass from the top covers rows 1 to last-1 before
    // settling on last. For example, with last=5, current=3 and only row 1 matching: 4, 5, then 1.
    int row = searchDown(last, current >= last ? 0 : current, c, name);
    if (row == last) row = searchDown(last, 0, c, name);
    // Stopping on last does not mean a match, so the stop row is checked again.
    return {row, beginsWith(name(row), c)};
}

bool searchByFirstLetter(Griglia& grid, char c) {
    const int last = grid.rowCount() - 1;
    // Returns false without moving the current cell when there are no data rows.
    if (last < 1) return false;
    const FirstLetterMatch match =
        searchByFirstLetter(last, grid.currentRow(), c,
                            [&grid](int row) -> std::string_view { return grid.text(row, 0); });
    // The current cell moves even when nothing matched, which lands it on the last row, always in
    // column 0.
    grid.setCurrent(match.row, 0);
    return match.found;
}
