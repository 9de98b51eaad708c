// The geometry rules window on small ORBA-GEN.CNF files: what it shows, what its buttons do,
// and what reaches the file.
#include "rules/ConfRegoleForm.h"
#include "machine/Istantanea.h"
#include "rules/InstallazioneRegole.h"
#include "rules/Regole.h"
#include "support/DialoghiFinestreScriptati.h"
#include "support/Widgets.h"
#include "ui/Cp1252.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Testi = std::vector<std::string>;

// The dialog handed to modal actions is the rules window; dynamic_cast to a reference throws
// std::bad_cast if it is not.
ConfRegoleForm& regole(QDialog& d) {
    return dynamic_cast<ConfRegoleForm&>(d);
}

// Texts of the visible boxes, column by column.
std::vector<QString> caselle(const ConfRegoleForm& f) {
    // Param holds five boxes per rule, so the order here goes rule by rule, field by field.
    std::vector<QString> t;
    for (const auto* box : f.Param)
        if (box->isVisible()) t.push_back(box->text());
    return t;
}

// A column counts as visible when its first box, Param[5 * c], is visible.
int colonneVisibili(const ConfRegoleForm& f) {
    int n = 0;
    for (int c = 0; c < ConfRegoleForm::Colonne; ++c) n += f.Param[5 * c]->isVisible() ? 1 : 0;
    return n;
}

// The Base role is the background the colour boxes change.
QColor sfondo(const QLineEdit* box) {
    return box->palette().color(QPalette::Base);
}

// Header of record 329: the first number is how many rules follow, the second the priority.
const std::string tre = "3,1";

class ConfRegoleFormTest : public ::testing::Test, protected InstallazioneRegole {
protected:
    DialoghiFinestreScriptati finestre;

    // Record 333 lies past the count of three, so it is never shown and a save must leave it as it
    // was.
    void treRegole(const std::string& intestazione = tre) {
        cnf({{329, intestazione},
             {330, "CERCHIO,0,10,255,PUNZONATURA"},
             {331, "ASOLA,1,5"},
             {332, "PROFILO, 0, 9999, 16711680, TAGLIO"},
             {333, "VECCHIA,0,1,2,3"}});
    }
    // Opens the window through the menu's procedure and acts in it.
    void apri(std::function<void(ConfRegoleForm&)> azione) {
        // The scripted dialogs run the queued action when ModificaRegole shows the window modally.
        // Afterwards both queues must be empty, so every scripted action and answer was used.
        finestre.modalActions.push_back([azione](QDialog& d) { azione(regole(d)); });
        ModificaRegole(stato, finestre, nullptr);
        EXPECT_TRUE(finestre.modalActions.empty());
        EXPECT_TRUE(finestre.answers.empty());
    }
    std::string cnfBytes() const { return dir.read("ORBA-GEN.CNF"); }
};

// Boxes lie on a 13 by 5 grid, 48 pixels apart across and 16 down. For example, column 12, row 4
// sits at x = 152 + 576 = 728, y = 80.
TEST_F(ConfRegoleFormTest, ControlsStandWhereTheLayoutPutsThem) {
    treRegole();
    apri([](ConfRegoleForm& f) {
        EXPECT_EQ(f.size(), QSize(781, 214));
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        const std::vector<std::pair<QWidget*, QRect>> layout = {
            {f.ESC_B, {8, 8, 73, 33}},           {f.OK_B, {88, 8, 97, 33}},
            {f.ADD_B, {192, 8, 81, 25}},         {f.DEL_B, {280, 8, 65, 25}},
            {f.FramePriorita, {0, 56, 385, 41}}, {f.Option1[0], {8, 16, 161, 17}},
            {f.Option1[1], {176, 16, 193, 17}},  {f.Frame1, {392, 0, 385, 97}},
            {f.DescrizioneP, {8, 16, 369, 73}},  {f.FrameRegole, {0, 96, 777, 113}},
        };
        for (const auto& [w, rect] : layout)
            EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString();
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(f.Label3[r]->geometry(), QRect(8, 16 + 16 * r, 133, 17));
            for (int c = 0; c < 13; ++c)
                EXPECT_EQ(f.Param[5 * c + r]->geometry(), QRect(152 + 48 * c, 16 + 16 * r, 43, 19));
        }
        const std::vector<std::pair<QWidget*, double>> fonts = {
            {f.ESC_B, 12}, {f.OK_B, 12}, {f.ADD_B, 9.75}, {f.DEL_B, 8.25}, {f.DescrizioneP, 8.25}};
        for (const auto& [w, punti] : fonts) {
            EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
            EXPECT_DOUBLE_EQ(w->font().pointSizeF(), punti) << w->objectName().toStdString();
        }
        EXPECT_EQ(f.FramePriorita->title(), "Priorit\u00e0");
        EXPECT_EQ(f.Frame1->title(), "Descrizione parametro");
        EXPECT_TRUE(f.FrameRegole->title().isEmpty());
        istantanea(f, "regole.png");
    });
}

