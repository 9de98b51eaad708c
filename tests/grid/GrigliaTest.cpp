/*
 * Unit tests of the Griglia grid model and the Griglie pair built on it, with no window involved.
 * Griglia keeps a header row 0 above the data rows and grows when a cell past its end is written.
 * It tracks bold, italic and the file line each row came from, and reports changes to one
 * observer, or a single reset when a batch is open. searchByFirstLetter moves the current cell on
 * that grid. Griglie adds catalog-driven italics and current-cell tracking on top of Griglia.
 */
#include "grid/Griglia.h"

#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"

#include <gtest/gtest.h>

namespace {

// A new grid holds only header row 0 and columns 0 to 10. Writing row 3 adds rows 1 to 3, and
// writing column 13 widens every row to 14 columns. Reading past the end grows nothing.
TEST(Griglia, WritingBeyondTheEndAddsRowsAndColumns) {
    Griglia g;
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.columnCount(), 11);
    g.setText(3, 2, "X");
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.text(3, 2), "X");
    EXPECT_EQ(g.text(2, 2), "");
    g.setText(1, 13, "Y");
    EXPECT_EQ(g.columnCount(), 14);
    EXPECT_EQ(g.text(3, 13), "");
    EXPECT_EQ(g.text(9, 99), "") << "reading outside the grid gives an empty text";
}

// setDataRows counts data rows only, so 3 gives rowCount 4. clearData keeps that count but narrows
// back to the 11 default columns even though column 12 was written.
TEST(Griglia, ClearingDataKeepsRowsAndDropsTextsBoldAndExtraColumns) {
    Griglia g;
    g.setDataRows(3);
    g.setText(2, 12, "wide");
    g.setText(1, 1, "A");
    g.setBold(1, 1, true);
    g.setItalic(3, 0, true);
    g.clearData();
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.columnCount(), 11);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_FALSE(g.isBold(1, 1));
    EXPECT_TRUE(g.isItalic(3, 0)) << "italic follows the catalog, not the edits";
    g.setDataRows(1);
    EXPECT_EQ(g.rowCount(), 2);
    g.clear();
    EXPECT_EQ(g.rowCount(), 1);
}

// A B C sit in rows 1 to 3. Inserting at 2 gives A, blank, B, C. Removing row 1 gives blank, B, C
// in rows 1 to 3, so the count is back to 4. Removing header row 0 is ignored.
TEST(Griglia, InsertAndRemoveMoveTheRowsBelow) {
    Griglia g;
    for (int r = 1; r <= 3; ++r) g.setText(r, 0, std::string(1, char('A' + r - 1)));
    g.insertRow(2);
    EXPECT_EQ(g.text(2, 0), "");
    EXPECT_EQ(g.text(3, 0), "B");
    g.removeRow(1);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.text(1, 0), "");
    EXPECT_EQ(g.text(3, 0), "C");
    g.removeRow(0);
    EXPECT_EQ(g.rowCount(), 4) << "the header row stays";
}

// The duplicate lands below its source with the source's bold but origin 0, and the rows below
// shift down with their origins. After removeRow(1) the copy is row 1, B keeps origin 2 and C
// keeps origin 3.
TEST(Griglia, RowsCarryTheirOriginAndMarksWhenTheyMove) {
    Griglia g;
    for (int r = 1; r <= 3; ++r) {
        g.setText(r, 0, std::string(1, char('A' + r - 1)));
        g.setOrigin(r, r);
    }
    g.setBold(1, 0, true);
    g.duplicateRow(1);
    EXPECT_EQ(g.text(2, 0), "A");
    EXPECT_TRUE(g.isBold(2, 0)) << "the copy shows the marks of its row";
    EXPECT_EQ(g.origin(2), 0) << "a copy was loaded from no line";
    EXPECT_EQ(g.origin(3), 2);
    g.removeRow(1);
    EXPECT_EQ(g.origin(1), 0);
    EXPECT_EQ(g.text(3, 0), "C");
    EXPECT_EQ(g.origin(3), 3);
    g.clear();
    EXPECT_EQ(g.origin(1), 0);
}

// Records every begin event with its range and every cell change, plus reset and done. Other end
// events are ignored, so each structural change shows up once.
struct Recorder : GridObserver {
    std::vector<std::string> events;
    void beginInsertRows(int a, int b) override { add("rows+", a, b); }
    void endInsertRows() override {}
    void beginRemoveRows(int a, int b) override { add("rows-", a, b); }
    void endRemoveRows() override {}
    void beginInsertColumns(int a, int b) override { add("cols+", a, b); }
    void endInsertColumns() override {}
    void beginRemoveColumns(int a, int b) override { add("cols-", a, b); }
    void endRemoveColumns() override {}
    void cellsChanged(int r, int c, int, int) override { add("cell", r, c); }
    void beginReset() override { events.push_back("reset"); }
    void endReset() override { events.push_back("done"); }
    void add(const char* what, int a, int b) {
        events.push_back(std::string(what) + std::to_string(a) + "," + std::to_string(b));
    }
};

