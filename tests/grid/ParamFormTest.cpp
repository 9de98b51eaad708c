/*
 * Window tests of ParamForm built on GridFormTest. Each test calls run, which queues a scripted
 * action for the modal form. That action checks and drives the live widgets, then presses OK if
 * the form is still open. Nested modal dialogs, such as the value editor and the table form, get
 * their own queued actions. Their answers come from dialoghi.answers, and the dialoghi lists
 * record the messages and titles shown. Model row r of the view shows grid row r + 1, because grid
 * header row 0 is not a view row; hence every rowOf(...) - 1.
 */
#include "GridFormFixture.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

using Values = std::vector<std::string>;

// During the machine command only Option1 is enabled, and saving (Command3) starts disabled. The
// 86 view rows are the catalog of the PRESSA machine file.
TEST_F(GridFormTest, MachineCommandShowsTheCatalogWithTheFileValues) {
    const VociRipristino voci = run(FileParametri::Macchina, [&] {
        EXPECT_TRUE(child<QRadioButton>(*form, "Option1")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(*form, "Option1")->isEnabled());
        EXPECT_FALSE(child<QRadioButton>(*form, "Option2")->isEnabled());
        EXPECT_FALSE(child<QRadioButton>(*form, "Option3")->isEnabled());
        EXPECT_FALSE(button("Command3").isEnabled());
        EXPECT_EQ(view().model()->rowCount(), 86);
        EXPECT_EQ(view().model()->index(0, 0).data().toString(), "%HCOPY");
        EXPECT_EQ(values(grid(), rowOf("PINZE")), (Values{"1", "2", "3", "4", "5", "6"}));
        // The description column comes after the name; the value columns follow it.
        // Widths as designed, or more where the contents need it.
        EXPECT_GE(view().columnWidth(0), 167);
        EXPECT_GT(view().columnWidth(0),
                  view().fontMetrics().horizontalAdvance("TXTPOST-PROCESSOR"));
        EXPECT_GE(view().columnWidth(1), 200);
        EXPECT_EQ(view().columnWidth(2), 200);
        EXPECT_EQ(view().columnWidth(3), 33);
        // Italic shows up as a FontRole value. A plain cell has no FontRole value at all.
        const QVariant font = view().model()->index(rowOf("TESTA") - 1, 6).data(Qt::FontRole);
        EXPECT_TRUE(font.value<QFont>().italic());
        EXPECT_FALSE(view().model()->index(rowOf("PINZE") - 1, 0).data(Qt::FontRole).isValid());
    });
    // Leaving with OK disables Option1 but keeps it checked, and clears the grid. Nothing is asked
    // because nothing was edited, and the program is not ended.
    EXPECT_EQ(voci, (VociRipristino{.Macchina = true, .Tutti = true}));
    EXPECT_FALSE(child<QRadioButton>(*form, "Option1")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(*form, "Option1")->isChecked());
    EXPECT_EQ(grid().text(rowOf("PINZE"), 1), "") << "OK clears the grid";
    EXPECT_TRUE(dialoghi.messages.empty());
    EXPECT_EQ(terminations, 0);
}

// One row of the load table: the parameter to find in the file of the given kind and machine, with
// its expected values and description.
struct LoadCase {
    const char* label;
    FileParametri tipo;
    const char* macchina;
    const char* nome;
    Values values;
    Values description; // slots 0 to 5, trailing empty ones left out
};

// Lets gtest name a failing parameter by its label instead of dumping the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.label;
}

class LoadCases : public GridFormTest, public ::testing::WithParamInterface<LoadCase> {};

// The description is read back from the first six Commento slots of the parameter's catalog entry,
// which must hold at least six. Trailing empty slots are trimmed before the comparison.
TEST_P(LoadCases, RowAndDescriptionAsTheFileGivesThem) {
    const LoadCase& c = GetParam();
    run(
        c.tipo,
        [&] {
            EXPECT_EQ(values(grid(), rowOf(c.nome)), c.values);
            const auto& commento = stato.Catalogo[static_cast<size_t>(rowOf(c.nome))].Commento;
            Values description(commento.begin(), commento.begin() + 6);
            while (!description.empty() && description.back().empty()) description.pop_back();
            EXPECT_EQ(description, c.description);
        },
        c.macchina);
}

