// The parameter grid as people work in it: filter, descriptions, edited rows, undo, sizes.
#include "GridFormFixture.h"

#include "grid/StrumentiGriglia.h"
#include "ui/MemoriaFinestre.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {

// Runs the parameter form against a settings file that holds descriptions for PINZE and BANCALE
// only, so other rows fall back to their comment line.
class WorkGridTest : public GridFormTest {
protected:
    void SetUp() override {
        GridFormTest::SetUp();
        // The byte 0xE9 in the file is shown as é, as the filter test expects for "perché".
        tmp.write("IMPOSTA.INI", "[PINZE_ITA]\r\nDESGENERALE=Pinze di presa, perch\xe9 servono\r\n"
                                 "[BANCALE_ITA]\r\nDESGENERALE=Piano di lavoro\r\n");
        stato.FileImpostazioni = tmp.str() + "/IMPOSTA.INI";
        // The language picks the sections ending in _ITA for the descriptions.
        stato.Lingua = "ITA";
    }
    QLineEdit& filter() { return *child<QLineEdit>(*form, "Filtro"); }
    QCheckBox& box(const char* name) { return *child<QCheckBox>(*form, name); }
    // The names of the rows shown, top to bottom.
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (int r = 0; r < view().model()->rowCount(); ++r)
            names.push_back(toCp1252(view().model()->index(r, 0).data().toString()));
        return names;
    }
    // Opens the value editor on the row shown at viewRow and types `value` into its first box.
    void editShownRow(int viewRow, const char* value) {
        dialoghi.modalActions.push_back([value](QDialog& editor) {
            QLineEdit* first = child<QLineEdit>(editor, "Text_Set1");
            // Selecting all first makes the typed value replace the old one, whatever the focus
            // left selected.
            first->selectAll();
            QTest::keyClicks(first, value);
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        // View rows are one less than grid rows, so callers pass rowOf(name) - 1, as the tests
        // below do.
        doubleClickCell(view(), viewRow, 0);
    }
    QString counter() { return child<QLabel>(*form, "Modificate")->text(); }
};

TEST_F(WorkGridTest, FilterOnNameAndDescriptionWithoutRegardToCaseOrAccents) {
    run(FileParametri::Macchina, [&] {
        QHeaderView& header = *view().horizontalHeader();
        const QStringList captions = {"Parametro", "Descrizione", QString::fromUtf8("1°"),
                                      QString::fromUtf8("2°")};
        for (int c = 0; c < captions.size(); ++c)
            EXPECT_EQ(view().model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        // The description column can be resized by the user, unlike a column that would take its
        // width from content alone.
        EXPECT_EQ(header.sectionResizeMode(1), QHeaderView::Interactive);
        const QModelIndex pinze = view().model()->index(rowOf("PINZE") - 1, 1);
        EXPECT_EQ(pinze.data().toString(), QString::fromUtf8("Pinze di presa, perché servono"));
        EXPECT_EQ(view().model()->index(rowOf("PINZE") - 1, 4).data(Qt::ToolTipRole).toString(),
                  QString::fromUtf8("Pinze di presa, perché servono"));
        // PINZEUP has no section in the settings file, so its description comes from its comment
        // line.
        EXPECT_EQ(view().model()->index(rowOf("PINZEUP") - 1, 1).data().toString(),
                  "limits of the upper clamps")
            << "without a settings text, the file's comment line";

        QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(filter().hasFocus());
        // "PERCHE" finds "perché" in PINZE's description, so matching ignores both case and
        // accents.
        QTest::keyClicks(&filter(), "PERCHE");
        EXPECT_EQ(shown(), std::vector<std::string>{"PINZE"});
        filter().clear();
        QTest::keyClicks(&filter(), "pinze");
        EXPECT_EQ(shown(), (std::vector<std::string>{"BEGINPINZE", "ENDPINZE", "MINDISTANZAPINZE",
                                                     "PINZE", "PINZEUP"}));
        // The filter becomes "pinzeu", which only PINZEUP contains.
        QTest::keyClicks(&filter(), "u");
        EXPECT_EQ(shown(), std::vector<std::string>{"PINZEUP"});
        QTest::keyClick(&filter(), Qt::Key_Escape);
        EXPECT_TRUE(filter().text().isEmpty());
        // Clearing the filter brings back all 86 catalogue rows.
        EXPECT_EQ(view().model()->rowCount(), 86);
        EXPECT_TRUE(form->isVisible()) << "Esc in the filter only clears it";
    });
}

TEST_F(WorkGridTest, FirstLetterSearchRunsOverTheRowsShown) {
    run(FileParametri::Macchina, [&] {
        QTest::keyClicks(&filter(), "pinze");
        view().setFocus();
        QTest::keyClicks(&view(), "p");
        // "p" lands on view row 3, PINZE, the fourth of the five rows the "pinze" filter leaves.
        EXPECT_EQ(view().currentIndex().row(), 3);
        EXPECT_EQ(grid().currentRow(), rowOf("PINZE")) << "the view row mapped to its grid row";
        QTest::keyClicks(&view(), "p");
        EXPECT_EQ(grid().currentRow(), rowOf("PINZE"))
            << "the last row shown, PINZEUP, is reached only when no other row matches";
        QTest::keyClicks(&view(), "b");
        // BANCALE would match "b" but is filtered out, so the search goes to BEGINPINZE.
        EXPECT_EQ(grid().currentRow(), rowOf("BEGINPINZE")) << "BANCALE is not shown";
        QTest::keyClicks(&view(), "e");
        EXPECT_EQ(grid().currentRow(), rowOf("ENDPINZE"));
        QTest::keyClicks(&view(), "m");
        EXPECT_EQ(grid().currentRow(), rowOf("MINDISTANZAPINZE"));
        EXPECT_EQ(filter().text(), "pinze") << "letters typed in the grid are a search";
    });
}

TEST_F(WorkGridTest, AFilteredRowIsEditedAndSavedAsItsOwnLine) {
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    run(FileParametri::Macchina, [&] {
        // "piano di" matches BANCALE only through its description "Piano di lavoro".
        QTest::keyClicks(&filter(), "piano di");
        ASSERT_EQ(shown(), std::vector<std::string>{"BANCALE"});
        dialoghi.modalActions.push_back([](QDialog& editor) {
            EXPECT_EQ(child<QLineEdit>(editor, "Text_Set0")->text(), "BANCALE");
            // The first value box takes the focus with its text selected, so "11" replaces "10".
            QTest::keyClicks(child<QLineEdit>(editor, "Text_Set1"), "11");
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), 0, 3);
        // Command3 saves the edited rows to the machine file.
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
    });
    std::string expected = before;
    // 21 is the length of "BANCALE|10|20|30|40\r\n"; the saved line gets the new value and a
    // trailing apostrophe, and no other byte of the file changes.
    expected.replace(expected.find("BANCALE|10|20|30|40\r\n"), 21, "BANCALE|11|20|30|40'\r\n");
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), expected);
}