// On an empty grid, writing (2,11) first adds rows 1 to 2, then column 11, then reports the cell.
// Removing row 1 reports only that row.
TEST(Griglia, TellsItsObserverOfEveryChangeOrOfOneBatch) {
    Griglia g;
    Recorder r;
    g.setObserver(&r);
    g.setText(2, 11, "X");
    g.removeRow(1);
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"rows+1,2", "cols+11,11", "cell2,11", "rows-1,1"}));
    r.events.clear();
    {
        // Nested batches collapse into one reset and done pair at the outermost scope, whatever
        // edits happen inside.
        Griglia::Batch batch(g);
        Griglia::Batch inner(g);
        g.setText(5, 0, "Y");
        g.clearData();
    }
    EXPECT_EQ(r.events, (std::vector<std::string>{"reset", "done"}));
}

// Builds a grid with the names in column 0 from row 1 down.
Griglia named(std::initializer_list<const char*> names) {
    Griglia g;
    int r = 1;
    for (const char* n : names) g.setText(r++, 0, n);
    return g;
}

// The search is case-insensitive and lands on column 0. It starts after the current row, so from
// POSZERO it wraps to PINZE.
TEST(SearchByFirstLetter, MovesToTheNextMatchAndWraps) {
    Griglia g = named({"BANCALE", "PINZE", "PINZEUP", "POSZERO", "TESTA", "VINCOLO"});
    g.setCurrent(1, 3);
    EXPECT_TRUE(searchByFirstLetter(g, 'p'));
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), 0);
    EXPECT_TRUE(searchByFirstLetter(g, 'P'));
    EXPECT_EQ(g.currentRow(), 3);
    searchByFirstLetter(g, 'P');
    EXPECT_TRUE(searchByFirstLetter(g, 'P'));
    EXPECT_EQ(g.currentRow(), 2) << "wraps from the last P to the first";
    EXPECT_TRUE(searchByFirstLetter(g, 'B'));
    EXPECT_EQ(g.currentRow(), 1);
}

// The last row is taken only when nothing else matches. From VERSOPRF the next V would be VINCOLO,
// so the current row stays put. A failed search returns false and leaves the current row as it
// was.
TEST(SearchByFirstLetter, LastRowOnlyWhenNothingElseMatches) {
    Griglia g = named({"BANCALE", "PINZE", "VERSOPRF", "VINCOLO"});
    g.setCurrent(3, 0);
    EXPECT_TRUE(searchByFirstLetter(g, 'V'));
    EXPECT_EQ(g.currentRow(), 3) << "VINCOLO, the last row, is skipped for VERSOPRF";
    g.setCurrent(4, 0);
    EXPECT_TRUE(searchByFirstLetter(g, 'B')) << "from the last row the search starts at the top";
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_FALSE(searchByFirstLetter(g, 'Z'));
    EXPECT_EQ(g.currentRow(), 4);
    EXPECT_FALSE(searchByFirstLetter(g, '\xe8'));
    Griglia only = named({"A"});
    // In a one-row grid the last row is the only match, so it is found.
    EXPECT_TRUE(searchByFirstLetter(only, 'a'));
    Griglia empty;
    EXPECT_FALSE(searchByFirstLetter(empty, 'a'));
}

// Catalog entries with Tipo at least 1 make their parameter row italic. ScriviCella and LeggiCella
// each make their cell current, so the current row follows the write to (1,1) and the current
// column follows the read of (2,4).
TEST(Griglie, CellOperationsMakeTheCellCurrentAndItalicFollowsTheCatalog) {
    StatoApplicazione stato;
    stato.Catalogo.resize(3);
    stato.Catalogo[2].Tipo = 1;
    Griglie griglie(stato);
    griglie.ScriviCella(2, 4, "T", false);
    griglie.ScriviCella(1, 1, "N", false);
    EXPECT_TRUE(griglie.GrigliaParametri.isItalic(2, 4));
    EXPECT_FALSE(griglie.GrigliaParametri.isItalic(1, 1));
    EXPECT_EQ(griglie.GrigliaParametri.currentRow(), 1);
    EXPECT_EQ(griglie.LeggiCella(2, 4, false), "T");
    EXPECT_EQ(griglie.GrigliaParametri.currentColumn(), 4);
    griglie.ScriviCella(5, 0, "row", true);
    EXPECT_FALSE(griglie.GrigliaTabella.isItalic(5, 0)) << "the table grid is never italic";
    EXPECT_EQ(griglie.GrigliaTabella.rowCount(), 6);

    // PulisciGriglia clears texts and bold and reapplies italic from the catalog as it is now. Row
    // 2 loses italic, and row 1 becomes italic across all columns up to 10.
    griglie.GrigliaParametri.setBold(1, 1, true);
    stato.Catalogo[2].Tipo = 0;
    stato.Catalogo[1].Tipo = 3;
    griglie.PulisciGriglia();
    EXPECT_EQ(griglie.GrigliaParametri.text(1, 1), "");
    EXPECT_FALSE(griglie.GrigliaParametri.isBold(1, 1));
    EXPECT_FALSE(griglie.GrigliaParametri.isItalic(2, 4));
    EXPECT_TRUE(griglie.GrigliaParametri.isItalic(1, 10));
}

} // namespace
