/*
 * Tests the filtering proxy over a GrigliaModel: rows kept by search text or by the present and
 * edited switches, and the mapping between view indexes and grid rows and columns, which must
 * follow edits, moves and insertions made on the Griglia itself.
 */
#include "ui/FiltroGriglia.h"

#include "ui/GrigliaModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Reads each name from the grid through gridRow, so the row mapping is checked along with the
// filter.
std::vector<std::string> shownNames(const FiltroGriglia& filtro) {
    std::vector<std::string> names;
    for (int r = 0; r < filtro.rowCount(); ++r)
        names.push_back(filtro.griglia().grid().text(filtro.gridRow(filtro.index(r, 0)), 0));
    return names;
}

TEST(FiltroGriglia, ParameterRowsMatchOnNameOrDescriptionAndMapBackToTheGrid) {
    Griglia grid;
    for (const char* name : {"PINZE", "BANCALE", "TESTA"}) grid.setText(grid.rowCount(), 0, name);
    grid.setText(2, 1, "10");
    grid.setOrigin(1, 5);
    grid.setOrigin(2, 9);
    GrigliaModel model(grid, GrigliaModel::Tipo::Parametri);
    // Descriptions are indexed by grid row; the search for "PIÙ" finds BANCALE only through its
    // row 2 description.
    model.setDescrizioni({"", "Pinze di presa", "Piano pi\xf9 largo", ""});
    model.prendiApertura();
    FiltroGriglia filtro(model);
    QAbstractItemModelTester tester(&filtro, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Parameter rows get a description column after the name, so grid column 1 shows as view
    // column 2 and view column 1 maps to -1.
    EXPECT_EQ(filtro.columnCount(), 12);
    EXPECT_EQ(filtro.index(1, 2).data().toString(), "10") << "grid column 1 after the description";
    EXPECT_EQ(filtro.gridColumn(filtro.index(1, 1)), -1);
    EXPECT_EQ(filtro.gridColumn(filtro.index(1, 2)), 1);

    filtro.setTesto(QString::fromUtf8("PIÙ"));
    EXPECT_EQ(shownNames(filtro), std::vector<std::string>{"BANCALE"});
    EXPECT_EQ(filtro.gridRow(filtro.index(0, 0)), 2);
    EXPECT_EQ(filtro.viewIndex(2, 1), filtro.index(0, 2));
    EXPECT_FALSE(filtro.viewIndex(1, 0).isValid()) << "PINZE is not shown";

    filtro.setTesto("st");
    EXPECT_EQ(shownNames(filtro), std::vector<std::string>{"TESTA"});
    grid.setText(1, 0, "PASTA"); // an edit is looked at with its new text
    EXPECT_EQ(shownNames(filtro), (std::vector<std::string>{"PASTA", "TESTA"}));
    filtro.setTesto("");

    // Only rows given an origin stay: rows 1 and 2, while TESTA in row 3 has none.
    filtro.setSoloPresenti(true);
    EXPECT_EQ(shownNames(filtro), (std::vector<std::string>{"PASTA", "BANCALE"}));
    filtro.setSoloPresenti(false);
    filtro.setSoloModificati(true);
    // The rename to PASTA does not count as edited; the bold mark on row 3 below is what makes
    // TESTA appear.
    EXPECT_TRUE(shownNames(filtro).empty());
    grid.setBold(3, 2, true);
    EXPECT_EQ(shownNames(filtro), std::vector<std::string>{"TESTA"}) << "an edited row appears";
    EXPECT_EQ(model.righeModificate(), 1);
}

TEST(FiltroGriglia, TableRowsKeepTheirKeysWhenRowsMove) {
    Griglia grid;
    for (int r = 1; r <= 5; ++r) {
        grid.setText(r, 0, "TESTA");
        grid.setText(r, 1, "v" + std::to_string(r));
        grid.setOrigin(r, r);
    }
    GrigliaModel model(grid, GrigliaModel::Tipo::Tabella);
    model.prendiApertura();
    FiltroGriglia filtro(model);
    QAbstractItemModelTester tester(&filtro, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Matching ignores case: "V4" finds the row holding v4.
    filtro.setTesto("V4");
    ASSERT_EQ(filtro.rowCount(), 1);
    EXPECT_EQ(filtro.gridRow(filtro.index(0, 0)), 4);

    // Removing row 1 moves v4 from grid row 4 to 3.
    grid.removeRow(1);
    ASSERT_EQ(filtro.rowCount(), 1);
    EXPECT_EQ(filtro.gridRow(filtro.index(0, 0)), 3);
    // The copy lands at row 4 with no opening state, so it counts as edited.
    grid.duplicateRow(3);
    EXPECT_EQ(filtro.rowCount(), 2) << "the copy holds v4 as well";
    EXPECT_TRUE(model.modificata(4)) << "a row added since the opening";
    EXPECT_FALSE(model.modificata(3));
    grid.insertRow(1);
    filtro.setTesto("v2");
    ASSERT_EQ(filtro.rowCount(), 1);
    EXPECT_EQ(filtro.gridRow(filtro.index(0, 0)), 2);
    // After the insert v2 sits at row 2, and its opening value moved with it.
    EXPECT_EQ(model.valoreApertura(2, 1), std::optional<std::string>("v2"));
}

} // namespace