// Names are matched whole, so XTORNIO, FTRIDVEL and 1 find no values on the longer lines. A
// Personalizzazioni line like 7=A=B|note yields values split on '=' and the text after '|' as the
// description. Comment lines above a parameter fill the description slots first. An empty line in
// between leaves the description empty.
INSTANTIATE_TEST_SUITE_P(
    Fixture, LoadCases,
    ::testing::Values(LoadCase{"PINZE with two comment lines above and PINZEUP before it",
                               FileParametri::Macchina,
                               "PRESSA",
                               "PINZE",
                               {"1", "2", "3", "4", "5", "6"},
                               {"'first line about PINZE", "'second line about PINZE", "clamps"}},
                      LoadCase{"PINZEUP keeps its own line", FileParametri::Macchina, "PRESSA",
                               "PINZEUP", Values{"9", "9"}, Values{"'limits of the upper clamps"}},
                      LoadCase{"an empty line between the comment and BANCALE",
                               FileParametri::Macchina,
                               "PRESSA",
                               "BANCALE",
                               {"10", "20", "30", "40"},
                               {}},
                      LoadCase{"a lower-case line", FileParametri::Macchina, "PRESSA", "CESOIA",
                               Values{"A", "B", "C", "D", "E"}, Values{}},
                      LoadCase{"all eleven values of BOTOLA",
                               FileParametri::Macchina,
                               "PRESSA",
                               "BOTOLA",
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
                               {}},
                      LoadCase{"the last line without line end",
                               FileParametri::Macchina,
                               "FINALE",
                               "VINCOLO",
                               {"1", "2", "3", "4", "5"},
                               {"'last parameter"}},
                      LoadCase{"the last line with line end", FileParametri::Macchina, "PRESSA",
                               "ENDPINZE", Values{}, Values{}},
                      LoadCase{"XTORNIO does not take the XTORNIO1 line",
                               FileParametri::PostProcessor, "", "XTORNIO", Values{}, Values{}},
                      LoadCase{"FTRIDVEL does not take the FTRIDVELF line",
                               FileParametri::PostProcessor, "", "FTRIDVEL", Values{}, Values{}},
                      LoadCase{"a block's begin line", FileParametri::PostProcessor, "",
                               "TOPFILEBEGIN", Values{}, Values{"'block head"}},
                      LoadCase{"7=A=B|note", FileParametri::Personalizzazioni, "", "7",
                               Values{"A", "B"}, Values{"note"}},
                      LoadCase{"1 does not take the 12= line", FileParametri::Personalizzazioni, "",
                               "1", Values{}, Values{}}));

// An empty NomeIni makes the file name empty in the message, which then ends with the base folder.
// The form is never shown, yet the result still flags Personalizzazioni.
TEST_F(GridFormTest, MissingFileIsReportedAndTheFormIsNotShown) {
    stato.NomeIni = "";
    const VociRipristino voci = form->esegui(FileParametri::Personalizzazioni, "PRESSA");
    EXPECT_TRUE(voci.Personalizzazioni);
    EXPECT_TRUE(dialoghi.modalTitles.empty());
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].text,
              "Non esiste il file \nTrovarlo e metterlo nella cartella " + stato.PercorsoBase);
    // The missing machine file is named by its relative MAC path. Only the first line of the
    // message is compared.
    form->esegui(FileParametri::Macchina, "ASSENTE");
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    EXPECT_EQ(dialoghi.messages[1].text.substr(0, 35), "Non esiste il file MAC/ASSENTE.MAC\n");
    EXPECT_EQ(grid().text(1, 0), "") << "the grid stays empty between commands";
}

