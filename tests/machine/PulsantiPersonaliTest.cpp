/*
 * Drives the custom-parameter buttons on tab 3 of the machine form from the button press through
 * to the written file. Parameterised cases each press one button, script the editor dialog that
 * opens, and compare the resulting file with an expected fixture. The CustomButtons tests press
 * several buttons in one session and check several things: which editor kind each definition
 * opens, which definitions give configuration errors instead, how a missing or unset
 * personalisation file is reported, and that the machine buttons still write the machine file
 * afterwards. Scripted dialog actions wait in finestre.modalActions, one for each modal expected,
 * and must all be used by the end.
 */
#include "machine/FormArrayDiString.h"
#include "machine/FormCartellaString.h"
#include "machine/FormOpzioni.h"
#include "machine/ModificaGuidata.h"

#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

namespace {

using namespace guidata;

// Each helper casts the open dialog to the editor a case expects; the reference dynamic_cast
// throws std::bad_cast when another editor opened, which fails the test.
FormArrayDiString& lista(QDialog& d) {
    return dynamic_cast<FormArrayDiString&>(d);
}
FormOpzioni& opzioni(QDialog& d) {
    return dynamic_cast<FormOpzioni&>(d);
}
FormCartellaString& percorso(QDialog& d) {
    return dynamic_cast<FormCartellaString&>(d);
}

// Shared by both INI-name cases: it checks the two values read, types 7 over the first and
// confirms, so both compare against the same expected file.
void changeLimitTo7(QDialog& d) {
    auto& f = lista(d);
    EXPECT_EQ(f.Param[0]->text(), "5");
    EXPECT_EQ(f.Param[1]->text(), "6");
    typeOver(f.Param[0], "7");
    click(f.OK_B);
}

class CustomEdit : public ::testing::TestWithParam<EditCase>, protected Installazione {};

TEST_P(CustomEdit, WritesTheExpectedFile) {
    runEdit(GetParam(), *this);
}

// Designated and positional entries are mixed; positional ones fill name, tab, button, direct,
// file, expected and edit in that order and leave prepare and the answer lists defaulted.
const EditCase customCases[] = {
    {.name = "IniNameWithABlankBeforeAComment",
     .tab = 3,
     .button = "P_Personal(0)",
     .direct = {},
     .file = "CUSTOM.INI",
     .expected = "expected/ini-with-equals.INI",
     .edit = changeLimitTo7,
     .prepare = [](StatoApplicazione& s) { s.NomeIni = "CUSTOM.INI "; }},
    {.name = "IniNameThatIsAFullPath",
     .tab = 3,
     .button = "P_Personal(0)",
     .direct = {},
     .file = "altrove/CLIENTE.INI",
     .expected = "expected/ini-with-equals.INI",
     .edit = changeLimitTo7,
     .prepare =
         [](StatoApplicazione& s) {
             // Copies the installed CUSTOM.INI into a subfolder and sets NomeIni to its full path,
             // so the edit must land in altrove/CLIENTE.INI, the file this case checks.
             std::filesystem::create_directories(s.PercorsoBase + "altrove");
             std::filesystem::copy_file(s.PercorsoBase + "CUSTOM.INI",
                                        s.PercorsoBase + "altrove/CLIENTE.INI");
             s.NomeIni = s.PercorsoBase + "altrove/CLIENTE.INI";
         }},
    {"IniOptionsEditTheKeyAfterThePrefix",
     3,
     "P_Personal(1)",
     {},
     "CUSTOM.INI",
     "expected/custom-modo-0.INI",
     [](QDialog& d) {
         auto& f = opzioni(d);
         // The third option, Misto, is the one checked on opening; clicking the first and
         // confirming gives the custom-modo-0 file.
         EXPECT_EQ(f.Option1[2]->text(), "Misto");
         EXPECT_TRUE(f.Option1[2]->isChecked());
         EXPECT_FALSE(f.Option1[3]->isVisible());
         QTest::mouseClick(f.Option1[0], Qt::LeftButton, {}, QPoint(6, 8)); // on its mark
         click(f.OK_B);
     }},
    {"LowerCaseNumericoOpensTheList",
     3,
     "P_Personal(3)",
     {},
     "PRESSA.TXT",
     "expected/numcopie-added.TXT",
     [](QDialog& d) {
         auto& f = lista(d);
         click(f.ADD_B);
         QTest::keyClicks(f.Param[0], "3");
         // Only one value field shows here, matching button 3's two fields (name and value) in
         // EachKindWordOpensItsEditor.
         EXPECT_FALSE(f.Param[1]->isVisible());
         click(f.OK_B);
     }},
    {"UnknownKindWordOpensTheOptions",
     3,
     "P_Personal(4)",
     {},
     "PRESSA.TXT",
     "expected/ferma-added.TXT",
     [](QDialog& d) {
         auto& f = opzioni(d);
         click(f.ADD_B);
         click(f.OK_B);
     }},
    {.name = "TxtNameKeepsItsPrefixAndTheDialogGivesTheFileName",
     .tab = 3,
     .button = "P_Personal(11)",
     .direct = {},
     .file = "PRESSA.TXT",
     .expected = "expected/customdati-chosen.TXT",
     .edit =
         [](QDialog& d) {
             auto& f = percorso(d);
             EXPECT_EQ(f.Param->text(), "DATI.DAT");
             // The file chooser is answered with the entry queued in .fileAnswers, and the
             // expected file shows what the save writes after that choice.
             click(f.Trova_B);
             click(f.OK_B);
         },
     .fileAnswers = {"{base}sub/ALTRO.DAT"}},
    {.name = "FolderCancelledThenTyped",
     .tab = 3,
     .button = "P_Personal(2)",
     .direct = {},
     .file = "PRESSA.TXT",
     .expected = "expected/pathtab-added.TXT",
     .edit =
         [](QDialog& d) {
             auto& f = percorso(d);
             click(f.ADD_B);
             // The folder chooser is answered with an empty string, as if cancelled; the field
             // stays empty and the path is then typed by hand.
             click(f.Trova_B);
             EXPECT_TRUE(f.Param->text().isEmpty());
             QTest::keyClicks(f.Param, "/srv/tab/");
             click(f.OK_B);
         },
     .folderAnswers = {""}},
};

// Each case's name becomes its test name, so the names must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, CustomEdit, ::testing::ValuesIn(customCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CustomButtons : public ::testing::Test, protected Installazione {
protected:
    // Presses custom buttons on the open form, then does `more`; the editors they open run the
    // actions queued before.
    void press(std::vector<int> buttons, std::function<void(PMacchinaForm&)> more = {}) {
        // Opens on tab 3, where the custom buttons are.
        stato.PaginaIniziale = 3;
        PMacchinaForm form(stato, finestre);
        // Put at the front so this form-level action runs before the editor actions queued by the
        // test; ESC_B closes the form last, and the final check proves that every queued action
        // was used.
        finestre.modalActions.push_front([&](QDialog&) {
            for (int n : buttons) click(form.P_Personal[static_cast<size_t>(n)]);
            if (more) more(form);
            click(form.ESC_B);
        });
        finestre.showModal(form);
        EXPECT_TRUE(finestre.modalActions.empty());
    }
};

