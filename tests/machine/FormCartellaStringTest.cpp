/*
 * Tests the single-value path editor, FormCartellaString, which ApriEditorGuidato opens as a modal
 * dialog. Each EditCase names a request or a button, the file to edit, the file expected
 * afterwards, a lambda run on the open dialog, and canned answers for the folder browser, the file
 * dialog and message boxes. runEdit plays each case. The PathWindow tests open the dialog without
 * saving, so they also check that the installed file still matches its fixture byte for byte.
 */
#include "machine/FormCartellaString.h"
#include "machine/Istantanea.h"
#include "machine/ModificaGuidata.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using namespace guidata;
using namespace tipo_editor;

// dynamic_cast on a reference throws std::bad_cast when the modal dialog is another editor, so a
// case that opens the wrong form fails here.
FormCartellaString& percorso(QDialog& d) {
    return dynamic_cast<FormCartellaString&>(d);
}

class PathEdit : public ::testing::TestWithParam<EditCase>, protected Installazione {};

TEST_P(PathEdit, WritesTheExpectedFile) {
    runEdit(GetParam(), *this);
}

const char* const percorsi = "MAC/PERCORSI.MAC";

// Designated initializers must follow the member order of EditCase, and members left out take
// their defaults, so a case with no answers queues none.
const EditCase pathCases[] = {
    {.name = "FolderFromTheBrowserGainsItsFinalSeparator",
     .tab = 1,
     .button = nullptr,
     .direct = richiesta("PATHCN", CartellaConBarra, 2, true),
     .file = percorsi,
     .expected = "expected/pathcn-chosen.MAC",
     .edit =
         [](QDialog& d) {
             // The box starts with the value read from the file and takes the browser answer
             // unchanged; the expected file decides what is written on save.
             auto& f = percorso(d);
             EXPECT_EQ(f.Param->text(), "C:\\TARVO\\CN");
             click(f.Trova_B);
             EXPECT_EQ(f.Param->text(), "C:\\CN");
             click(f.OK_B);
         },
     .folderAnswers = {"C:\\CN"}},
    {.name = "FileNameWithoutFolderFromTheDialog",
     .tab = 1,
     .button = nullptr,
     .direct = richiesta("REPORT", NomeFile, 2, true),
     .file = percorsi,
     .expected = "expected/report-chosen.MAC",
     .edit =
         [](QDialog& d) {
             // For NomeFile the box keeps only the chosen file's name, here mod.rpt, and drops its
             // folder.
             auto& f = percorso(d);
             click(f.Trova_B);
             EXPECT_EQ(f.Param->text(), "mod.rpt");
             click(f.OK_B);
         },
     .fileAnswers = {"{base}Dati/mod.rpt"}},
    {.name = "FullPathFromTheDialog",
     .tab = 1,
     .button = nullptr,
     .direct = richiesta("TAB-UT", PercorsoFile, 2, true),
     .file = percorsi,
     .expected = "expected/tabut-chosen.MAC",
     .edit =
         [](QDialog& d) {
             // For PercorsoFile the whole chosen path is kept; only the expected file checks it.
             auto& f = percorso(d);
             click(f.Trova_B);
             click(f.OK_B);
         },
     .fileAnswers = {"/dati/ut/NUOVO.DB"}},
    {.name = "RootFolderKeepsItsSeparator",
     .tab = 1,
     .button = nullptr,
     .direct = richiesta("REPORT-PATH", CartellaSenzaBarra, 2, true),
     .file = percorsi,
     .expected = "expected/report-path-root.MAC",
     .edit =
         [](QDialog& d) {
             // Return saves because OK_B is the default button (see LayoutCaptionsAndFonts), so
             // this case needs no click on OK_B.
             auto& f = percorso(d);
             typeOver(f.Param, "C:\\");
             QTest::keyClick(f.Param, Qt::Key_Return);
         }},
    {.name = "TextDelThenSalvaRemovesTheLine",
     .tab = 1,
     .button = nullptr,
     .direct = richiesta("DESCRIZIONE", Testo, 2, true),
     .file = percorsi,
     .expected = "expected/descrizione-deleted.MAC",
     .edit =
         [](QDialog& d) {
             // A Testo parameter has no browse button. DEL disables the box but keeps it shown,
             // and the queued Yes confirms the question that DEL raises.
             auto& f = percorso(d);
             EXPECT_FALSE(f.Trova_B->isVisible());
             EXPECT_FALSE(f.Trova_B->isEnabled());
             click(f.DEL_B);
             EXPECT_FALSE(f.Param->isEnabled());
             EXPECT_TRUE(f.Param->isVisible());
             click(f.OK_B);
         },
     .answers = {Answer::Yes},
     .messages = {"Vuoi eliminare il parametro?"}},
    {.name = "AbsentFolderAddedWithoutItsFinalSeparator",
     .tab = 1,
     .button = nullptr,
     .direct = richiesta("ICONCLFILEPATH", CartellaSenzaBarra, 2, true),
     .file = percorsi,
     .expected = "expected/iconclfilepath-added.MAC",
     .edit =
         [](QDialog& d) {
             // The parameter is missing from the file, so the box stays hidden until ADD shows it
             // and gives it focus.
             auto& f = percorso(d);
             EXPECT_FALSE(f.Param->isVisible());
             // Picked while absent: kept in the box, written only after ADD.
             click(f.Trova_B);
             EXPECT_FALSE(f.Param->isVisible());
             click(f.ADD_B);
             EXPECT_TRUE(f.Param->isVisible());
             EXPECT_TRUE(f.Param->hasFocus());
             EXPECT_EQ(f.Param->text(), "/srv/icone/");
             click(f.OK_B);
         },
     .folderAnswers = {"/srv/icone/"}},
};

