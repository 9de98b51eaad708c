/*
 * Tests the turret editor window. The parameterised cases either open the TORRETTA-UT request
 * directly on a file or press the turret button of the machine form. Each one acts in the editor,
 * then runEdit compares the saved file byte for byte with an expected fixture. The TurretWindow
 * tests check layout, captions, row contents, Del declined or with no rows, and a table that opens
 * no editor. The helpers read the flat Param and Check1 arrays as 5 rows of 25 stations, with
 * three boxes per station. Actions queued on finestre run in order, one for each modal window that
 * opens.
 */
#include "machine/FormTorrettaUT.h"
#include "machine/Istantanea.h"
#include "machine/ModificaGuidata.h"
#include "ui/Cp1252.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

using namespace guidata;
using namespace tipo_editor;

FormTorrettaUT& torretta(QDialog& d) {
    // A reference dynamic_cast throws std::bad_cast when the dialog is another editor, so the test
    // fails there instead of reading through a null pointer.
    return dynamic_cast<FormTorrettaUT&>(d);
}

// Box k of station j of turret row i.
QLineEdit* box(FormTorrettaUT& f, int i, int j, int k) {
    // Station s is 25 * i + j, and its boxes are 3 * s to 3 * s + 2. For example, row 1, station
    // 24, box 0 gives s = 49 and index 147.
    return f.Param[static_cast<size_t>(3 * (25 * i + j) + k)];
}
QCheckBox* tick(FormTorrettaUT& f, int i, int j) {
    // One tick per station, at the same station index s used by box; tick(f, 4, 0) is Check1[100].
    return f.Check1[static_cast<size_t>(25 * i + j)];
}

int visibleRows(FormTorrettaUT& f) {
    int n = 0;
    // A row counts as shown when the first box of its station 0 is visible.
    for (int i = 0; i < 5; ++i) n += box(f, i, 0, 0)->isVisible() ? 1 : 0;
    return n;
}

ParametroCorrente turret() {
    // Three fields, key not hidden, and no comment kept, as the editor of kind Torretta is asked
    // for.
    return richiesta("TORRETTA-UT", Torretta, 3, false, true);
}

const char* const torrette = "MAC/TORRETTE.MAC";

// gtest builds a new fixture for each parameter, so every case starts from a fresh copy of the
// installation.
class TurretEdit : public ::testing::TestWithParam<EditCase>, protected Installazione {};

TEST_P(TurretEdit, WritesTheExpectedFile) {
    runEdit(GetParam(), *this);
}

