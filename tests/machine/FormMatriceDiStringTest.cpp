/*
 * Tests the grid editor, FormMatriceDiString, in which each column is one line of a parameter and
 * each row one of its fields. The form holds 15 columns of 13 boxes in one flat array, shows up to
 * 15 columns per page and moves between pages with PAGEUP_B and PAGEDOWN_B. Parameterised cases
 * run through runEdit and are compared with an expected file. The MatrixWindow tests check layout,
 * paging, the ADD and DEL rules, and the question asked on closing.
 */
#include "machine/FormMatriceDiString.h"
#include "machine/Istantanea.h"
#include "machine/ModificaGuidata.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using namespace guidata;
using namespace tipo_editor;

// Throws std::bad_cast if the modal dialog is not the grid form, which fails the case at once.
FormMatriceDiString& matrice(QDialog& d) {
    return dynamic_cast<FormMatriceDiString&>(d);
}

// Box of grid column c, grid row r.
QLineEdit* box(FormMatriceDiString& f, int c, int r) {
    // The boxes are stored column by column, 13 per column, so box(f, 2, 3) is Param[29]. Valid
    // indices are c from 0 to 14 and r from 0 to 12, matching the 195 boxes in matrixLayout.
    return f.Param[static_cast<size_t>(13 * c + r)];
}

// A column counts as shown when its first box is visible; the other rows are not checked.
int visibleColumns(FormMatriceDiString& f) {
    int n = 0;
    for (int c = 0; c < 15; ++c) n += box(f, c, 0)->isVisible() ? 1 : 0;
    return n;
}

// The texts of a column's shown boxes.
std::vector<QString> column(FormMatriceDiString& f, int c) {
    std::vector<QString> t;
    for (int r = 0; r < 13; ++r)
        if (box(f, c, r)->isVisible()) t.push_back(box(f, c, r)->text());
    return t;
}

// Types from row 0 down and assumes the first rows are the shown ones, as the callers' value
// counts match the shown fields.
void typeColumn(FormMatriceDiString& f, int c, const std::vector<QString>& values) {
    for (size_t r = 0; r < values.size(); ++r) typeOver(box(f, c, static_cast<int>(r)), values[r]);
}

const char* const noMoreColumns = "Non si possono aggiungere altre Colonne";

class MatrixEdit : public ::testing::TestWithParam<EditCase>, protected Installazione {};

TEST_P(MatrixEdit, WritesTheExpectedFile) {
    runEdit(GetParam(), *this);
}