TEST_F(WorkGridTest, EditedRowsAreCountedShownAloneAndTellTheirValueAtOpening) {
    // The single answer queued is No, for the one question the dialog service is asked during this
    // run.
    dialoghi.answers = {Answer::No};
    run(FileParametri::Macchina, [&] {
        EXPECT_EQ(counter(), "Nessuna riga modificata");
        editShownRow(rowOf("BANCALE") - 1, "11");
        editShownRow(rowOf("PINZEUP") - 1, "8");
        EXPECT_EQ(counter(), "2 righe modificate");
        const QString tip =
            view().model()->index(rowOf("BANCALE") - 1, 2).data(Qt::ToolTipRole).toString();
        // A value cell's tooltip adds the value the row had when the file was opened to its
        // description.
        EXPECT_EQ(tip, "Piano di lavoro\nAll'apertura: 10");

        QTest::mouseClick(&box("SoloModificati"), Qt::LeftButton);
        EXPECT_EQ(shown(), (std::vector<std::string>{"BANCALE", "PINZEUP"}));
        QTest::mouseClick(&box("SoloModificati"), Qt::LeftButton);
        QTest::mouseClick(&box("SoloPresenti"), Qt::LeftButton);
        // With SoloModificati off again, SoloPresenti limits the view to these twelve rows.
        EXPECT_EQ(shown(), (std::vector<std::string>{"BANCALE", "BEGINPINZE", "BOTOLA", "CESOIA",
                                                     "DESCRIZIONE", "ENDPINZE", "PINZE", "PINZEUP",
                                                     "POST-PROCESSOR", "TABTECNOID", "TESTA",
                                                     "TXTPOST-PROCESSOR"}));
    });
}

