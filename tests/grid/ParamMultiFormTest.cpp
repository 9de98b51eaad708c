/*
 * Tests the table grid dialog that a double-click on a parameter in the parameter grid opens. The
 * tests cover what the dialog shows, how Insert and Delete change its rows, how the row editor
 * checks its input, how leaving the dialog treats rows not yet saved, undo, and the filter.
 * openTable queues each test's body as a modal action before the double-click, so the body runs
 * while the dialog is open. rows() reads the GrigliaTabella behind the dialog, not the view.
 * Answers queued in dialoghi reply to the questions the dialog asks, and tmp holds the files that
 * are read back after a save.
 */
#include "GridFormFixture.h"

#include "grid/ParamMultiForm.h"

#include <QGroupBox>

namespace {

using Values = std::vector<std::string>;

// Checks on the dialog must run inside openTable's action while the dialog is open. Checks on the
// saved files and on the recorded messages come after openTable returns.
class TableFormTest : public GridFormTest {
protected:
    // Opens the parameter grid of `tipo`, double-clicks `nome` and runs `whileShown` on the
    // table grid, which is then closed with "OK" unless the action closed it.
    void openTable(FileParametri tipo, const std::string& nome,
                   std::function<void(QDialog&)> whileShown) {
        run(tipo, [&] {
            // The action is queued before the double-click because it is taken when the dialog is
            // shown. The body therefore always runs on the dialog that this double-click opens.
            dialoghi.modalActions.push_back([&](QDialog& shown) {
                whileShown(shown);
                // A body that ends with OK, ESC or Command3, or by closing the window, leaves the
                // dialog hidden, so no extra click is made. Otherwise OK closes the dialog so that
                // the double-click can return.
                if (shown.isVisible())
                    QTest::mouseClick(child<QPushButton>(shown, "OK"), Qt::LeftButton);
            });
            // rowOf counts rows from 1, while doubleClickCell takes a view row that counts from 0.
            doubleClickCell(view(), rowOf(nome) - 1, 0);
        });
    }
    // The grid is read directly, so checks see the stored rows even while the filter hides some of
    // them in the view.
    Griglia& table() { return form->griglie().GrigliaTabella; }
    QTableView& tableView(QDialog& shown) { return *child<QTableView>(shown, "ParametriMulti"); }
    void click(QDialog& shown, const char* name) {
        QTest::mouseClick(child<QPushButton>(shown, name), Qt::LeftButton);
    }
    // Takes a grid row counted from 1, as rows() does, and makes the matching model row current
    // without a click. For example, selectRow(shown, 3) makes model row 2 current.
    void selectRow(QDialog& shown, int row) {
        tableView(shown).setCurrentIndex(tableView(shown).model()->index(row - 1, 0));
    }
    // Each grid row from 1 up becomes its name in column 0 followed by its values. Row 0 is
    // skipped, so an empty table gives an empty vector.
    std::vector<Values> rows() {
        std::vector<Values> all;
        for (int r = 1; r < table().rowCount(); ++r) {
            Values v{table().text(r, 0)};
            for (const auto& value : values(table(), r)) v.push_back(value);
            all.push_back(v);
        }
        return all;
    }
};

TEST_F(TableFormTest, ShowsTheLinesOfTheParameterWithNothingToSave) {
    // TESTA comes from two lines of PRESSA.MAC and nothing is edited yet. The file options and
    // Command3 therefore start disabled.
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QString::fromUtf8("PRESSA \u2014 MAC/PRESSA.MAC"));
        EXPECT_EQ(child<QGroupBox>(shown, "Frame1")->title(), "Gestione File");
        EXPECT_EQ(child<QGroupBox>(shown, "Frame2")->title(), "Gestione Righe");
        for (const char* option : {"Option1", "Option2", "Option3"}) {
            EXPECT_FALSE(child<QRadioButton>(shown, option)->isEnabled());
            EXPECT_FALSE(child<QRadioButton>(shown, option)->isChecked());
        }
        EXPECT_FALSE(child<QPushButton>(shown, "Command3")->isEnabled());
        EXPECT_EQ(child<QPushButton>(shown, "Ins_riga")->text(), "INSERISCI");
        EXPECT_EQ(child<QPushButton>(shown, "Canc_Riga")->text(), "CANCELLA");
        QTableView& v = tableView(shown);
        // The name column is about two and a half times as wide as the first value column. The
        // 2-pixel tolerance absorbs the rounding of the widths.
        EXPECT_NEAR(v.columnWidth(0), 2.5 * v.columnWidth(1), 2.0);
        EXPECT_EQ(v.model()->rowCount(), 2);
        // The first row is current on opening, so Insert and Delete act on it without a selection.
        EXPECT_EQ(v.currentIndex(), v.model()->index(0, 0));
    });
}

