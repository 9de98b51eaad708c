#pragma once
// A grid of texts as the parameter and table grids hold them: row 0 is the fixed header, cells
// carry bold (edited) and italic (multi-line parameter) marks, one cell is current, and writing
// beyond the last row or column adds them. The window shows it through a model adapter that
// listens to the changes below.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GridObserver {
public:
    virtual ~GridObserver() = default;
    // Around a change of rows; rows are grid rows (the header is row 0).
    virtual void beginInsertRows(int first, int last) = 0;
    virtual void endInsertRows() = 0;
    virtual void beginRemoveRows(int first, int last) = 0;
    virtual void endRemoveRows() = 0;
    virtual void beginInsertColumns(int first, int last) = 0;
    virtual void endInsertColumns() = 0;
    virtual void beginRemoveColumns(int first, int last) = 0;
    virtual void endRemoveColumns() = 0;
    // Texts or marks of the cells in the rectangle changed.
    virtual void cellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn) = 0;
    // Around a batch of changes that is announced as a whole.
    virtual void beginReset() = 0;
    virtual void endReset() = 0;
};

class Griglia {
public:
    static constexpr int minimumColumns = 11;

    Griglia();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columns_; }

    const std::string& text(int row, int column) const;
    bool isBold(int row, int column) const;
    bool isItalic(int row, int column) const;

    // Adds rows and columns up to the cell when it does not exist yet.
    void setText(int row, int column, std::string text);
    void setBold(int row, int column, bool bold);
    void setItalic(int row, int column, bool italic);

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrent(int row, int column);

    // Keeps the header and rows 1 to the last of `dataRows` (adding empty ones when missing).
    void setDataRows(int dataRows);
    // Only the empty header row is left, with the minimum number of columns; no cell is marked.
    void clear();
    // Every cell of rows 1 onward empty and not bold; extra columns go back to the minimum.
    void clearData();

    // Rows move with their texts, marks and origin.
    void insertRow(int row);
    void removeRow(int row);
    // A copy of the row's texts and marks right below it, without origin.
    void duplicateRow(int row);

    // Which line of the file a row was loaded from, as the loader numbers them; 0 for none.
    int origin(int row) const;
    void setOrigin(int row, int origin);

    // Column widths in twips as the opening commands set them; 0 = never set.
    int columnWidth(int column) const;
    void setColumnWidth(int column, int twips);

    void setObserver(GridObserver* observer) { observer_ = observer; }

    // Announces every change made while it lives as one reset.
    class Batch {
    public:
        explicit Batch(Griglia& grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Griglia& grid_;
    };

private:
    struct Cell {
        std::string text;
        bool bold = false;
        bool italic = false;
    };
    struct Row {
        std::vector<Cell> cells; // may be shorter than columns_: missing cells are empty
        int origin = 0;
    };

    const Cell* find(int row, int column) const;
    Cell& cell(int row, int column);
    void ensureRows(int count);
    void ensureColumns(int count);
    void changed(int row, int column);
    GridObserver* notify() const { return batches_ == 0 ? observer_ : nullptr; }

    std::vector<Row> rows_;
    int columns_ = minimumColumns;
    int currentRow_ = 0;
    int currentColumn_ = 0;
    std::vector<int> widths_;
    GridObserver* observer_ = nullptr;
    int batches_ = 0;
};

// The search by first letter of the parameter grid: moves the current row to the next row whose
// column-0 text begins with c (upper case), wrapping to the top; the last row is reached only when
// no other row matches. True when the current row matches and should be scrolled to the top.
bool searchByFirstLetter(Griglia& grid, char c);

// The same search over rows 1 to last of any list of names (the rows a filtered view shows),
// from row current: the row it stops on, and whether that row begins with c.
struct FirstLetterMatch {
    int row;
    bool found;
};
FirstLetterMatch searchByFirstLetter(int last, int current, char c,
                                     const std::function<std::string_view(int)>& name);