TEST_F(CustomButtons, EachKindWordOpensItsEditor) {
    using namespace tipo_editor;
    // Button, editor kind, fields: NUMERICO, OPZIONI, FOLDER, " numerico ", an unknown word,
    // NUMERICO, STRINGA, FILE, FolderBSlash.
    const std::vector<std::tuple<int, int, int>> expected = {
        {0, Lista, 3},  {1, Opzioni, 3},   {2, CartellaSenzaBarra, 2},
        {3, Lista, 2},  {4, Opzioni, 2},   {9, Lista, 2},
        {10, Testo, 2}, {11, NomeFile, 2}, {12, CartellaConBarra, 2}};
    std::vector<int> buttons;
    for (const auto& row : expected) {
        const auto [n, kind, fields] = row;
        buttons.push_back(n);
        // kind and fields are copied into the lambda because the actions run inside press, after
        // this loop has finished.
        finestre.modalActions.push_back([&, kind = kind, fields = fields](QDialog& d) {
            const auto& p = stato.ParametroCorrente;
            EXPECT_EQ(p.TipoEditor, kind);
            EXPECT_EQ(p.NumCampi, fields);
            EXPECT_TRUE(p.ChiaveNascosta);
            // Lista must open FormArrayDiString, Opzioni FormOpzioni, and every other kind in the
            // table FormCartellaString.
            const bool rightForm = kind == Lista ? dynamic_cast<FormArrayDiString*>(&d) != nullptr
                                   : kind == Opzioni
                                       ? dynamic_cast<FormOpzioni*>(&d) != nullptr
                                       : dynamic_cast<FormCartellaString*>(&d) != nullptr;
            EXPECT_TRUE(rightForm) << p.Nome;
            // Rejecting closes each editor without saving, so no file is written and only the kind
            // checks matter.
            d.reject();
        });
    }
    press(buttons);
    EXPECT_TRUE(finestre.messages.empty());
}