// ASOLA has only three fields, so its last two boxes are empty, and the blanks after PROFILO's
// commas are dropped. Boxes 0 to 14 of the three rules are enabled, and box 15, the first of the
// fourth column, is not.
TEST_F(ConfRegoleFormTest, ShowsOneColumnPerRuleWithTheTextsOfTheSettingsFile) {
    treRegole();
    apri([](ConfRegoleForm& f) {
        EXPECT_EQ(colonneVisibili(f), 3);
        EXPECT_EQ(caselle(f), (std::vector<QString>{"CERCHIO", "0", "10", "255", "PUNZONATURA",
                                                    "ASOLA", "1", "5", "", "", "PROFILO", "0",
                                                    "9999", "16711680", "TAGLIO"}));
        for (int i = 0; i < 15; ++i) EXPECT_TRUE(f.Param[i]->isEnabled()) << i;
        EXPECT_FALSE(f.Param[15]->isEnabled());
        EXPECT_TRUE(f.Option1[0]->isChecked());
        EXPECT_EQ(f.Label3[0]->text(), "Entit\u00e0");
        EXPECT_EQ(f.Label3[4]->text(), "Lavorazione");
        EXPECT_EQ(f.Option1[0]->text(), "Priorit\u00e0 dimensione");
        EXPECT_EQ(f.Option1[1]->text(), "Priorit\u00e0 colore");
        EXPECT_EQ(f.DescrizioneP->text(),
                  "Regole di assegnazione delle lavorazioni alle entit\u00e0");
    });
}

// "3, 1" counts as priority 1, while "3,01" and a missing priority do not, and exactly one option
// is always checked.
TEST_F(ConfRegoleFormTest, OnlyAPriorityOfExactlyOneSelectsTheFirstOption) {
    for (const std::string intestazione : {"3,1", "3,2", "3", "3, 1", "3,01"}) {
        treRegole(intestazione);
        apri([&](ConfRegoleForm& f) {
            EXPECT_EQ(f.Option1[0]->isChecked(), intestazione == "3,1" || intestazione == "3, 1")
                << intestazione;
            EXPECT_NE(f.Option1[0]->isChecked(), f.Option1[1]->isChecked());
            QTest::mouseClick(f.ESC_B, Qt::LeftButton);
        });
    }
    EXPECT_TRUE(copie().empty()); // ESC writes nothing
}