TEST_F(TableFormTest, BotolaShowsItsEleventhValue) {
    openTable(FileParametri::Macchina, "BOTOLA", [&](QDialog& shown) {
        // BOTOLA holds eleven values, so there are 12 columns: the name plus values 1 to 11.
        EXPECT_EQ(tableView(shown).model()->columnCount(), 12);
        EXPECT_EQ(table().text(1, 11), "11");
    });
}

TEST_F(TableFormTest, InsertDuplicatesTheCurrentRowBelowIt) {
    // An insert leaves the table edited, so the closing OK asks a question, and the No queued here
    // closes the dialog without writing.
    dialoghi.answers = {Answer::No}; // closing without saving
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        // Row 1 is current, so its copy goes into row 2 and the old row 2 moves down to row 3.
        click(shown, "Ins_riga");
        EXPECT_EQ(rows(), (std::vector<Values>{{"TESTA", "1", "2", "3", "4", "5", "6", "7"},
                                               {"TESTA", "1", "2", "3", "4", "5", "6", "7"},
                                               {"TESTA", "8"}}));
        EXPECT_EQ(tableView(shown).currentIndex().row(), 1) << "the copy becomes current";
        EXPECT_EQ(tableView(shown).currentIndex().column(), 10);
        // The insert counts as an unsaved change, which enables Command3.
        EXPECT_TRUE(child<QPushButton>(shown, "Command3")->isEnabled());
        // Row 3 is the last row. Its copy is added after it, so rows()[3], the fourth row, is
        // TESTA|8.
        selectRow(shown, 3);
        click(shown, "Ins_riga");
        EXPECT_EQ(rows().size(), 4u);
        EXPECT_EQ(rows()[3], (Values{"TESTA", "8"})) << "the last row is copied at the end";
    });
}

TEST_F(TableFormTest, DeleteRemovesTheCurrentRowButNeverTheLastOne) {
    dialoghi.answers = {Answer::No}; // closing without saving
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        selectRow(shown, 1);
        // Deleting row 1 leaves only TESTA|8. The second delete targets that single row, and the
        // row stays.
        click(shown, "Canc_Riga");
        EXPECT_EQ(rows(), (std::vector<Values>{{"TESTA", "8"}}));
        EXPECT_TRUE(child<QPushButton>(shown, "Command3")->isEnabled());
        click(shown, "Canc_Riga");
        EXPECT_EQ(rows().size(), 1u);
    });
}

TEST_F(TableFormTest, BlockRowsAreEditedWithTheEndEntryWidth) {
    // FEEDRAPIDABEGIN loads as a block of grid rows. The editor of each of rows 1 to 3 must enable
    // only Text_Set0 to Text_Set3, and ESC closes it.
    openTable(FileParametri::PostProcessor, "FEEDRAPIDABEGIN", [&](QDialog& shown) {
        ASSERT_EQ(table().rowCount(), 4);
        for (int row : {1, 2, 3}) {
            // One editor action is queued for each row before its double-click. The check after
            // openTable that modalActions is empty shows that all three editors opened.
            dialoghi.modalActions.push_back([&](QDialog& editor) {
                for (int i = 0; i <= 10; ++i)
                    EXPECT_EQ(child<QLineEdit>(editor, QString("Text_Set%1").arg(i))->isEnabled(),
                              i <= 3)
                        << "row " << row << " box " << i;
                QTest::mouseClick(child<QPushButton>(editor, "ESC"), Qt::LeftButton);
            });
            doubleClickCell(tableView(shown), row - 1, 0);
        }
        // Leaving every editor with ESC changes nothing, so there is nothing to save.
        EXPECT_FALSE(child<QPushButton>(shown, "Command3")->isEnabled());
    });
    EXPECT_TRUE(dialoghi.modalActions.empty());
}