// Right-clicks the cell and picks "Ripristina valore" from the menu that opens.
void restoreFromMenu(QTableView& view, const QModelIndex& index) {
    // Shared with the timer lambda, which runs later inside the menu's loop; an ASSERT there only
    // leaves the lambda, so the EXPECT below still reports a pick that never happened.
    auto picked = std::make_shared<bool>(false);
    QTimer::singleShot(0, [picked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* restore = menu->findChild<QAction*>("Ripristina");
        ASSERT_NE(restore, nullptr);
        if (!restore->isEnabled()) {
            ADD_FAILURE() << "nothing to restore";
            // Closing the menu ends its loop, so sendEvent returns even when nothing can be
            // picked.
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(restore).center());
        *picked = true;
    });
    // The cell must be on screen for its visual rectangle to give a point inside the viewport.
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    EXPECT_TRUE(*picked);
}

TEST_F(WorkGridTest, UndoRedoAndRestoreOfAnEditedRow) {
    run(FileParametri::Macchina, [&] {
        const int bancale = rowOf("BANCALE");
        editShownRow(bancale - 1, "11");
        ASSERT_EQ(grid().text(bancale, 1), "11");
        activate(*form);
        // Ctrl+Z brings back "10" and clears the bold marks, and with no edited rows left Command3
        // is disabled.
        QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid().text(bancale, 1), "10");
        EXPECT_FALSE(grid().isBold(bancale, 0));
        EXPECT_FALSE(button("Command3").isEnabled()) << "nothing left to save";
        QTest::keyClick(&view(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(grid().text(bancale, 1), "11");
        EXPECT_TRUE(grid().isBold(bancale, 1));
        EXPECT_TRUE(button("Command3").isEnabled());

        // The restore puts back the opening value, and the counter then reports no edited rows.
        restoreFromMenu(view(), view().model()->index(bancale - 1, 2));
        EXPECT_EQ(grid().text(bancale, 1), "10");
        EXPECT_FALSE(grid().isBold(bancale, 1));
        EXPECT_EQ(counter(), "Nessuna riga modificata");
        activate(*form);
        // The restore is itself an undo step, so Ctrl+Z brings the edited "11" back before the
        // save.
        QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid().text(bancale, 1), "11") << "the restore is undone too";
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
    });
    EXPECT_NE(tmp.read("MAC/PRESSA.MAC").find("\r\nBANCALE|11|20|30|40'\r\n"), std::string::npos);
}

TEST_F(WorkGridTest, WindowsGrowAndComeBackAtTheSizeTheyWereLeft) {
    const QString before = fileDimensioni();
    // Window sizes are kept in a file under the temporary folder, so the test neither reads nor
    // changes the user's own file.
    setFileDimensioni(QString::fromStdString(tmp.str() + "/config/finestre.ini"));
    QSize design;
    int editorWidth = 0;
    run(FileParametri::Macchina, [&] {
        design = form->size();
        const QRect grid = view().geometry();
        const QRect ok = button("Command1").geometry();
        form->resize(design + QSize(300, 200));
        QApplication::processEvents();
        EXPECT_EQ(view().geometry().size(), grid.size() + QSize(300, 200)) << "the grid grows";
        // The OK button keeps its distance from the bottom-right corner, moving by the same 300 by
        // 200.
        EXPECT_EQ(button("Command1").geometry().topLeft(), ok.topLeft() + QPoint(300, 200));
        int total = 0;
        for (int c = 0; c < view().model()->columnCount(); ++c) total += view().columnWidth(c);
        // The description takes the room left (within the width of the grid's lines).
        EXPECT_NEAR(total, view().viewport()->width(), 6);
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            // Widens the editor by 150, and the width reached is kept to compare in the second
            // run.
            editorWidth = editor.width() + 150;
            editor.resize(editorWidth, editor.height());
            QApplication::processEvents();
            QTest::mouseClick(child<QPushButton>(editor, "ESC"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
    });
    // A new window of the same kind, as the next run of the program makes it.
    form = std::make_unique<ParamForm>(stato, dialoghi, [] {});
    run(FileParametri::Macchina, [&] {
        EXPECT_EQ(form->size(), design + QSize(300, 200));
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            EXPECT_EQ(editor.width(), editorWidth);
            QTest::mouseClick(child<QPushButton>(editor, "ESC"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
    });
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "config" / "finestre.ini"));
    // Puts the size-file path back so later tests use the previous one.
    setFileDimensioni(before);
}

} // namespace
