/*
 * Tests that GrigliaModel mirrors the Griglia it watches: counts and cell text follow every grid
 * edit, batch and clear, and bold or italic marks reach views through the font role.
 */
#include "ui/GrigliaModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(GrigliaModel, FollowsEveryChangeOfTheGrid) {
    Griglia grid;
    GrigliaModel model(grid, GrigliaModel::Tipo::Tabella);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0) << "the header row is the view's own";
    // An empty table still shows 11 columns; writing column 12 below widens it to 13.
    EXPECT_EQ(model.columnCount(), 11);

    grid.setText(3, 1, "Caff\xe8");
    EXPECT_EQ(model.rowCount(), 3);
    // Grid row 3 is model row 2, since the grid's row 0 is the header.
    EXPECT_EQ(model.index(2, 1).data().toString(), QString::fromUtf8("Caffè"));
    grid.setText(1, 12, "wide");
    EXPECT_EQ(model.columnCount(), 13);
    grid.insertRow(2);
    EXPECT_EQ(model.index(3, 1).data().toString(), QString::fromUtf8("Caffè"));
    grid.removeRow(1);
    EXPECT_EQ(model.rowCount(), 3);
    {
        // Inside the batch 500 rows are written, then cut to 200; afterwards the model must report
        // only the final count.
        Griglia::Batch batch(grid);
        for (int r = 1; r <= 500; ++r) grid.setText(r, 0, "row");
        grid.setDataRows(200);
    }
    EXPECT_EQ(model.rowCount(), 200);
    grid.clearData();
    EXPECT_EQ(model.columnCount(), 11);
    grid.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(GrigliaModel, MarksComeThroughTheFontRole) {
    Griglia grid;
    GrigliaModel model(grid, GrigliaModel::Tipo::Tabella);
    QFont base("Sans", 9);
    model.setBaseFont(base);
    grid.setText(1, 0, "A");
    grid.setText(2, 0, "B");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    grid.setBold(1, 2, true);
    grid.setItalic(2, 0, true);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 2));

    const QFont bold = model.index(0, 2).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(bold.bold());
    EXPECT_FALSE(bold.italic());
    EXPECT_EQ(bold.pointSize(), 9);
    EXPECT_TRUE(model.index(1, 0).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(model.index(0, 0).data(Qt::FontRole).isValid());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

} // namespace