// These cases use positional initializers. After the lambda, the eighth member holds the
// message-box answers and the ninth the expected message texts.
const EditCase matrixCases[] = {
    {"AddAfterAnEmptyAddIsRefused",
     1,
     "TESTA_B",
     {},
     "MAC/PRESSA.MAC",
     "expected/testa-added.MAC",
     [](QDialog& d) {
         // Opened from the TESTA_B button on tab 1 rather than from a direct request. The second
         // ADD is refused while the new column is still empty.
         auto& f = matrice(d);
         EXPECT_EQ(visibleColumns(f), 1);
         EXPECT_EQ(column(f, 0), (std::vector<QString>{"1", "0", "0", "0", "0", "0", "0"}));
         click(f.ADD_B);
         EXPECT_TRUE(box(f, 1, 0)->hasFocus());
         click(f.ADD_B); // the new column is still empty
         EXPECT_EQ(visibleColumns(f), 2);
         typeColumn(f, 1, {"2", "10", "20", "30", "40", "50", "60"});
         click(f.OK_B);
     },
     {},
     {noMoreColumns}},
    {"FortyLinesKeepTheTenBeyondThePages", 1, nullptr, richiesta("VINCOLO", MatriceRighe, 5, true),
     "MAC/MATRICE.MAC", "expected/vincolo-forty.MAC",
     [](QDialog& d) {
         // Forty lines fill two pages of 15 with 10 left over, and row 0 of page two reads 16 to
         // 30. Edits typed on either page survive turning the page both ways.
         auto& f = matrice(d);
         EXPECT_EQ(visibleColumns(f), 15);
         EXPECT_FALSE(f.ADD_B->isEnabled());
         typeOver(box(f, 0, 1), "5");
         click(f.PAGEUP_B);
         EXPECT_EQ(visibleColumns(f), 15);
         EXPECT_EQ(column(f, 0)[0], "16");
         EXPECT_EQ(column(f, 14)[0], "30");
         EXPECT_FALSE(f.ADD_B->isEnabled()); // 40 lines: ADD and DEL stay as they were
         typeOver(box(f, 0, 3), "999");
         click(f.PAGEDOWN_B);
         EXPECT_EQ(box(f, 0, 1)->text(), "5"); // typed before the page changed
         click(f.PAGEUP_B);
         EXPECT_EQ(box(f, 0, 3)->text(), "999");
         click(f.OK_B);
     }},
    {"DelThenAddStartsEmptyAndRowsKeepTheirFurtherValues",
     1,
     nullptr,
     richiesta("PREMITORE", MatriceRighe, 6, true),
     "MAC/MATRICE.MAC",
     "expected/premitore-del-add.MAC",
     [](QDialog& d) {
         // DEL, confirmed with Yes, greys the last column but leaves it shown. ADD then gives it
         // back empty with all 5 of its rows, and the rows keep their later values.
         auto& f = matrice(d);
         typeOver(box(f, 0, 0), "7");
         click(f.DEL_B);
         EXPECT_FALSE(box(f, 1, 0)->isEnabled());
         EXPECT_TRUE(box(f, 1, 0)->isVisible());
         click(f.ADD_B);
         EXPECT_EQ(column(f, 1), (std::vector<QString>{"", "", "", "", ""}));
         typeColumn(f, 1, {"3", "1", "2", "3", "4"});
         click(f.OK_B);
     },
     {Answer::Yes},
     {"Vuoi cancellare l'ultima colonna?"}},
    {"DelTwiceRemovesTheLastTwoLines",
     1,
     nullptr,
     richiesta("TESTA", MatriceRighe, 8, true),
     "MAC/MATRICE.MAC",
     "expected/testa-del-twice.MAC",
     [](QDialog& d) {
         // Each DEL asks its own question, so two queued Yes answers remove two lines.
         auto& f = matrice(d);
         click(f.DEL_B);
         click(f.DEL_B);
         click(f.OK_B);
     },
     {Answer::Yes, Answer::Yes},
     {"Vuoi cancellare l'ultima colonna?", "Vuoi cancellare l'ultima colonna?"}},
    {"FifteenColumnsAddTheSixteenthOnTheSecondPage", 1, nullptr,
     richiesta("SCELTACOND", MatriceRighe, 5, true), "MAC/MATRICE.MAC",
     "expected/sceltacond-sixteenth.MAC",
     [](QDialog& d) {
         // Fifteen columns fill page one, so ADD and DEL are off there. The second page starts
         // empty and enables ADD for the sixteenth column.
         auto& f = matrice(d);
         EXPECT_FALSE(f.ADD_B->isEnabled());
         EXPECT_FALSE(f.DEL_B->isEnabled());
         click(f.PAGEUP_B);
         EXPECT_EQ(visibleColumns(f), 0);
         EXPECT_TRUE(f.ADD_B->isEnabled());
         click(f.ADD_B);
         typeColumn(f, 0, {"16", "1", "2", "3"});
         click(f.OK_B);
     }},
    {"AbsentRepeatedParameterTakesItsKey",
     1,
     "VINCOLO_B",
     {},
     "MAC/PRESSA.MAC",
     "expected/vincolo-appended.MAC",
     [](QDialog& d) {
         // The parameter is absent, so the grid opens with no columns, and ADD has no previous
         // column to check for emptiness.
         auto& f = matrice(d);
         EXPECT_EQ(visibleColumns(f), 0);
         click(f.ADD_B); // no column before the first to check
         typeColumn(f, 0, {"1", "0", "60", "1250"});
         QTest::keyClick(box(f, 0, 3), Qt::Key_Return); // Enter presses SALVA
     }},
    {"MissingBlockAppendedWithItsNameAndEnd",
     1,
     "BEGINPINZE_B",
     {},
     "MAC/PRESSA.MAC",
     "expected/beginpinze-appended.MAC",
     [](QDialog& d) {
         auto& f = matrice(d);
         click(f.ADD_B);
         EXPECT_EQ(column(f, 0).size(), 11u); // the key is shown: every field is data
         typeColumn(f, 0, {"1", "1", "-40", "40", "0", "1", "0", "300", "100", "1100", "1"});
         click(f.OK_B);
     }},
    {"BlockWhoseOpeningLineIsTheFirstColumnGrows",
     2,
     "TOPFILE_B",
     {},
     "PRESSA.TXT",
     "expected/topfile-grown.TXT",
     [](QDialog& d) {
         // On tab 2 the block's opening line and its "%" fill the first column, and the first
         // caption is empty.
         auto& f = matrice(d);
         EXPECT_EQ(column(f, 0), (std::vector<QString>{"TOPFILEBEGIN", "%"}));
         EXPECT_EQ(column(f, 1), (std::vector<QString>{"O100", ""}));
         EXPECT_EQ(f.Label3[0]->text(), "");
         click(f.ADD_B);
         typeOver(box(f, 2, 0), "M30");
         click(f.OK_B);
     }},
    {"MissingTopBlockIsAppendedAsTyped",
     2,
     "TOPMAIN_B",
     {},
     "PRESSA.TXT",
     "expected/topmain-appended.TXT",
     [](QDialog& d) {
         // When the top block is missing, ADD gives a column whose first box takes the typed key;
         // a second ADD is accepted once that column is filled.
         auto& f = matrice(d);
         click(f.ADD_B);
         EXPECT_EQ(column(f, 0), (std::vector<QString>{"", ""})); // the key is typed
         typeColumn(f, 0, {"TOPMAINBEGIN", "1"});
         click(f.ADD_B);
         typeOver(box(f, 1, 0), "G90");
         click(f.OK_B);
     }},
};