// The title is rebuilt at each showing from the current machine and the file the command opened,
// joined by an em dash.
TEST_F(GridFormTest, TitleNamesTheMachineAndTheFileAtEachShowing) {
    const QString dash = QString::fromUtf8(" \u2014 ");
    run(FileParametri::Macchina,
        [&] { EXPECT_EQ(form->windowTitle(), "PRESSA" + dash + "MAC/PRESSA.MAC"); });
    run(FileParametri::PostProcessor,
        [&] { EXPECT_EQ(form->windowTitle(), "PRESSA" + dash + "LASER.TXT"); });
    stato.MacchinaCorrente = "FINALE";
    run(
        FileParametri::Macchina,
        [&] { EXPECT_EQ(form->windowTitle(), "FINALE" + dash + "MAC/FINALE.MAC"); }, "FINALE");
}

// The ESC button hides the form and calls the termination callback once. Since nothing was edited,
// no question is asked and the file is left as it was.
TEST_F(GridFormTest, EscEndsTheProgramWithoutSaving) {
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    run(FileParametri::Macchina, [&] {
        QTest::mouseClick(&button("ESC"), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), before);
}

// Neither the Escape key nor closing the window counts as the ESC button. The key leaves the form
// open. Closing hides it without ending the program, and the grid is still cleared afterwards.
TEST_F(GridFormTest, EscapeKeyAndClosingDoNotEndTheProgram) {
    run(FileParametri::Macchina, [&] {
        QTest::keyClick(form.get(), Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        form->close();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(grid().text(rowOf("PINZE"), 1), "");
}

// The model row shown at the top of the view.
int topRow(QTableView& view) {
    // rowAt(0) takes the row under the top pixel of the viewport, which is -1 when no row is
    // there.
    return view.rowAt(0);
}

// The form opens on the last row, so the first 'p' wraps to the top and finds PINZE. Each match is
// scrolled to the top of the view, and the search moves to column 0.
TEST_F(GridFormTest, TypingALetterMovesToTheNextParameterAndScrollsItToTheTop) {
    run(FileParametri::Macchina, [&] {
        QTableView& v = view();
        const int pinze = rowOf("PINZE"), pinzeup = rowOf("PINZEUP"), poshome = rowOf("POSHOME");
        QTest::keyClicks(&v, "p");
        EXPECT_EQ(v.currentIndex().row(), pinze - 1) << "from the last row the search wraps";
        EXPECT_EQ(topRow(v), pinze - 1);
        QTest::keyClicks(&v, "P");
        EXPECT_EQ(v.currentIndex().row(), pinzeup - 1);
        EXPECT_EQ(topRow(v), pinzeup - 1);
        QTest::keyClicks(&v, "p");
        EXPECT_EQ(v.currentIndex().row(), poshome - 1);
        EXPECT_EQ(v.currentIndex().column(), 0);

        // Setting column 3 checks that the search still resets the column to 0.
        v.setCurrentIndex(v.model()->index(85, 3)); // VINCOLO, the last row
        QTest::keyClicks(&v, "%");
        EXPECT_EQ(v.currentIndex().row(), 0) << "from the last row the search starts at the top";
        v.scrollToTop();
        // With no match the current cell stays at the last row and the scroll position is
        // untouched.
        QTest::keyClicks(&v, "Q");
        EXPECT_EQ(v.currentIndex().row(), 85) << "no parameter begins with Q";
        EXPECT_EQ(topRow(v), 0) << "and the view does not scroll";
    });
}

// The queued No answers the unsaved-changes question that run's final OK raises. The editor shows
// the name in Text_Set0 and values in Text_Set1 to Text_Set10. Only the boxes up to PINZE's six
// values are enabled.
TEST_F(GridFormTest, DoubleClickOnANumericParameterOpensTheValueEditorOnItsRow) {
    dialoghi.answers = {Answer::No}; // closing without saving
    run(FileParametri::Macchina, [&] {
        const int pinze = rowOf("PINZE");
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            for (int i = 0; i <= 10; ++i) {
                auto* box = child<QLineEdit>(editor, QString("Text_Set%1").arg(i));
                EXPECT_EQ(box->isEnabled(), i <= 6) << i;
            }
            auto* box3 = child<QLineEdit>(editor, "Text_Set3");
            EXPECT_EQ(box3->text(), "3");
            box3->setFocus();
            box3->selectAll();
            QTest::keyClicks(box3, "42");
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), pinze - 1, 2);
        // Text_Set3 edits grid column 3. Accepting marks columns 0 to 6 of the row bold, enables
        // saving and keeps the row current.
        EXPECT_EQ(grid().text(pinze, 3), "42");
        for (int c = 0; c <= 10; ++c) EXPECT_EQ(grid().isBold(pinze, c), c <= 6) << c;
        EXPECT_TRUE(view().model()->index(pinze - 1, 4).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_TRUE(button("Command3").isEnabled());
        EXPECT_EQ(grid().currentRow(), pinze);
    });
    // Two modal showings were recorded: the form and the value editor.
    EXPECT_EQ(dialoghi.modalTitles.size(), 2u);
}

// Leaving the editor with ESC writes nothing back, even after a box was changed.
TEST_F(GridFormTest, CancelledEditorLeavesTheGridAndSaveButtonAsTheyWere) {
    run(FileParametri::Macchina, [&] {
        const int bancale = rowOf("BANCALE");
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            auto* box = child<QLineEdit>(editor, "Text_Set1");
            box->setText("99");
            QTest::mouseClick(child<QPushButton>(editor, "ESC"), Qt::LeftButton);
        });
        doubleClickCell(view(), bancale - 1, 0);
        EXPECT_EQ(grid().text(bancale, 1), "10");
        EXPECT_FALSE(grid().isBold(bancale, 1));
        EXPECT_FALSE(button("Command3").isEnabled());
    });
}

// OK with pending edits asks once; No closes without writing. The next opening reloads the file,
// so the old value is back and no bold is left.
TEST_F(GridFormTest, EditsDroppedOnOkLeaveTheNextOpeningClean) {
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    dialoghi.answers = {Answer::No};
    run(FileParametri::Macchina, [&] {
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            child<QLineEdit>(editor, "Text_Set1")->setText("77");
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
        EXPECT_TRUE(button("Command3").isEnabled());
    });
    EXPECT_EQ(dialoghi.texts(), std::vector<std::string>{
                                    "Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?"});
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), before);
    run(FileParametri::Macchina, [&] {
        EXPECT_EQ(grid().text(rowOf("BANCALE"), 1), "10");
        for (int r = 1; r < grid().rowCount(); ++r)
            for (int c = 0; c < grid().columnCount(); ++c) ASSERT_FALSE(grid().isBold(r, c));
        EXPECT_FALSE(button("Command3").isEnabled());
    });
}

