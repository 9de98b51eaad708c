/*
 * Tests the guided list and option editors against an installed copy of a machine setup provided
 * by Installazione. Parameterised cases each press a parameter's button, drive the dialog with one
 * scripted modal action, then compare the written file with an expected file, along with the
 * answers given and the messages seen. The EditorWindow tests open editors directly. They check
 * layout, captions, fonts and keys, and that typed values are never dropped without a
 * Yes/No/Cancel question.
 */
#include "machine/FormArrayDiString.h"
#include "machine/FormOpzioni.h"
#include "machine/Installazione.h"
#include "machine/Istantanea.h"
#include "machine/ModificaGuidata.h"
#include "machine/PMacchinaForm.h"
#include "ui/Cp1252.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace guidata;

// dynamic_cast on a reference throws std::bad_cast if a different dialog opened.
FormArrayDiString& lista(QDialog& d) {
    return dynamic_cast<FormArrayDiString&>(d);
}
FormOpzioni& opzioni(QDialog& d) {
    return dynamic_cast<FormOpzioni&>(d);
}

// Clicks an option on its round mark.
void scegli(QRadioButton* option) {
    // Clicks 6 pixels from the left edge at half the height, where the round mark sits.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Only the boxes on show, in order, so hidden boxes for unused fields do not count.
std::vector<QString> textsOf(const FormArrayDiString& f) {
    std::vector<QString> t;
    for (auto* box : f.Param)
        if (box->isVisible()) t.push_back(box->text());
    return t;
}

int visibleOptions(const FormOpzioni& f) {
    int n = 0;
    for (auto* o : f.Option1) n += o->isVisible() ? 1 : 0;
    return n;
}

// Index of the first checked option, or -1 when none is checked.
int checkedOption(const FormOpzioni& f) {
    for (int i = 0; i < FormOpzioni::NumeroOpzioni; ++i)
        if (f.Option1[i]->isChecked()) return i;
    return -1;
}

Layout listLayout() {
    // Each entry is x, y, width, height, the same order the tests compare with QRect.
    Layout l = {{"ESC_B", {0, 8, 81, 33}},     {"OK_B", {88, 8, 113, 33}},
                {"ADD_B", {208, 8, 73, 17}},   {"DEL_B", {208, 24, 73, 17}},
                {"Frame1", {0, 40, 281, 89}},  {"DescrizioneP", {8, 16, 265, 65}},
                {"Frame2", {0, 128, 281, 233}}};
    // 13 caption-and-box rows, 16 pixels apart, starting at y = 16.
    for (int i = 0; i < 13; ++i) {
        l.push_back({QString("Label3(%1)").arg(i), {8, 16 + 16 * i, 220, 17}});
        l.push_back({QString("Param(%1)").arg(i), {232, 16 + 16 * i, 43, 19}});
    }
    return l;
}

Layout optionLayout() {
    Layout l = {{"ESC_B", {8, 8, 89, 33}},     {"OK_B", {104, 8, 105, 33}},
                {"ADD_B", {224, 8, 97, 17}},   {"DEL_B", {232, 24, 81, 17}},
                {"Frame1", {1, 48, 329, 65}},  {"DescrizioneP", {8, 16, 313, 41}},
                {"Frame2", {1, 112, 329, 169}}};
    // Eight option rows, 16 pixels apart, starting at y = 24.
    for (int i = 0; i < 8; ++i)
        l.push_back({QString("Option1(%1)").arg(i), {8, 24 + 16 * i, 315, 17}});
    return l;
}

class GuidedEdit : public ::testing::TestWithParam<EditCase>, protected Installazione {};

TEST_P(GuidedEdit, WritesTheExpectedFile) {
    runEdit(GetParam(), *this);
}

ParametroCorrente none() {
    return {};
}

// A hidden-key list parameter with three fields, for the INI case that has no button.
ParametroCorrente customIni() {
    ParametroCorrente p;
    p.Nome = "LIMITE";
    p.NumCampi = 3;
    p.TipoEditor = 1;
    p.ChiaveNascosta = true;
    return p;
}

const std::string twoLinesWarning =
    "Attenzione nel file {base}MAC/PRESSA.MAC ci sono pi\xf9 righe con INGOMBROMINPINZE";

const EditCase editCases[] = {
    {"OneValueKeepsItsComment", 2, "BLOCKSTEP_B", none(), "PRESSA.TXT",
     "expected/blockstep-keeps-comment.TXT",
     [](QDialog& d) {
         auto& f = lista(d);
         EXPECT_EQ(textsOf(f), std::vector<QString>{"5"});
         typeOver(f.Param[0], "10");
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"DelThenSalvaRemovesTheLine",
     1,
     "PINZE_B",
     none(),
     "MAC/PRESSA.MAC",
     "expected/pinze-deleted.MAC",
     [](QDialog& d) {
         auto& f = lista(d);
         QTest::mouseClick(f.DEL_B, Qt::LeftButton);
         // DEL disables the boxes but keeps them on show. The Yes answer confirms the deletion
         // before SALVA writes.
         EXPECT_TRUE(f.Param[0]->isVisible());
         EXPECT_FALSE(f.Param[0]->isEnabled());
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     },
     {Answer::Yes},
     {"Vuoi eliminare il parametro?"}},
    {"AbsentParameterIsAppended", 1, "RIFILI_B", none(), "MAC/PRESSA.MAC",
     "expected/rifili-appended.MAC",
     [](QDialog& d) {
         auto& f = lista(d);
         EXPECT_TRUE(textsOf(f).empty());
         // ADD on an absent parameter shows four empty boxes to fill.
         QTest::mouseClick(f.ADD_B, Qt::LeftButton);
         ASSERT_EQ(textsOf(f).size(), 4u);
         for (int i = 0; i < 4; ++i) typeOver(f.Param[i], QString::number(i + 1));
         QTest::keyClick(f.Param[3], Qt::Key_Return); // Enter presses SALVA
     }},
    {"SingleLineParameterOnTwoLines",
     1,
     "INGOMBROMINPINZE_B",
     none(),
     "MAC/PRESSA.MAC",
     "expected/two-lines-first-kept.MAC",
     [](QDialog& d) {
         auto& f = lista(d);
         EXPECT_EQ(textsOf(f), (std::vector<QString>{"70", "80"}));
         typeOver(f.Param[0], "75");
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     },
     {},
     {twoLinesWarning}},
    {"IniFileIsWrittenWithEquals", 3, nullptr, customIni(), "CUSTOM.INI",
     "expected/ini-with-equals.INI",
     [](QDialog& d) {
         auto& f = lista(d);
         EXPECT_EQ(textsOf(f), (std::vector<QString>{"5", "6"}));
         typeOver(f.Param[0], "7");
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"ValuesBeyondTheBoxesAreKept", 1, "CONDIZIONI_B", none(), "MAC/PRESSA.MAC",
     "expected/condizioni-keeps-last-value.MAC",
     [](QDialog& d) {
         auto& f = lista(d);
         EXPECT_EQ(textsOf(f), (std::vector<QString>{"1", "10", "20", "30"}));
         typeOver(f.Param[0], "2");
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"AbsentParameterSavedAtOnceLeavesTheLines", 1, "RIFILI_B", none(), "MAC/PRESSA.MAC",
     "install/MAC/PRESSA.MAC",
     [](QDialog& d) { QTest::mouseClick(lista(d).OK_B, Qt::LeftButton); }},
    {"InvertxyFromOneToZero", 2, "INVERTXY_B", none(), "PRESSA.TXT", "expected/invertxy-to-0.TXT",
     [](QDialog& d) {
         auto& f = opzioni(d);
         EXPECT_EQ(visibleOptions(f), 2);
         // The stored value 1 checks option 1 of the two shown.
         EXPECT_EQ(checkedOption(f), 1);
         EXPECT_EQ(f.Option1[0]->text(), "Assi normali");
         EXPECT_EQ(f.Option1[1]->text(), "Assi invertiti");
         scegli(f.Option1[0]);
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"TipokerfAbsentAddGivesZero", 1, "TIPOKERF_B", none(), "MAC/PRESSA.MAC",
     "expected/tipokerf-added.MAC",
     [](QDialog& d) {
         auto& f = opzioni(d);
         EXPECT_EQ(visibleOptions(f), 0);
         QTest::mouseClick(f.ADD_B, Qt::LeftButton);
         // ADD shows five options with the first one checked.
         EXPECT_EQ(visibleOptions(f), 5);
         EXPECT_EQ(checkedOption(f), 0);
         EXPECT_EQ(f.Option1[4]->text(), "Da programma");
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"OneComma6SelectsOptionTwo", 1, "GESTSUB_B", none(), "MAC/PRESSA.MAC",
     "expected/gestsub-option-2.MAC",
     [](QDialog& d) {
         auto& f = opzioni(d);
         EXPECT_EQ(visibleOptions(f), 4);
         EXPECT_EQ(checkedOption(f), 2);
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"ValueBeyondTheOptionsSelectsNoneAndSavesZero", 2, "SPEZZACERCHIO_B", none(), "PRESSA.TXT",
     "expected/spezzacerchio-beyond.TXT",
     [](QDialog& d) {
         auto& f = opzioni(d);
         EXPECT_EQ(visibleOptions(f), 2);
         // A stored value with no matching option checks none.
         EXPECT_EQ(checkedOption(f), -1);
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     }},
    {"OptionDelThenSalvaRemovesTheLine",
     1,
     "POSZERO_B",
     none(),
     "MAC/PRESSA.MAC",
     "expected/poszero-deleted.MAC",
     [](QDialog& d) {
         auto& f = opzioni(d);
         EXPECT_EQ(checkedOption(f), 1);
         QTest::mouseClick(f.DEL_B, Qt::LeftButton);
         EXPECT_FALSE(f.Option1[0]->isEnabled());
         EXPECT_TRUE(f.Option1[0]->isVisible());
         QTest::mouseClick(f.OK_B, Qt::LeftButton);
     },
     {Answer::Yes},
     {"Vuoi eliminare il parametro?"}},
};

INSTANTIATE_TEST_SUITE_P(Files, GuidedEdit, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EditorWindow : public ::testing::Test, protected Installazione {
protected:
    // Opens the editor of a machine-file parameter as its button would, running edit on it.
    void open(const char* nome, int tipo, int numCampi, std::function<void(QDialog&)> edit) {
        auto& p = stato.ParametroCorrente;
        p = {};
        p.Nome = nome;
        p.TipoEditor = tipo;
        p.NumCampi = numCampi;
        p.ChiaveNascosta = true;
        // The action runs on the modal editor. An empty queue afterwards shows that an editor
        // actually opened.
        finestre.modalActions.push_back(std::move(edit));
        ApriEditorGuidato(path("MAC/PRESSA.MAC"), stato, finestre, nullptr);
        EXPECT_TRUE(finestre.modalActions.empty());
    }
    void expectFileUntouched() {
        EXPECT_EQ(dir.read("MAC/PRESSA.MAC"), fixtureBytes("install/MAC/PRESSA.MAC"));
        // Untouched also means no backup copy of the machine file was made.
        EXPECT_EQ(copiesOf("MAC/PRESSA.MAC"), 0u);
    }
};

TEST_F(EditorWindow, ListEditorLayoutCaptionsAndKeys) {
    finestre.answers = {Answer::No}; // the values typed are not to be saved
    open("PINZE", 1, 7, [&](QDialog& d) {
        auto& f = lista(d);
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        EXPECT_EQ(f.size(), QSize(281, 364));
        EXPECT_EQ(f.OK_B->geometry(), QRect(88, 8, 113, 33));
        EXPECT_EQ(f.OK_B->text(), "SALVA");
        EXPECT_TRUE(f.OK_B->isDefault());
        EXPECT_TRUE(f.OK_B->font().bold());
        EXPECT_EQ(f.OK_B->font().pointSizeF(), 12.0);
        EXPECT_EQ(f.DEL_B->geometry(), QRect(208, 24, 73, 17));
        EXPECT_EQ(f.Frame1->title(), "Descrizione parametro");
        EXPECT_EQ(toCp1252(f.DescrizioneP->text()), "Pinze della macchina (\xe8 importante)");
        EXPECT_EQ(f.Label3[0]->text(), "Numero pinze");
        EXPECT_EQ(f.Label3[1]->text(), "Posizione 1");
        // The seventh caption is shown beside no box.
        EXPECT_EQ(f.Label3[6]->text(), "Settima didascalia");
        EXPECT_EQ(f.Label3[7]->text(), "");
        EXPECT_EQ(f.Param[12]->geometry(), QRect(232, 16 + 16 * 12, 43, 19));
        expectLayout(f, listLayout());
        EXPECT_TRUE(f.ESC_B->font().bold());
        EXPECT_EQ(f.ESC_B->font().pointSizeF(), 12.0);
        EXPECT_TRUE(f.DescrizioneP->font().bold());
        EXPECT_TRUE(f.Frame2->title().isEmpty());
        // With NumCampi 7, six boxes show. Param[6] stays hidden even though Label3[6] has a
        // caption.
        EXPECT_EQ(textsOf(f), (std::vector<QString>{"2", "100", "400", "0", "0", "0"}));
        EXPECT_FALSE(f.Param[6]->isVisible());

        QTest::mouseClick(f.Param[1], Qt::LeftButton);
        QApplication::processEvents();
        // A click in a box selects its whole text, so typing replaces the value.
        EXPECT_EQ(f.Param[1]->selectedText(), "100");
        istantanea(f, "lista.png");
        QTest::keyClicks(f.Param[1], "999");
        QTest::keyClick(&f, Qt::Key_Escape); // Esc presses ESC: nothing is saved
        EXPECT_FALSE(f.isVisible());
    });
    // Answering No to the save question leaves DaSalvare clear.
    EXPECT_FALSE(stato.ParametroCorrente.DaSalvare);
    EXPECT_EQ(finestre.texts(),
              Texts{"Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?"});
    expectFileUntouched();
}

// How a user leaves a typed editor.
enum class Leave { EscButton, EscKey, CloseBox };

struct LeaveCase {
    Leave how;
    Answer answer;
    bool stays; // the editor is still open afterwards
    bool saved; // the file holds the edit
};

// Each of the three ways to leave with a typed value asks Yes/No/Cancel. Yes saves, No discards,
// and Cancel keeps the editor open with the value still typed.
TEST_F(EditorWindow, ValuesNotSavedAreNeverDroppedWithoutAQuestion) {
    const std::string before = dir.read("MAC/PRESSA.MAC");
    const LeaveCase cases[] = {
        {Leave::EscButton, Answer::Yes, false, true},
        {Leave::EscButton, Answer::No, false, false},
        {Leave::EscButton, Answer::Cancel, true, false},
        {Leave::EscKey, Answer::Yes, false, true},
        {Leave::EscKey, Answer::No, false, false},
        {Leave::EscKey, Answer::Cancel, true, false},
        {Leave::CloseBox, Answer::Yes, false, true},
        {Leave::CloseBox, Answer::No, false, false},
        {Leave::CloseBox, Answer::Cancel, true, false},
    };
    for (const LeaveCase& c : cases) {
        // The case's index, streamed with each check to identify a failing case.
        const int at = static_cast<int>(&c - cases);
        // The file and the messages are reset so each case starts from the installed state.
        dir.write("MAC/PRESSA.MAC", before);
        finestre.messages.clear();
        finestre.answers = {c.answer};
        open("PINZE", 1, 7, [&](QDialog& d) {
            auto& f = lista(d);
            typeOver(f.Param[0], "9");
            if (c.how == Leave::EscButton) QTest::mouseClick(f.ESC_B, Qt::LeftButton);
            if (c.how == Leave::EscKey) QTest::keyClick(f.Param[0], Qt::Key_Escape);
            if (c.how == Leave::CloseBox) f.close();
            EXPECT_EQ(f.isVisible(), c.stays) << at;
            if (!c.stays) return;
            EXPECT_EQ(f.Param[0]->text(), "9") << at;
            // After Cancel, the editor is left again with No so that the modal dialog ends.
            finestre.answers = {Answer::No};
            QTest::mouseClick(f.ESC_B, Qt::LeftButton);
        });
        ASSERT_FALSE(finestre.messages.empty()) << at;
        EXPECT_EQ(finestre.messages[0].text,
                  "Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?");
        EXPECT_EQ(finestre.messages[0].buttons, Buttons::YesNoCancel);
        const auto now = lines("MAC/PRESSA.MAC");
        const bool saved = std::any_of(now.begin(), now.end(), [](const std::string& l) {
            // rfind at position 0 tests for a prefix: the typed 9 replaced the first value of the
            // PINZE line.
            return l.rfind("PINZE|9|100|", 0) == 0;
        });
        EXPECT_EQ(saved, c.saved) << at;
    }
}

TEST_F(EditorWindow, AnOptionChosenOrAParameterDeletedIsAnEditToo) {
    // The answers are used in order: No to saving the option, Yes to the deletion, No to saving
    // after the deletion.
    finestre.answers = {Answer::No, Answer::Yes, Answer::No};
    open("POSZERO", 0, 4, [&](QDialog& d) {
        auto& f = opzioni(d);
        scegli(f.Option1[3]);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    open("PINZE", 1, 7, [&](QDialog& d) {
        QTest::mouseClick(lista(d).DEL_B, Qt::LeftButton); // Yes: deleted
        QTest::mouseClick(lista(d).ESC_B, Qt::LeftButton);
    });
    EXPECT_EQ(finestre.texts(),
              (Texts{"Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?",
                     "Vuoi eliminare il parametro?",
                     "Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?"}));
    expectFileUntouched();
}

TEST_F(EditorWindow, ListEditorRefusesAddOnAnExistingParameterAndKeepsItOnNo) {
    finestre.answers = {Answer::No};
    open("PINZE", 1, 7, [&](QDialog& d) {
        auto& f = lista(d);
        // ADD is refused because PINZE already exists. The No answer to DEL keeps the boxes
        // enabled and Righe at 1.
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        QTest::mouseClick(f.DEL_B, Qt::LeftButton);
        EXPECT_TRUE(f.Param[0]->isEnabled());
        EXPECT_EQ(stato.ParametroCorrente.Righe, 1);
        QTest::mouseClick(f.ESC_B, Qt::LeftButton);
    });
    EXPECT_EQ(finestre.texts(),
              (Texts{"Non si possono aggiungere altre Colonne", "Vuoi eliminare il parametro?"}));
    EXPECT_EQ(finestre.messages[0].title, "");
    EXPECT_EQ(finestre.messages[1].title, "Questions");
    EXPECT_EQ(finestre.messages[1].buttons, Buttons::YesNo);
    expectFileUntouched();
}

TEST_F(EditorWindow, ListEditorRefusesToSaveACreatedParameterWithoutValues) {
    open("RIFILI", 1, 5, [&](QDialog& d) {
        auto& f = lista(d);
        // No section for RIFILI in the settings file: empty texts, and the editor still works.
        EXPECT_TRUE(f.DescrizioneP->text().isEmpty());
        for (auto* label : f.Label3) EXPECT_TRUE(label->text().isEmpty());
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        EXPECT_TRUE(f.Param[0]->hasFocus());
        // SALVA with every box blank is refused and the editor stays open.
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // A blank is a value.
        QTest::keyClicks(f.Param[2], " ");
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(finestre.texts(), (Texts{"Non posso salvare un parametro vuoto (senza valori)"}));
    // The single space is written as the third value, and the other fields are left empty.
    EXPECT_EQ(lines("MAC/PRESSA.MAC").back(), "RIFILI||| |");
}

TEST_F(EditorWindow, ListEditorDelThenAddBringsTheOldValuesBack) {
    finestre.answers = {Answer::Yes};
    open("PINZE", 1, 7, [&](QDialog& d) {
        auto& f = lista(d);
        // After a confirmed DEL, ADD shows the values the parameter had before.
        QTest::mouseClick(f.DEL_B, Qt::LeftButton);
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        EXPECT_TRUE(f.Param[5]->isEnabled());
        EXPECT_EQ(textsOf(f), (std::vector<QString>{"2", "100", "400", "0", "0", "0"}));
        QTest::mouseClick(f.ESC_B, Qt::LeftButton);
    });
    expectFileUntouched();
}

TEST_F(EditorWindow, OptionEditorLayoutAndAddRefusal) {
    open("POSZERO", 0, 4, [&](QDialog& d) {
        auto& f = opzioni(d);
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        EXPECT_EQ(f.size(), QSize(334, 287));
        EXPECT_EQ(f.Frame1->title(), "Descrizione Parametro");
        EXPECT_EQ(f.Frame2->title(), "Scelta Opzione");
        EXPECT_TRUE(f.ADD_B->font().bold());
        EXPECT_EQ(f.Option1[3]->geometry(), QRect(8, 24 + 48, 315, 17));
        expectLayout(f, optionLayout());
        EXPECT_TRUE(f.DEL_B->font().bold());
        EXPECT_EQ(f.ESC_B->font().pointSizeF(), 12.0);
        EXPECT_TRUE(f.DescrizioneP->font().bold());
        EXPECT_TRUE(f.OK_B->isDefault());
        EXPECT_EQ(visibleOptions(f), 4);
        istantanea(f, "opzioni.png");
        // ADD is refused because POSZERO already exists; ESC then leaves without a question.
        QTest::mouseClick(f.ADD_B, Qt::LeftButton);
        QTest::mouseClick(f.ESC_B, Qt::LeftButton);
    });
    EXPECT_EQ(finestre.texts(), (Texts{"Non si possono aggiungere altre Colonne"}));
    expectFileUntouched();
}

} // namespace