TEST_F(TableFormTest, EditorRefusesAnEmptyName) {
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            // With the name cleared, OK must leave the editor open with one message. ESC then
            // leaves grid row 1 named TESTA and the table unedited.
            child<QLineEdit>(editor, "Text_Set0")->clear();
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
            EXPECT_TRUE(editor.isVisible());
            QTest::mouseClick(child<QPushButton>(editor, "ESC"), Qt::LeftButton);
        });
        doubleClickCell(tableView(shown), 0, 0);
        EXPECT_EQ(table().text(1, 0), "TESTA");
        EXPECT_FALSE(child<QPushButton>(shown, "Command3")->isEnabled());
    });
    // dialoghi records messages for the whole run, so the message is checked after the dialog has
    // closed.
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].text, "Il nome del parametro non pu\xf2 essere vuoto");
}

TEST_F(TableFormTest, EscAndSaveDiscardTheRowsOkKeepsThem) {
    // ESC, and Command3 further on, leave GrigliaTabella with only row 0 (rowCount 1). OK leaves
    // rows 0 to 2 loaded.
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) { click(shown, "ESC"); });
    EXPECT_EQ(table().rowCount(), 1);
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) { click(shown, "OK"); });
    EXPECT_EQ(table().rowCount(), 3);
    // The bytes before the save are kept so they can be compared with the OLD copy that the save
    // writes.
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        click(shown, "Ins_riga");
        // Command3 saves and closes the dialog in one step.
        click(shown, "Command3");
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_EQ(table().rowCount(), 1);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MACOLD"), before);
    // A line rewritten from the grid ends its values with an apostrophe, even without a comment,
    // while the line that was not edited keeps its bytes.
    EXPECT_NE(tmp.read("MAC/PRESSA.MAC")
                  .find("BOTOLA|1|2|3|4|5|6|7|8|9|10|11\r\nTESTA|1|2|3|4|5|6|7'\r\nTESTA|8\r\n"),
              std::string::npos)
        << "the copy takes the place of the second line, which follows it";
}

// The three ways out of the table grid: its OK button, its ESC button, or closing the window
// itself.
enum class Leave { Ok, Esc, CloseBox };

struct LeaveCase {
    Leave how;
    Answer answer;
    bool stays; // the table grid is still open afterwards
    bool saved; // the file holds the inserted row
};

TEST_F(TableFormTest, RowsNotSavedAreNeverDroppedWithoutAQuestion) {
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    // Every way out is paired with every answer. Yes saves and closes, No closes without saving,
    // and Cancel keeps the dialog open with the inserted row still unsaved.
    const LeaveCase cases[] = {
        {Leave::Ok, Answer::Yes, false, true},          {Leave::Ok, Answer::No, false, false},
        {Leave::Ok, Answer::Cancel, true, false},       {Leave::Esc, Answer::Yes, false, true},
        {Leave::Esc, Answer::No, false, false},         {Leave::Esc, Answer::Cancel, true, false},
        {Leave::CloseBox, Answer::Yes, false, true},    {Leave::CloseBox, Answer::No, false, false},
        {Leave::CloseBox, Answer::Cancel, true, false},
    };
    for (const LeaveCase& c : cases) {
        // The case index is printed with each failure to tell the nine cases apart.
        const int at = static_cast<int>(&c - cases);
        // The file and the recorded messages are reset before each case, so each case starts from
        // the same lines and `saved` sees only this case's write.
        tmp.write("MAC/PRESSA.MAC", before);
        dialoghi.messages.clear();
        dialoghi.answers = {c.answer};
        openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
            click(shown, "Ins_riga");
            if (c.how == Leave::Ok) click(shown, "OK");
            if (c.how == Leave::Esc) click(shown, "ESC");
            if (c.how == Leave::CloseBox) shown.close();
            EXPECT_EQ(shown.isVisible(), c.stays) << at;
            // Only the Cancel cases go on. The inserted row must still be there and still unsaved,
            // and the ESC after it asks again; the queued No then closes without writing.
            if (!c.stays) return;
            EXPECT_EQ(rows().size(), 3u) << "the inserted row is still there " << at;
            EXPECT_TRUE(child<QPushButton>(shown, "Command3")->isEnabled()) << at;
            dialoghi.answers = {Answer::No};
            click(shown, "ESC");
        });
        // Whatever the way out, the first message must be the same question, with Yes, No and
        // Cancel as its buttons.
        ASSERT_FALSE(dialoghi.messages.empty()) << at;
        EXPECT_EQ(dialoghi.messages[0].text,
                  "Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?");
        EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::YesNoCancel);
        // The rewritten copy right after BOTOLA's last value appears in the file only if this case
        // saved.
        const bool saved =
            tmp.read("MAC/PRESSA.MAC").find("|11\r\nTESTA|1|2|3|4|5|6|7'\r\n") != std::string::npos;
        EXPECT_EQ(saved, c.saved) << at;
    }
    // Nothing was kept back: the next opening reads the file as it is.
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog&) { EXPECT_EQ(rows().size(), 2u); });
}