// Every case here has no button, so runEdit opens the `direct` request on `file` and uses page 1.
const EditCase turretCases[] = {
    {"PriorityAloneRewritesTheStationsAsTheyWere", 1, nullptr, turret(), torrette,
     "expected/torrette-priority.MAC",
     [](QDialog& d) {
         auto& f = torretta(d);
         EXPECT_EQ(f.Text1->text(), "1");
         // Only the priority changes; the expected file keeps every station line as read.
         typeOver(f.Text1, "2");
         click(f.OK_B);
     }},
    {"ChangedStationsAreRebuiltTheOthersKeepTheirText", 1, nullptr, turret(), torrette,
     "expected/torrette-stations.MAC",
     [](QDialog& d) {
         auto& f = torretta(d);
         // "12:3:AR"
         EXPECT_EQ(box(f, 0, 0, 2)->text(), "A");
         EXPECT_TRUE(tick(f, 0, 0)->isChecked());
         // Station 0 was ticked, so this click unticks it, and its line must be rebuilt.
         click(tick(f, 0, 0));
         // "0:3:A": a first value below 1 has no marker
         typeOver(box(f, 0, 2, 2), "B");
         // "3:A" shows 3 and A in its first two boxes
         EXPECT_EQ(box(f, 0, 3, 0)->text(), "3");
         EXPECT_EQ(box(f, 0, 3, 1)->text(), "A");
         // "12:3:_" shows "_" in its third box
         EXPECT_EQ(box(f, 0, 4, 2)->text(), "_");
         // Changing one box of a station is enough for that whole station to be rebuilt.
         typeOver(box(f, 0, 4, 0), "14");
         // An empty station filled in and ticked
         typeOver(box(f, 0, 7, 0), "5");
         typeOver(box(f, 0, 7, 1), "1");
         typeOver(box(f, 0, 7, 2), "C");
         click(tick(f, 0, 7));
         // "31:2:B_" without its first value
         box(f, 0, 8, 0)->clear();
         // A box typed back to what it held counts as untouched ("12:3:AB_")
         typeOver(box(f, 0, 5, 0), "12");
         click(f.OK_B);
     }},
    {"DelTwiceRemovesTheLastTwoStationLines",
     1,
     nullptr,
     turret(),
     torrette,
     "expected/torrette-del-twice.MAC",
     [](QDialog& d) {
         auto& f = torretta(d);
         // Each Del asks a question, and the two scripted Yes answers remove rows 4 and 3 of the
         // four shown.
         click(f.DEL_B);
         click(f.DEL_B);
         // The deleted row 3 stays visible but disabled, and the ticks of the row above it are
         // disabled as well.
         EXPECT_TRUE(box(f, 3, 0, 0)->isVisible());
         EXPECT_FALSE(box(f, 3, 0, 0)->isEnabled());
         EXPECT_FALSE(tick(f, 2, 24)->isEnabled());
         click(f.OK_B);
     },
     {Answer::Yes, Answer::Yes},
     {"Vuoi eliminare l'ultima riga?", "Vuoi eliminare l'ultima riga?"}},
    {"AddedRowComesRightAfterTheLast", 1, nullptr, turret(), torrette,
     "expected/torrette-added.MAC",
     [](QDialog& d) {
         auto& f = torretta(d);
         EXPECT_EQ(visibleRows(f), 4);
         // Five rows is the most the form has, so after the fifth row appears ADD is disabled.
         click(f.ADD_B);
         EXPECT_EQ(visibleRows(f), 5);
         EXPECT_TRUE(box(f, 4, 0, 0)->hasFocus());
         EXPECT_FALSE(f.ADD_B->isEnabled());
         // keyClicks types into the newly shown box, which already holds focus and is empty.
         QTest::keyClicks(box(f, 4, 0, 0), "10");
         typeOver(box(f, 4, 0, 1), "1");
         typeOver(box(f, 4, 0, 2), "A");
         click(tick(f, 4, 0));
         click(f.OK_B);
     }},
    {"AbsentTableIsAppendedWithItsHeader", 1, nullptr, turret(), "MAC/MATRICE.MAC",
     "expected/torretta-appended.MAC",
     [](QDialog& d) {
         auto& f = torretta(d);
         // MATRICE.MAC has no turret table, so no row is shown and the priority is empty until Add
         // creates the first row.
         EXPECT_EQ(visibleRows(f), 0);
         EXPECT_TRUE(f.Text1->text().isEmpty());
         click(f.ADD_B);
         EXPECT_EQ(visibleRows(f), 1);
         typeOver(box(f, 0, 0, 0), "12");
         typeOver(box(f, 0, 0, 1), "1");
         typeOver(box(f, 0, 0, 2), "A");
         click(f.OK_B);
     }},
    {"ButtonOnAFullLastStationLeftEmpty",
     1,
     "TORRETTA_UT_B",
     {},
     "MAC/PRESSA.MAC",
     "install/MAC/PRESSA.MAC",
     [](QDialog& d) {
         // Opened through the button on PRESSA.MAC: the expected file is the installed one
         // unchanged, though runEdit still wants one timed copy.
         auto& f = torretta(d);
         // "1:A_": 1 and "A_" in the first two boxes, rewritten as it was.
         EXPECT_EQ(box(f, 0, 0, 1)->text(), "A_");
         // Add answers with the scripted message and adds no row.
         click(f.ADD_B); // the 25th station of the last row is empty
         EXPECT_EQ(visibleRows(f), 1);
         click(f.OK_B);
     },
     {},
     {"Non si possono aggiungere altre Colonne"}},
};

INSTANTIATE_TEST_SUITE_P(Files, TurretEdit, ::testing::ValuesIn(turretCases),
                         [](const auto& info) { return std::string(info.param.name); });

Layout turretLayout() {
    Layout l = {{"ESC_B", {8, 8, 97, 33}},          {"OK_B", {120, 8, 121, 41}},
                {"ADD_B", {264, 8, 113, 33}},       {"DEL_B", {264, 56, 113, 33}},
                {"Frame3", {0, 56, 209, 41}},       {"Label1", {8, 16, 145, 17}},
                {"Text1", {152, 16, 49, 19}},       {"Frame1", {392, 0, 401, 97}},
                {"DescrizioneP", {8, 16, 385, 73}}, {"Frame2", {0, 96, 793, 417}}};
    // Rows are 80 pixels apart, and the boxes of a station are 16 apart. Station columns start at
    // x 184 and step by 24, so Param(147) (row 1, station 24, box 0) sits at 760, 96.
    for (int i = 0; i < 5; ++i) {
        for (int t = 0; t < 4; ++t)
            l.push_back({QString("Label3(%1)").arg(4 * i + t), {8, 16 + 80 * i + 16 * t, 167, 17}});
        for (int j = 0; j < 25; ++j) {
            const int s = 25 * i + j;
            for (int k = 0; k < 3; ++k)
                l.push_back({QString("Param(%1)").arg(3 * s + k),
                             {184 + 24 * j, 16 + 80 * i + 16 * k, 25, 19}});
            l.push_back({QString("Check1(%1)").arg(s), {184 + 24 * j, 67 + 80 * i, 13, 13}});
        }
    }
    return l;
}