// Each instance is named after its case, so a failure reports the case name rather than an index.
INSTANTIATE_TEST_SUITE_P(Files, PathEdit, ::testing::ValuesIn(pathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected rectangles keyed by object name and compared by expectLayout; the "(0)" suffix names
// the first element of a control array.
Layout pathLayout() {
    return {{"ESC_B", {0, 8, 65, 73}},      {"OK_B", {72, 8, 81, 73}},
            {"ADD_B", {160, 8, 73, 41}},    {"DEL_B", {160, 56, 73, 25}},
            {"Frame1", {240, 0, 233, 89}},  {"DescrizioneP", {8, 16, 217, 65}},
            {"Frame2", {0, 88, 473, 73}},   {"Label3(0)", {8, 16, 461, 17}},
            {"Param(0)", {8, 40, 427, 19}}, {"Trova_B", {440, 40, 25, 17}}};
}

class PathWindow : public ::testing::Test, protected Installazione {
protected:
    // Queues one modal action that casts the dialog and runs edit, then opens the editor. The
    // lambda captures edit by reference, which holds because the action runs inside
    // ApriEditorGuidato. An empty queue afterwards proves the dialog was shown exactly once.
    void open(ParametroCorrente p, std::function<void(FormCartellaString&)> edit) {
        stato.ParametroCorrente = p;
        finestre.modalActions.push_back([&](QDialog& d) { edit(percorso(d)); });
        ApriEditorGuidato(path(percorsi), stato, finestre, nullptr);
        EXPECT_TRUE(finestre.modalActions.empty());
        EXPECT_EQ(dir.read(percorsi), fixtureBytes("install/MAC/PERCORSI.MAC"));
        EXPECT_EQ(copiesOf(percorsi), 0u);
    }
};

// No answers are queued, so Escape with nothing changed must close without any question, and
// nothing is marked to save.
TEST_F(PathWindow, LayoutCaptionsAndFonts) {
    open(richiesta("REPORT", NomeFile, 2, true), [&](FormCartellaString& f) {
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        EXPECT_EQ(f.size(), QSize(477, 161));
        expectLayout(f, pathLayout());
        EXPECT_EQ(f.Frame1->title(), "Descrizione parametro");
        EXPECT_EQ(f.DescrizioneP->text(), "File del modello di report");
        EXPECT_EQ(f.Label3->text(), "Nome del file");
        EXPECT_TRUE(f.ESC_B->font().bold());
        EXPECT_EQ(f.ADD_B->font().pointSizeF(), 9.75);
        EXPECT_TRUE(f.DEL_B->font().bold());
        EXPECT_TRUE(f.OK_B->isDefault());
        EXPECT_TRUE(f.Trova_B->isVisible());
        EXPECT_EQ(f.Param->text(), "REPPUNZ.RPT");
        // A click into the box must select its whole text, which the later selectedText check
        // proves.
        click(f.Param);
        QApplication::processEvents();
        EXPECT_EQ(f.Param->selectedText(), "REPPUNZ.RPT");
        istantanea(f, "percorso.png");
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_FALSE(stato.ParametroCorrente.DaSalvare);
}

// Both file dialogs return "", a cancel, which leaves the box as it was. The first dialog starts
// from the base folder with the current name and a filter taken from its .RPT extension. The typed
// name has no extension, so the second dialog gets "*.*" for both its name and its filter.
TEST_F(PathWindow, FileDialogStartsFromTheBoxAndItsCancelKeepsTheBox) {
    finestre.fileAnswers = {"", ""};
    finestre.answers = {Answer::No}; // the typed name is dropped on ESC
    open(richiesta("REPORT", NomeFile, 2, true), [&](FormCartellaString& f) {
        click(f.Trova_B);
        EXPECT_EQ(f.Param->text(), "REPPUNZ.RPT");
        // Without a point: the installation folder, on every file.
        typeOver(f.Param, "modelli");
        click(f.Trova_B);
        EXPECT_EQ(f.Param->text(), "modelli");
        click(f.ESC_B);
    });
    ASSERT_EQ(finestre.fileDialogs.size(), 2u);
    EXPECT_EQ(finestre.fileDialogs[0].folder, stato.PercorsoBase);
    EXPECT_EQ(finestre.fileDialogs[0].name, "REPPUNZ.RPT");
    EXPECT_EQ(finestre.fileDialogs[0].filter.description, "File RPT (*.RPT)");
    EXPECT_EQ(finestre.fileDialogs[0].title, "ApriFile");
    EXPECT_EQ(finestre.fileDialogs[1].folder, stato.PercorsoBase);
    EXPECT_EQ(finestre.fileDialogs[1].name, "*.*");
    EXPECT_EQ(finestre.fileDialogs[1].filter.pattern, "*.*");
}

// The dialog's folder is the part of the full path up to and including its last separator.
TEST_F(PathWindow, FileDialogOpensInTheFolderOfAFullPath) {
    finestre.fileAnswers = {""};
    open(richiesta("TAB-UT", PercorsoFile, 2, true), [&](FormCartellaString& f) {
        click(f.Trova_B);
        EXPECT_EQ(f.Param->text(), "C:\\TARVO\\TABELLE\\UTENSILI.DB");
        click(f.ESC_B);
    });
    ASSERT_EQ(finestre.fileDialogs.size(), 1u);
    EXPECT_EQ(finestre.fileDialogs[0].folder, "C:\\TARVO\\TABELLE\\");
    EXPECT_EQ(finestre.fileDialogs[0].filter.description, "File DB (*.DB)");
}

// Walks the refusals in order: the cancelled browser keeps the box, ADD on a present parameter is
// refused, No on DEL keeps the box enabled, blanks cannot be saved and the dialog stays open, and
// the final ESC asks about the unsaved change and No closes without writing.
TEST_F(PathWindow, CancelledBrowserBlanksAndRefusals) {
    finestre.folderAnswers = {""};
    finestre.answers = {Answer::No, Answer::No};
    open(richiesta("PATHCN", CartellaConBarra, 2, true), [&](FormCartellaString& f) {
        click(f.Trova_B);
        EXPECT_EQ(f.Param->text(), "C:\\TARVO\\CN");
        click(f.ADD_B);
        click(f.DEL_B);
        EXPECT_TRUE(f.Param->isEnabled());
        typeOver(f.Param, "   ");
        click(f.OK_B);
        EXPECT_TRUE(f.isVisible());
        click(f.ESC_B);
    });
    EXPECT_EQ(finestre.folderTitles,
              std::vector<std::string>{"Selezionare la cartella per la chiave: PATHCN"});
    EXPECT_EQ(finestre.texts(),
              (Texts{"Non si possono aggiungere altre Colonne", "Vuoi eliminare il parametro?",
                     "Non posso salvare un parametro vuoto (senza valori)",
                     "Ci sono modifiche non salvate in MAC/PERCORSI.MAC. Salvarle?"}));
}

} // namespace