TEST_F(CustomButtons, DefinitionsThatCannotWorkOpenNothing) {
    // Each of the three definitions gives one error in press order, naming its section and key;
    // none opens an editor, so only the guided form's own title is recorded.
    press({6, 7, 8});
    ASSERT_EQ(finestre.messages.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"[PARAMETRO6]", "chiave TIPOFILE"},
        {"[PARAMETRO7]", "chiave NUMVALORI"},
        {"[PARAMETRO8]", "chiave NOMEPARAMETRO"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(finestre.messages[i].title, "Configuration Error");
        EXPECT_NE(finestre.messages[i].text.find(expected[i].first), std::string::npos);
        EXPECT_NE(finestre.messages[i].text.find(expected[i].second), std::string::npos);
    }
    EXPECT_EQ(finestre.modalTitles.size(), 1u); // the guided form alone
}

TEST_F(CustomButtons, IniParameterWithoutPersonalisationFile) {
    // Both an empty NomeIni and one that names no file give one message for each of buttons 0 and
    // 1; the first text is fixed and neither run writes CUSTOM.INI.
    for (const char* nomeIni : {"", "Parametro inesistente"}) {
        finestre.messages.clear();
        stato.NomeIni = nomeIni;
        press({0, 1});
        ASSERT_EQ(finestre.messages.size(), 2u) << nomeIni;
        EXPECT_EQ(finestre.messages[0].text, "Nessun CustomPar configurato nel file Txt");
        EXPECT_EQ(finestre.messages[0].title, "Configuration Error");
    }
    EXPECT_EQ(dir.read("CUSTOM.INI"), fixtureBytes("install/CUSTOM.INI"));
}

TEST_F(CustomButtons, MissingPersonalisationFileIsNamedAndTheEditorShowsItAbsent) {
    // A named but missing file is reported, and the editor still opens with zero rows read.
    stato.NomeIni = "MANCA.INI";
    finestre.modalActions.push_back([&](QDialog& d) {
        EXPECT_EQ(stato.ParametroCorrente.Righe, 0);
        click(lista(d).ESC_B);
    });
    press({0});
    ASSERT_EQ(finestre.messages.size(), 1u);
    EXPECT_EQ(finestre.messages[0].title, "File non trovato");
    // rfind with position 0 is a starts-with check; whatever follows the file name is left
    // unchecked.
    EXPECT_EQ(finestre.messages[0].text.rfind("Non esiste il file MANCA.INI", 0), 0u)
        << finestre.messages[0].text;
}

TEST_F(CustomButtons, AfterAnIniButtonTheMachineButtonsStillEditTheMachineFile) {
    // Actions run in queue order: the first escapes button 0's INI editor, and the second edits
    // PINZE from 2 to 3 once PINZE_B is pressed on tab 0.
    finestre.modalActions.push_back([&](QDialog& d) { click(lista(d).ESC_B); });
    finestre.modalActions.push_back([&](QDialog& d) {
        auto& f = lista(d);
        EXPECT_EQ(f.Param[0]->text(), "2");
        typeOver(f.Param[0], "3");
        click(f.OK_B);
    });
    // After an INI button, FilePersonale holds the full path of CUSTOM.INI; switching to tab 0 and
    // pressing PINZE_B must still write MAC/PRESSA.MAC.
    press({0}, [&](PMacchinaForm& form) {
        EXPECT_EQ(form.FilePersonale, stato.PercorsoBase + "CUSTOM.INI");
        form.SSTab1->setCurrentIndex(0);
        click(form.pulsante("PINZE_B"));
    });
    EXPECT_EQ(dir.read("CUSTOM.INI"), fixtureBytes("install/CUSTOM.INI"));
    // Escaping the INI editor wrote nothing, so no timed copy of CUSTOM.INI exists.
    EXPECT_EQ(copiesOf("CUSTOM.INI"), 0u);
    auto expected = fixtureLines("install/MAC/PRESSA.MAC");
    for (auto& l : expected)
        if (l.starts_with("PINZE|")) l = "PINZE|3|100|400|0|0|0'pinze standard";
    EXPECT_EQ(lines("MAC/PRESSA.MAC"), expected);
}

} // namespace