class TurretWindow : public ::testing::Test, protected Installazione {};

TEST_F(TurretWindow, LayoutCaptionsAndWhatEachRowShows) {
    // The form is opened directly, with no case table, so that the window itself can be checked
    // and then left with Esc.
    stato.ParametroCorrente = turret();
    finestre.modalActions.push_back([&](QDialog& d) {
        auto& f = torretta(d);
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        EXPECT_EQ(f.size(), QSize(794, 513));
        expectLayout(f, turretLayout());
        // Compared after toCp1252 so that the expected text can be written as a byte literal.
        EXPECT_EQ(toCp1252(f.Frame3->title()), "Priorit\xe0");
        EXPECT_EQ(toCp1252(f.Label1->text()), "Priorit\xe0 della torretta");
        EXPECT_EQ(f.DescrizioneP->text(), "Torretta utensili");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.Label3[4 * i]->text(), "Diametro massimo");
            EXPECT_EQ(f.Label3[4 * i + 3]->text(), "Autoindex");
        }
        EXPECT_EQ(f.ADD_B->font().pointSizeF(), 9.75);
        EXPECT_TRUE(f.OK_B->isDefault());
        EXPECT_EQ(visibleRows(f), 4);
        EXPECT_FALSE(tick(f, 4, 0)->isVisible());
        EXPECT_TRUE(tick(f, 3, 24)->isVisible());
        // "12:3:AB_": the first character of the third part, no tick
        EXPECT_EQ(box(f, 0, 5, 2)->text(), "A");
        EXPECT_FALSE(tick(f, 0, 5)->isChecked());
        EXPECT_TRUE(tick(f, 1, 24)->isChecked());
        // Clicking a box selects its whole text; processEvents lets the click's pending events run
        // before the selection is read.
        click(box(f, 1, 24, 0));
        QApplication::processEvents();
        EXPECT_EQ(box(f, 1, 24, 0)->selectedText(), "76");
        // These calls check stations of the first row against the texts the cases quote: station 7
        // is empty, and station 0 ("12:3:AR") gives the mark R.
        EXPECT_TRUE(f.StazioneVuota(7));
        EXPECT_FALSE(f.StazioneVuota(8));
        EXPECT_EQ(f.SegnoStazione(0), "R");
        EXPECT_EQ(f.SegnoStazione(2), "");
        istantanea(f, "torretta.png");
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    ApriEditorGuidato(path(torrette), stato, finestre, nullptr);
    EXPECT_TRUE(finestre.modalActions.empty());
    // Leaving with Esc writes nothing: the file matches the installed one, and no .OLD copy is
    // left.
    EXPECT_EQ(dir.read(torrette), fixtureBytes("install/MAC/TORRETTE.MAC"));
    EXPECT_EQ(copiesOf(torrette), 0u);
}

TEST_F(TurretWindow, DelWithoutRowsDoesNothingAndNoKeepsTheRow) {
    stato.ParametroCorrente = turret();
    // The first window declines Del with No. The second, on PERCORSI.MAC, shows no rows, so Del
    // asks nothing, and only one question is recorded.
    finestre.answers = {Answer::No};
    finestre.modalActions.push_back([&](QDialog& d) {
        auto& f = torretta(d);
        click(f.DEL_B);
        EXPECT_TRUE(box(f, 3, 0, 0)->isEnabled());
        click(f.ESC_B);
    });
    finestre.modalActions.push_back([&](QDialog& d) {
        auto& f = torretta(d);
        click(f.DEL_B); // no row: no question
        click(f.ESC_B);
    });
    ApriEditorGuidato(path(torrette), stato, finestre, nullptr);
    stato.ParametroCorrente = turret();
    ApriEditorGuidato(path("MAC/PERCORSI.MAC"), stato, finestre, nullptr);
    EXPECT_EQ(finestre.texts(), (Texts{"Vuoi eliminare l'ultima riga?"}));
}

TEST_F(TurretWindow, ATableThatCannotBeEditedWholeOpensNoEditor) {
    // The editor opens no window for this table: one "Wrong File" message naming SEI.MAC is shown
    // instead.
    dir.write("MAC/SEI.MAC", "TORRETTA-UT|6|1\r\n");
    stato.ParametroCorrente = turret();
    ApriEditorGuidato(path("MAC/SEI.MAC"), stato, finestre, nullptr);
    ASSERT_EQ(finestre.messages.size(), 1u);
    EXPECT_EQ(finestre.messages[0].title, "Wrong File");
    EXPECT_NE(finestre.messages[0].text.find("SEI.MAC"), std::string::npos);
    EXPECT_TRUE(finestre.modalTitles.empty());
}

} // namespace