// The fourth value is read with red in the low byte, so 255 shows red and 65280 green. Empty,
// non-numeric, negative and values above 0xFFFFFF (16777216) keep the normal background.
TEST_F(ConfRegoleFormTest, ColourBoxesShowTheirColourOrTheDefaultBackground) {
    cnf({{329, "6,1"},
         {330, "A,0,0,255,X"},
         {331, "B,0,0,65280,X"},
         {332, "C,0,0,,X"},
         {333, "D,0,0,rosso,X"},
         {334, "E,0,0,-5,X"},
         {335, "F,0,0,16777216,X"}});
    apri([](ConfRegoleForm& f) {
        const QColor normale = QLineEdit().palette().color(QPalette::Base);
        EXPECT_EQ(sfondo(f.Param[3]), QColor(255, 0, 0));
        EXPECT_EQ(sfondo(f.Param[8]), QColor(0, 255, 0));
        for (int c = 2; c < 6; ++c) EXPECT_EQ(sfondo(f.Param[5 * c + 3]), normale) << c;
        EXPECT_EQ(sfondo(f.Param[0]), normale); // only the fourth box of a rule is a colour
        // A box is a colour box when its index modulo 5 is 3, including 63 in the thirteenth
        // column.
        for (int i : {3, 8, 13, 63}) EXPECT_TRUE(f.CasellaColore(i)) << i;
        for (int i : {0, 2, 4, 5, 10, 64}) EXPECT_FALSE(f.CasellaColore(i)) << i;
        istantanea(f, "regole-colori.png");
    });
}