// Instances are named after their cases, as in the path editor tests.
INSTANTIATE_TEST_SUITE_P(Files, MatrixEdit, ::testing::ValuesIn(matrixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Labels step 16 pixels down and boxes 48 pixels across, so Param(29), at column 2 and row 3, sits
// at x 352 and y 64.
Layout matrixLayout() {
    Layout l = {{"ESC_B", {8, 8, 73, 49}},       {"OK_B", {88, 8, 97, 49}},
                {"ADD_B", {192, 8, 81, 25}},     {"DEL_B", {200, 32, 65, 25}},
                {"PAGEUP_B", {280, 8, 105, 33}}, {"PAGEDOWN_B", {288, 40, 89, 25}},
                {"Frame1", {392, 0, 585, 73}},   {"DescrizioneP", {8, 16, 569, 49}},
                {"Frame2", {0, 72, 977, 233}}};
    for (int r = 0; r < 13; ++r)
        l.push_back({QString("Label3(%1)").arg(r), {8, 16 + 16 * r, 250, 17}});
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 13; ++r)
            l.push_back(
                {QString("Param(%1)").arg(13 * c + r), {256 + 48 * c, 16 + 16 * r, 43, 19}});
    return l;
}

class MatrixWindow : public ::testing::Test, protected Installazione {
protected:
    // Moves edit into the queue and gives it the bare QDialog; unlike the path fixture, it only
    // checks that the queue was used up and that copiesOf is zero.
    void open(ParametroCorrente p, const char* file, std::function<void(QDialog&)> edit) {
        stato.ParametroCorrente = p;
        finestre.modalActions.push_back(std::move(edit));
        ApriEditorGuidato(path(file), stato, finestre, nullptr);
        EXPECT_TRUE(finestre.modalActions.empty());
        EXPECT_EQ(copiesOf(file), 0u);
    }
};

// The one queued No answers the question that Escape asks after the typed 7, so the change is
// dropped and nothing is marked to save.
TEST_F(MatrixWindow, LayoutCaptionsAndFonts) {
    finestre.answers = {Answer::No};
    open(richiesta("VINCOLO", MatriceRighe, 5, true), "MAC/MATRICE.MAC", [&](QDialog& d) {
        auto& f = matrice(d);
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        EXPECT_EQ(f.size(), QSize(980, 308));
        expectLayout(f, matrixLayout());
        EXPECT_EQ(f.Frame1->title(), "Descrizione parametro");
        EXPECT_TRUE(f.Frame2->title().isEmpty());
        EXPECT_EQ(f.DescrizioneP->text(), "Zone vincolate del bancale");
        EXPECT_TRUE(f.DescrizioneP->font().bold());
        // The key is hidden: captions 00 to 03 beside the four values, 04 beside no box.
        EXPECT_EQ(f.Label3[0]->text(), "Numero zona");
        EXPECT_EQ(f.Label3[4]->text(), "Y massima");
        EXPECT_FALSE(box(f, 0, 4)->isVisible());
        EXPECT_EQ(f.ADD_B->font().pointSizeF(), 9.75);
        EXPECT_TRUE(f.DEL_B->font().bold());
        EXPECT_EQ(f.PAGEUP_B->text(), "PAGINA SUCCESSIVA");
        EXPECT_TRUE(f.PAGEUP_B->font().bold());
        EXPECT_FALSE(f.PAGEDOWN_B->font().bold());
        EXPECT_TRUE(f.OK_B->isDefault());
        EXPECT_TRUE(f.PAGEUP_B->isEnabled());
        EXPECT_FALSE(f.PAGEDOWN_B->isEnabled());
        // A click must select the whole value of the box, here 1250.
        click(box(f, 2, 3));
        QApplication::processEvents();
        EXPECT_EQ(box(f, 2, 3)->selectedText(), "1250");
        istantanea(f, "matrice.png");
        QTest::keyClicks(box(f, 2, 3), "7");
        QTest::keyClick(&f, Qt::Key_Escape); // asks, and No drops the change
    });
    EXPECT_FALSE(stato.ParametroCorrente.DaSalvare);
    EXPECT_EQ(finestre.texts(), std::vector<std::string>{"Ci sono modifiche non salvate in "
                                                         "MAC/MATRICE.MAC. Salvarle?"});
}

// TESTA with 8 has three lines. No on DEL keeps the last column. On the empty second page ADD is
// refused and DEL asks nothing, so the message list holds only two texts and Righe stays 3.
TEST_F(MatrixWindow, AFirstPageNotFullLeadsToAnEmptySecondPage) {
    finestre.answers = {Answer::No};
    open(richiesta("TESTA", MatriceRighe, 8, true), "MAC/MATRICE.MAC", [&](QDialog& d) {
        auto& f = matrice(d);
        EXPECT_EQ(visibleColumns(f), 3);
        // No on the question keeps the column.
        click(f.DEL_B);
        EXPECT_TRUE(box(f, 2, 0)->isEnabled());
        click(f.PAGEUP_B);
        EXPECT_EQ(visibleColumns(f), 0);
        EXPECT_TRUE(f.PAGEDOWN_B->isEnabled());
        EXPECT_FALSE(f.PAGEUP_B->isEnabled());
        click(f.ADD_B); // refused: the last column is not on this page
        click(f.DEL_B); // nothing
        EXPECT_EQ(stato.ParametroCorrente.Righe, 3);
        click(f.PAGEDOWN_B);
        EXPECT_EQ(visibleColumns(f), 3);
        EXPECT_EQ(column(f, 2)[0], "3");
        // Back on the first page ADD and DEL are off until the page changes again.
        EXPECT_FALSE(f.ADD_B->isEnabled());
        EXPECT_FALSE(f.DEL_B->isEnabled());
        click(f.ESC_B);
    });
    EXPECT_EQ(finestre.texts(), (Texts{"Vuoi cancellare l'ultima colonna?", noMoreColumns}));
    EXPECT_EQ(finestre.messages[0].title, "Questions");
}

// The question on closing weighs both pages: turning pages edits nothing, and an edit on the
// page out of sight is not forgotten.
TEST_F(MatrixWindow, TheClosingQuestionWeighsBothPages) {
    // The first open only turns pages, and ESC closes with no question. The second changes a box
    // on page two and then returns, so ESC asks. Cancel keeps the form open and No then closes it,
    // giving the same question twice.
    open(richiesta("VINCOLO", MatriceRighe, 5, true), "MAC/MATRICE.MAC", [&](QDialog& d) {
        auto& f = matrice(d);
        click(f.PAGEUP_B);
        click(f.PAGEDOWN_B);
        click(f.ESC_B);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(finestre.messages.empty());

    open(richiesta("VINCOLO", MatriceRighe, 5, true), "MAC/MATRICE.MAC", [&](QDialog& d) {
        auto& f = matrice(d);
        click(f.PAGEUP_B);
        typeOver(box(f, 0, 3), "999");
        click(f.PAGEDOWN_B);
        finestre.answers = {Answer::Cancel};
        click(f.ESC_B);
        EXPECT_TRUE(f.isVisible());
        finestre.answers = {Answer::No};
        click(f.ESC_B);
        EXPECT_FALSE(f.isVisible());
    });
    const std::string domanda = "Ci sono modifiche non salvate in MAC/MATRICE.MAC. Salvarle?";
    EXPECT_EQ(finestre.texts(), (Texts{domanda, domanda}));
    EXPECT_FALSE(stato.ParametroCorrente.DaSalvare);
}

} // namespace