// The post-processor file fills 358 rows. A following machine command shows only the 86 machine
// rows, with italics matching the catalog reloaded for them.
TEST_F(GridFormTest, PostProcessorThenMachineShowsOnlyTheMachineRows) {
    run(FileParametri::PostProcessor, [&] { EXPECT_EQ(view().model()->rowCount(), 358); });
    run(FileParametri::Macchina, [&] {
        EXPECT_EQ(view().model()->rowCount(), 86);
        for (int r = 1; r <= 86; ++r) {
            const bool italic = view().model()->index(r - 1, 0).data(Qt::FontRole).isValid();
            EXPECT_EQ(italic, stato.Catalogo[static_cast<size_t>(r)].Tipo >= 1) << r;
        }
    });
}

// Double-clicking a table parameter opens ParamMultiForm with the table grid filled from its
// lines; TESTA gives two data rows below the header. ParametroTabella holds the grid row that was
// opened.
TEST_F(GridFormTest, DoubleClickOnATableOpensTheTableGridAndKeepsTheRowCurrent) {
    run(FileParametri::Macchina, [&] {
        const int testa = rowOf("TESTA");
        const Griglia& table = form->griglie().GrigliaTabella;
        dialoghi.modalActions.push_back([&](QDialog& shown) {
            EXPECT_EQ(shown.objectName(), "ParamMultiForm");
            EXPECT_EQ(shown.windowTitle(), QString::fromUtf8("PRESSA \u2014 MAC/PRESSA.MAC"));
            ASSERT_EQ(table.rowCount(), 3);
            EXPECT_EQ(values(table, 1), (Values{"1", "2", "3", "4", "5", "6", "7"}));
            EXPECT_EQ(values(table, 2), Values{"8"});
            QTest::mouseClick(child<QPushButton>(shown, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), testa - 1, 1);
        EXPECT_EQ(stato.ParametroTabella, testa);
        EXPECT_EQ(table.rowCount(), 3) << "OK keeps the rows until the next opening";
        EXPECT_EQ(grid().currentRow(), testa);
        EXPECT_EQ(view().currentIndex().row(), testa - 1);

        // Reopening rebuilds the table grid from scratch, so SCELTACOND shows only its own row.
        // Leaving with ESC then empties the table grid down to the header.
        const int sceltacond = rowOf("SCELTACOND");
        dialoghi.modalActions.push_back([&](QDialog& shown) {
            EXPECT_EQ(table.rowCount(), 2) << "only the rows of the table opened now";
            EXPECT_EQ(table.text(1, 0), "SCELTACOND");
            QTest::mouseClick(child<QPushButton>(shown, "ESC"), Qt::LeftButton);
        });
        doubleClickCell(view(), sceltacond - 1, 0);
        EXPECT_EQ(stato.ParametroTabella, sceltacond) << "opened like any other table";
        EXPECT_EQ(table.rowCount(), 1) << "ESC discards the rows";
    });
}

// Saving writes BANCALE back as one CRLF-ended line with its values joined by '|' and a closing
// quote. It then clears the grid, disables saving and hides the form, so run presses no OK.
TEST_F(GridFormTest, SaveWritesTheEditedRowsThenClearsAndHides) {
    run(FileParametri::Macchina, [&] {
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            auto* box = child<QLineEdit>(editor, "Text_Set1");
            box->selectAll();
            QTest::keyClicks(box, "11");
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(button("Command3").isEnabled());
    });
    EXPECT_NE(tmp.read("MAC/PRESSA.MAC").find("\r\nBANCALE|11|20|30|40'\r\n"), std::string::npos);
    EXPECT_EQ(grid().text(rowOf("BANCALE"), 1), "");
}

// A directory named PRESSA.MACOLD is placed in the way, so the save fails with a File Error
// message naming that path. The form stays open with its edits and bold. The second message is the
// question raised when the form is closed afterwards.
TEST_F(GridFormTest, FailedSaveKeepsTheFormAndItsEdits) {
    dialoghi.answers = {Answer::No}; // closing afterwards
    run(FileParametri::Macchina, [&] {
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
        std::filesystem::create_directory(tmp.path() / "MAC" / "PRESSA.MACOLD");
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(button("Command3").isEnabled());
        EXPECT_TRUE(grid().isBold(rowOf("BANCALE"), 0));
    });
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    EXPECT_EQ(dialoghi.messages[0].title, "File Error");
    EXPECT_NE(dialoghi.messages[0].text.find("PRESSA.MACOLD"), std::string::npos);
}

// How a user leaves the grid window.
enum class Leave { Ok, Esc, CloseBox };

// Expected outcome of one way of leaving combined with one answer to the unsaved-changes question.
struct LeaveCase {
    Leave how;
    Answer answer;
    bool stays;       // the window is still open afterwards
    bool saved;       // the file holds the edit
    int terminations; // the program was ended
};

// Every exit asks Yes/No/Cancel when edits are pending. Yes saves and No drops the edits, while
// Cancel keeps the window and the edit. Only ESC ends the program, and only when the answer is not
// Cancel.
TEST_F(GridFormTest, EditsNotSavedAreNeverDroppedWithoutAQuestion) {
    const std::string before = tmp.read("MAC/PRESSA.MAC");
    const LeaveCase cases[] = {
        {Leave::Ok, Answer::Yes, false, true, 0},
        {Leave::Ok, Answer::No, false, false, 0},
        {Leave::Ok, Answer::Cancel, true, false, 0},
        {Leave::Esc, Answer::Yes, false, true, 1},
        {Leave::Esc, Answer::No, false, false, 1},
        {Leave::Esc, Answer::Cancel, true, false, 0},
        {Leave::CloseBox, Answer::Yes, false, true, 0},
        {Leave::CloseBox, Answer::No, false, false, 0},
        {Leave::CloseBox, Answer::Cancel, true, false, 0},
    };
    for (const LeaveCase& c : cases) {
        // The case index, printed with each failed check.
        const int at = static_cast<int>(&c - cases);
        // Restoring the file each round keeps a Yes save from leaking into later rounds.
        tmp.write("MAC/PRESSA.MAC", before);
        terminations = 0;
        dialoghi.messages.clear();
        dialoghi.answers = {c.answer};
        run(FileParametri::Macchina, [&] {
            dialoghi.modalActions.push_back([&](QDialog& editor) {
                QTest::keyClicks(child<QLineEdit>(editor, "Text_Set1"), "11");
                QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
            });
            doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
            if (c.how == Leave::Ok) QTest::mouseClick(&button("Command1"), Qt::LeftButton);
            if (c.how == Leave::Esc) QTest::mouseClick(&button("ESC"), Qt::LeftButton);
            if (c.how == Leave::CloseBox) form->close();
            EXPECT_EQ(form->isVisible(), c.stays) << at;
            // The form already closed, so the lambda returns and run presses no OK. When the form
            // stayed open, No and OK close it without saving.
            if (!c.stays) return;
            EXPECT_TRUE(button("Command3").isEnabled()) << at;
            EXPECT_EQ(grid().text(rowOf("BANCALE"), 1), "11") << "the edit is still there " << at;
            dialoghi.answers = {Answer::No};
            QTest::mouseClick(&button("Command1"), Qt::LeftButton);
        });
        ASSERT_FALSE(dialoghi.messages.empty()) << at;
        EXPECT_EQ(dialoghi.messages[0].text,
                  "Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?");
        EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::YesNoCancel);
        const bool saved =
            tmp.read("MAC/PRESSA.MAC").find("\r\nBANCALE|11|20|30|40'\r\n") != std::string::npos;
        EXPECT_EQ(saved, c.saved) << at;
        EXPECT_EQ(terminations, c.terminations) << at;
    }
}

// F2 and Return on the grid open the editor on the current row, and Enter on a table row opens the
// table form. Escape in the editor writes nothing. Focus starts inside the editor, so typing and
// Return accept the value.
TEST_F(GridFormTest, EnterAndF2OpenTheCurrentRowFromTheKeyboard) {
    dialoghi.answers = {Answer::No};
    run(FileParametri::Macchina, [&] {
        QTableView& v = view();
        QTest::keyClicks(&v, "b"); // BANCALE, the first parameter with B
        const int bancale = rowOf("BANCALE");
        ASSERT_EQ(v.currentIndex().row(), bancale - 1);
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            EXPECT_EQ(child<QLineEdit>(editor, "Text_Set0")->text(), "BANCALE");
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        QTest::keyClick(&v, Qt::Key_F2);
        EXPECT_FALSE(button("Command3").isEnabled()) << "Esc wrote nothing";
        dialoghi.modalActions.push_back([&](QDialog& editor) {
            EXPECT_TRUE(editor.isAncestorOf(QApplication::focusWidget()));
            QTest::keyClicks(QApplication::focusWidget(), "7");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(&v, Qt::Key_Return);
        EXPECT_EQ(grid().text(bancale, 1), "7");
        EXPECT_TRUE(grid().isBold(bancale, 1));

        const QModelIndex testa = v.model()->index(rowOf("TESTA") - 1, 0); // a table
        v.scrollTo(testa);
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(testa).center());
        dialoghi.modalActions.push_back([&](QDialog& table) {
            EXPECT_EQ(table.objectName(), "ParamMultiForm");
            dialoghi.modalActions.push_back([&](QDialog& editor) {
                EXPECT_EQ(child<QLineEdit>(editor, "Text_Set7")->text(), "7");
                QTest::keyClick(&editor, Qt::Key_Escape);
            });
            // F2 on the table form's own view opens the editor on the table row that is current
            // there; its Text_Set7 holds 7.
            QTest::keyClick(child<QTableView>(table, "ParametriMulti"), Qt::Key_F2);
            QTest::mouseClick(child<QPushButton>(table, "ESC"), Qt::LeftButton);
        });
        QTest::keyClick(&v, Qt::Key_Enter);
    });
    // Every queued modal action was used, so each expected dialog was actually opened.
    EXPECT_TRUE(dialoghi.modalActions.empty());
}

} // namespace