TEST_F(ConfRegoleFormTest, DoubleClickOnAColourBoxOpensTheColourDialog) {
    cnf({{329, "2,1"}, {330, "A,0,0,1,X"}, {331, "B,0,0,255,X"}});
    // Used in order: the first cancels, 0x00FF00 is stored as decimal 65280, and 0x123456 as
    // 1193046, shown with 0x56 as red.
    finestre.colourAnswers = {std::nullopt, 0x00FF00, 0x123456};
    apri([](ConfRegoleForm& f) {
        // Not a colour box, so no colour answer is used.
        QTest::mouseDClick(f.Param[0], Qt::LeftButton); // not a colour box: no dialog
        QTest::mouseDClick(f.Param[3], Qt::LeftButton); // cancelled
        EXPECT_EQ(f.Param[3]->text(), "1");
        QTest::mouseDClick(f.Param[3], Qt::LeftButton);
        EXPECT_EQ(f.Param[3]->text(), "65280");
        EXPECT_EQ(sfondo(f.Param[3]), QColor(0, 255, 0));
        QTest::mouseDClick(f.Param[8], Qt::LeftButton);
        EXPECT_EQ(f.Param[8]->text(), "1193046");
        EXPECT_EQ(sfondo(f.Param[8]), QColor(0x56, 0x34, 0x12));
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    // A value of exactly 1 starts from black.
    EXPECT_EQ(finestre.colourStarts, (std::vector<uint32_t>{0, 0, 255}));
    // OK wrote the chosen values in decimal into the fourth field of each rule.
    EXPECT_EQ(record(330), record("A,0,0,65280,X"));
    EXPECT_EQ(record(331), record("B,0,0,1193046,X"));
}

// An empty header opens the window with no columns, and the first ADD shows column 1 with focus on
// its first box. The second ADD is refused while that box is empty, and after typing the third
// adds a column.
TEST_F(ConfRegoleFormTest, AddRefusesAnEmptyLastColumnAndAnEleventhRule) {
    cnf({{329, ""}, {335, ""}});
    apri([](ConfRegoleForm& f) {
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        EXPECT_EQ(colonneVisibili(f), 1);
        EXPECT_TRUE(f.Param[0]->hasFocus());
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        EXPECT_EQ(colonneVisibili(f), 1);
        QTest::keyClicks(f.Param[0], "CERCHIO");
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        EXPECT_EQ(colonneVisibili(f), 2);
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    EXPECT_EQ(finestre.texts(), Testi(1, "Non si possono aggiungere altre Colonne"));
    // The empty new rule is saved as five empty fields.
    EXPECT_EQ(record(329), record("2,2")); // no priority in the header: the second
    EXPECT_EQ(record(330), record("CERCHIO,,,,"));
    EXPECT_EQ(record(331), record(",,,,"));

    // Ten rules are the most ADD makes; up to thirteen in the file are shown all the same.
    for (int n : {10, 12}) {
        std::map<int, std::string> testi = {{329, std::to_string(n) + ",2"}};
        for (int i = 1; i <= n; ++i) testi[329 + i] = "R" + std::to_string(i) + ",1,2,3,4";
        cnf(testi);
        finestre.messages.clear();
        apri([n](ConfRegoleForm& f) {
            EXPECT_EQ(colonneVisibili(f), n);
            QTest::mouseClick(f.ADD_B, Qt::LeftButton);
            EXPECT_EQ(colonneVisibili(f), n);
            EXPECT_EQ(f.Param[5 * (n - 1)]->text(), QString("R%1").arg(n));
            QTest::mouseClick(f.ESC_B, Qt::LeftButton);
        });
        EXPECT_EQ(finestre.texts(), Testi(1, "Non si possono aggiungere altre Colonne")) << n;
    }
}

// A count above thirteen or below zero shows one message naming ORBA-GEN.CNF, opens no window and
// writes nothing.
TEST_F(ConfRegoleFormTest, AHeaderBeyondThirteenRulesOpensNoWindow) {
    for (const std::string intestazione : {"14,1", "-2,1"}) {
        cnf({{329, intestazione}, {330, "A,1,2,3,4"}});
        const std::string prima = cnfBytes();
        finestre.messages.clear();
        ModificaRegole(stato, finestre, nullptr);
        EXPECT_TRUE(finestre.modalTitles.empty());
        ASSERT_EQ(finestre.messages.size(), 1u);
        EXPECT_NE(finestre.messages[0].text.find("ORBA-GEN.CNF"), std::string::npos);
        EXPECT_TRUE(cnfBytes() == prima);
        EXPECT_TRUE(copie().empty());
    }
}

// The first DEL is answered No and keeps three columns; the second, answered Yes, removes the
// third column and disables its first box.
TEST_F(ConfRegoleFormTest, DelAsksThenSalvaLeavesTheOldRecordBeyondTheEnd) {
    treRegole();
    const std::string prima = cnfBytes();
    finestre.answers = {Answer::No, Answer::Yes};
    apri([](ConfRegoleForm& f) {
        QTest::mouseClick(f.DEL_B, Qt::LeftButton);
        EXPECT_EQ(colonneVisibili(f), 3);
        QTest::mouseClick(f.DEL_B, Qt::LeftButton);
        EXPECT_EQ(colonneVisibili(f), 2);
        EXPECT_FALSE(f.Param[10]->isEnabled());
        f.Option1[1]->setChecked(true);
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    ASSERT_EQ(finestre.messages.size(), 2u);
    EXPECT_EQ(finestre.messages[0].text, "Vuoi eliminare l'ultima colonna?");
    EXPECT_EQ(finestre.messages[0].title, "Questions");
    EXPECT_EQ(finestre.messages[0].buttons, Buttons::YesNo);
    // The header drops to two rules but record 332 stays in the file, and exactly one backup copy
    // holds the bytes from before the save.
    EXPECT_EQ(record(329), record("2,2"));
    EXPECT_EQ(record(330), record("CERCHIO,0,10,255,PUNZONATURA"));
    EXPECT_EQ(record(331), record("ASOLA,1,5,,"));
    EXPECT_EQ(record(332), record("PROFILO, 0, 9999, 16711680, TAGLIO"));
    ASSERT_EQ(copie().size(), 1u);
    EXPECT_TRUE(dir.read(copie()[0]) == prima);

    // The removed rule is ignored at the next reading; DEL with no rule left changes nothing.
    finestre.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    apri([](ConfRegoleForm& f) {
        EXPECT_EQ(colonneVisibili(f), 2);
        for (int i = 0; i < 3; ++i) QTest::mouseClick(f.DEL_B, Qt::LeftButton);
        EXPECT_EQ(colonneVisibili(f), 0);
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    // After the two remaining rules are deleted, the header reads zero rules with the second
    // priority.
    EXPECT_EQ(record(329), record("0,2"));
}

// Typed values replace the boxes, and the cleared colour box is saved empty. Every shown rule is
// written back without the blanks after its commas, while record 333, past the count, is
// untouched.
TEST_F(ConfRegoleFormTest, SalvaWritesTheTypedValuesAndThePriority) {
    treRegole();
    apri([](ConfRegoleForm& f) {
        typeOver(f.Param[1], "2.5");
        typeOver(f.Param[8], "");
        QTest::keyClick(f.Param[8], Qt::Key_Delete);
        f.Option1[1]->setChecked(true);
        QTest::keyClick(f.Param[1], Qt::Key_Return); // Enter presses SALVA
    });
    EXPECT_EQ(record(329), record("3,2"));
    EXPECT_EQ(record(330), record("CERCHIO,2.5,10,255,PUNZONATURA"));
    EXPECT_EQ(record(331), record("ASOLA,1,5,,"));
    EXPECT_EQ(record(332), record("PROFILO,0,9999,16711680,TAGLIO"));
    EXPECT_EQ(record(333), record("VECCHIA,0,1,2,3"));
    EXPECT_TRUE(finestre.messages.empty());
}

// A comma inside a value would split the field, so SALVA refuses it and names the field and rule.
// Eighty characters make rule 3 too long. Escape with unsaved changes asks whether to save, and No
// closes the window without writing.
TEST_F(ConfRegoleFormTest, SalvaRefusesACommaOrARuleTooLongAndKeepsTheWindowOpen) {
    treRegole();
    const std::string prima = cnfBytes();
    apri([&](ConfRegoleForm& f) {
        typeOver(f.Param[6], "1,5");
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        typeOver(f.Param[6], "1.5");
        typeOver(f.Param[14], QString(80, 'x'));
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        finestre.answers = {Answer::No};
        QTest::keyClick(f.Param[14], Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(finestre.messages.size(), 3u);
    EXPECT_EQ(finestre.messages[2].text,
              "Ci sono modifiche non salvate in ORBA-GEN.CNF. Salvarle?");
    EXPECT_NE(finestre.messages[0].text.find("campo 2 (Minimo) della regola 2 "), std::string::npos)
        << finestre.messages[0].text;
    EXPECT_NE(finestre.messages[1].text.find("regola 3 "), std::string::npos)
        << finestre.messages[1].text;
    EXPECT_TRUE(cnfBytes() == prima);
    EXPECT_TRUE(copie().empty());
}

// Each failed write shows a yes/no message naming the file. Yes reopens the window on the edited
// rules, so the second action sees "ARCO", and No gives up with the file unchanged.
TEST_F(ConfRegoleFormTest, AFailedWriteIsToldAndTheEditedRulesCanBeSavedAgain) {
    treRegole();
    const std::string prima = cnfBytes();
    std::filesystem::permissions(dir.path() / "ORBA-GEN.CNF", std::filesystem::perms(0444));
    finestre.answers = {Answer::Yes, Answer::No};
    finestre.modalActions.push_back([](QDialog& d) {
        typeOver(regole(d).Param[0], "ARCO");
        QTest::mouseClick(regole(d).OK_B, Qt::LeftButton);
    });
    // Opened again on the edited rules, saved again, failing again: the user gives up.
    finestre.modalActions.push_back([](QDialog& d) {
        ConfRegoleForm& f = regole(d);
        EXPECT_EQ(f.Param[0]->text(), "ARCO");
        EXPECT_EQ(colonneVisibili(f), 3);
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    ModificaRegole(stato, finestre, nullptr);
    EXPECT_TRUE(finestre.modalActions.empty());
    EXPECT_TRUE(finestre.answers.empty());
    ASSERT_EQ(finestre.messages.size(), 2u);
    EXPECT_NE(finestre.messages[0].text.find("ORBA-GEN.CNF"), std::string::npos)
        << finestre.messages[0].text;
    EXPECT_EQ(finestre.messages[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(cnfBytes() == prima);
}

} // namespace