TEST_F(TableFormTest, UndoneInsertAndDeleteLeaveOnlyTheEditToSave) {
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    // An edit, an undone insert and an undone delete must leave only the edit to save, so the save
    // rewrites that single line.
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        QTableView& v = tableView(shown);
        // The editor opened on the TESTA|8 row replaces its first value with 9.
        dialoghi.modalActions.push_back([](QDialog& editor) {
            QLineEdit* first = child<QLineEdit>(editor, "Text_Set1");
            first->selectAll();
            QTest::keyClicks(first, "9");
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(v, 1, 1);
        activate(shown);
        selectRow(shown, 1);
        click(shown, "Ins_riga");
        ASSERT_EQ(rows().size(), 3u);
        // Ctrl+Z on the view undoes the insert. The copy goes and the edit stays.
        QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rows(), (std::vector<Values>{{"TESTA", "1", "2", "3", "4", "5", "6", "7"},
                                               {"TESTA", "9"}}));
        selectRow(shown, 1);
        click(shown, "Canc_Riga");
        ASSERT_EQ(rows().size(), 1u);
        // Ctrl+Z undoes the delete of row 1.
        QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(rows().size(), 2u);
        // origin gives the file line a grid row was loaded from. The row brought back keeps origin
        // 1, so the save leaves that line alone instead of writing a copy.
        EXPECT_EQ(table().origin(1), 1) << "the row comes back as the line it was loaded from";
        EXPECT_TRUE(child<QPushButton>(shown, "Command3")->isEnabled()) << "the edit is left";
        click(shown, "Command3");
    });
    // Only the edited line changed: no copy of TESTA's first line, which is there byte for byte.
    const std::string after = tmp.read("MAC/PRESSA.MAC");
    // The edited line starts where TESTA|8 was. Everything before that point must be unchanged.
    const size_t at = before.find("TESTA|8\r\n");
    const size_t end = after.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(after.substr(0, at), before.substr(0, at));
    // at + 7 skips the seven characters of TESTA|8. That leaves the old line end and everything
    // after it, which must equal the rest of the new file from the edited line's own end.
    EXPECT_EQ(after.substr(end), before.substr(at + 7));
    const std::string line = after.substr(at, end - at);
    EXPECT_EQ(line.substr(0, 7), "TESTA|9");
    // After TESTA|9 only separators and the apostrophe may follow, so no other value was written.
    EXPECT_EQ(line.find_first_not_of("|'", 7), std::string::npos) << line;
}

TEST_F(TableFormTest, FilterLooksIntoEveryCellOfATableRow) {
    openTable(FileParametri::Macchina, "TESTA", [&](QDialog& shown) {
        QTableView& v = tableView(shown);
        // Typing 8 keeps only the rows with an 8 in any cell. That is TESTA|8 through its value
        // column, since the first row holds 1 to 7.
        QTest::keyClicks(child<QLineEdit>(shown, "Filtro"), "8");
        ASSERT_EQ(v.model()->rowCount(), 1);
        EXPECT_EQ(v.model()->index(0, 1).data().toString(), "8");
        dialoghi.modalActions.push_back([](QDialog& editor) {
            EXPECT_EQ(child<QLineEdit>(editor, "Text_Set1")->text(), "8");
            QTest::mouseClick(child<QPushButton>(editor, "ESC"), Qt::LeftButton);
        });
        // Filtered view row 0 maps back to grid row 2, which becomes the current grid row.
        doubleClickCell(v, 0, 0);
        EXPECT_EQ(table().currentRow(), 2);
    });
}

} // namespace
