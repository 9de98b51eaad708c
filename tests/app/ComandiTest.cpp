// The configuration commands of the main window reach the parameter grid or the guided form,
// on a copy of the demo installation.
#include "app/Comandi.h"
#include "app/BaseForm.h"
#include "app/PulsantiGuidati.h"
#include "app/TestInstallation.h"
#include "common/Sistema.h"
#include "grid/ParamForm.h"
#include "machine/PMacchinaForm.h"
#include "machine/PulsantiMacchina.h"
#include "rules/ConfRegoleForm.h"
#include "rules/FormCalcoloTempi.h"
#include "support/DialoghiFinestreScriptati.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test works on fresh copies: dir holds the demo installation under demo and sistema the demo
// system folder, so commands that write files never touch VANTOR_DEMO or VANTOR_DEMO_SYSTEM. Tests
// queue in dialoghi.modalActions one action per modal window they expect to open, and read shown
// messages from dialoghi.messages.
class ComandiTest : public ::testing::Test {
protected:
    TempFolder dir;
    TempFolder sistema;
    CurrentFolderGuard cwd;
    DialoghiFinestreScriptati dialoghi;
    StatoApplicazione stato;
    std::unique_ptr<BaseForm> form;

    void SetUp() override {
        std::filesystem::copy(VANTOR_DEMO, dir.path() / "demo",
                              std::filesystem::copy_options::recursive);
        // Ending the program becomes a test failure carrying the exit code, so a command that
        // would close the application fails instead of stopping the run.
        stato.endProgram = [](int code) { FAIL() << "program ended with " << code; };
        std::filesystem::copy(VANTOR_DEMO_SYSTEM, sistema.path(),
                              std::filesystem::copy_options::recursive);
        // The system folder and the current folder are set to the copies before the form is built,
        // so Form_Load reads the copies.
        setSystemFolder(sistema.str());
        files::changeFolder(dir / "demo");
        form = std::make_unique<BaseForm>(stato, dialoghi);
        collegaComandi(*form);
        // A fatal failure in SetUp keeps the test body from running when loading fails; otherwise
        // every test starts on PUNZONATRICE.
        ASSERT_TRUE(form->Form_Load());
        scegli("PUNZONATRICE");
    }

    // Clears the system folder set in SetUp so no later test finds this test's folder still
    // configured.
    void TearDown() override { setSystemFolder(""); }

    // Selects a machine as a user would. The name is looked up in its Windows-1252 form, and
    // activated is emitted by hand because QComboBox emits it only on user interaction, not on
    // setCurrentIndex. A missing name fails the test, though ASSERT_GE returns only from this
    // helper.
    void scegli(const std::string& macchina) {
        const int i = form->Sel_Macchina->findText(fromCp1252(macchina));
        ASSERT_GE(i, 0);
        form->Sel_Macchina->setCurrentIndex(i);
        emit form->Sel_Macchina->activated(i);
    }

    // The row of the parameter grid whose name is nome, or -1.
    static int riga(ParamForm& grid, const std::string& nome) {
        // The search starts at row 1, so row 0 is never compared; -1 is what callers check with
        // ASSERT_GT before reading the row.
        const Griglia& g = grid.griglie().GrigliaParametri;
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.text(r, 0) == nome) return r;
        return -1;
    }
};

TEST_F(ComandiTest, AdvancedCommandsShowTheFileInTheGridAndEnableItsRestoreEntries) {
    // Advanced mode is switched on first, so the machine and customisation commands below open a
    // ParamForm grid instead of the guided form.
    form->voci().configAvanzata->trigger();
    std::string pinze, maxpar;
    dialoghi.modalActions.push_back([&](QDialog& d) {
        auto& grid = dynamic_cast<ParamForm&>(d);
        const int r = riga(grid, "PINZE");
        ASSERT_GT(r, 0);
        // Columns 1 to 6 of the PINZE row are joined with a comma after each, hence the trailing
        // comma in the expected 3,80,25,100,30,200,.
        for (int c = 1; c <= 6; ++c) pinze += grid.griglie().GrigliaParametri.text(r, c) + ",";
    });
    form->voci().macchina->trigger();
    EXPECT_EQ(pinze, "3,80,25,100,30,200,");
    // Opening the machine file enables its restore entry and the one for all files; the
    // post-processor entry stays disabled, since only the machine file was shown.
    EXPECT_TRUE(form->voci().ripristinaMacchina->isEnabled());
    EXPECT_TRUE(form->voci().ripristinaTutti->isEnabled());
    EXPECT_FALSE(form->voci().ripristinaPostProcessor->isEnabled());

    dialoghi.modalActions.push_back([&](QDialog& d) {
        auto& grid = dynamic_cast<ParamForm&>(d);
        maxpar = grid.griglie().GrigliaParametri.text(riga(grid, "MAXPAR"), 1);
    });
    form->voci().personalizzazioni->trigger();
    EXPECT_FALSE(maxpar.empty());
    EXPECT_TRUE(form->voci().ripristinaPersonalizzazioni->isEnabled());
    // The streamed text is evaluated only when the expectation fails, that is when messages is not
    // empty, so messages[0] is valid there.
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
}

TEST_F(ComandiTest, GuidedCommandsOpenTheMachineFormOnTheirTab) {
    // Without advanced mode the commands open the guided PMacchinaForm; three actions are queued
    // for the three openings, each recording the tab shown.
    std::vector<int> tabs;
    const auto record = [&](QDialog& d) {
        auto& guided = dynamic_cast<PMacchinaForm&>(d);
        tabs.push_back(guided.SSTab1->currentIndex());
        EXPECT_EQ(guided.windowTitle(), "PUNZONATRICE");
    };
    for (int i = 0; i < 3; ++i) dialoghi.modalActions.push_back(record);
    form->voci().macchina->trigger();
    form->voci().postProcessor->trigger();
    form->voci().macchina->trigger(); // stays on the post-processor tab
    // The post-processor command selects tab 1, and the following machine command opens on that
    // same tab rather than on tab 0.
    EXPECT_EQ(tabs, (std::vector<int>{0, 1, 1}));
    // The selected machine's file is kept relative to the installation, with a backslash
    // separator.
    EXPECT_EQ(stato.FileMacchina, "MAC\\PUNZONATRICE.MAC");
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
}

TEST_F(ComandiTest, ATypedMachineNameNeverOpensAnotherMachinesFiles) {
    // The window must be active for the QTest key events and the Ctrl+M below to reach the form.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* testo = form->Sel_Macchina->lineEdit();
    testo->setFocus();
    testo->selectAll();
    // LASER1 replaces the selected text but is never confirmed with Enter.
    QTest::keyClicks(testo, "LASER1");
    std::string file, titolo;
    dialoghi.modalActions.push_back([&](QDialog& d) {
        auto& guided = dynamic_cast<PMacchinaForm&>(d);
        file = guided.fileMacchina();
        titolo = toCp1252(guided.windowTitle());
    });
    QTest::keyClick(testo, Qt::Key_M, Qt::ControlModifier);
    // Ctrl+M opens the guided form on the machine last selected, not on the typed text, and the
    // combo box is set back to that name; fileMacchina is absolute, PercorsoBase plus the relative
    // machine file.
    EXPECT_EQ(titolo, "PUNZONATRICE");
    EXPECT_EQ(file, stato.PercorsoBase + "MAC\\PUNZONATRICE.MAC");
    EXPECT_EQ(form->Sel_Macchina->currentText(), "PUNZONATRICE");
}

// Every button of the guided form opens an editor on each demo machine, and closing the editors
// with ESC leaves every file as it was.
TEST_F(ComandiTest, EveryGuidedButtonOfTheDemoOpensItsEditor) {
    // For each machine, the outer action clicks every button that has an editor. Before each click
    // it queues an inner action that marks the editor as opened and closes it with Escape.
    for (const char* macchina : {"PUNZONATRICE", "LASER1", "PLASMA"}) {
        SCOPED_TRACE(macchina);
        scegli(macchina);
        std::vector<std::string> senzaEditore;
        dialoghi.modalActions.push_back([&](QDialog& d) {
            auto& guided = dynamic_cast<PMacchinaForm&>(d);
            const std::vector<QPushButton*> pulsanti = pulsantiConEditore(guided);
            for (QPushButton* b : pulsanti) {
                bool aperto = false;
                dialoghi.modalActions.push_back([&](QDialog& editor) {
                    aperto = true;
                    QTest::keyClick(&editor, Qt::Key_Escape);
                });
                b->click();
                // A click that opened no editor leaves its inner action queued; removing it keeps
                // it from answering a later dialog with a reference to this iteration's aperto.
                if (!aperto) {
                    senzaEditore.push_back(b->objectName().toStdString());
                    dialoghi.modalActions.pop_back();
                }
            }
            // Closing the guided form ends the modal run started by the machine command below.
            guided.reject();
        });
        form->voci().macchina->trigger();
        // Comparing with an empty vector prints the names of the buttons without an editor when it
        // fails.
        EXPECT_EQ(senzaEditore, std::vector<std::string>{});
        // The plasma's post-processor holds PRECISION twice on purpose: its warning alone.
        const size_t attesi = std::string(macchina) == "PLASMA" ? 1 : 0;
        ASSERT_EQ(dialoghi.messages.size(), attesi);
        if (attesi) {
            EXPECT_NE(dialoghi.messages[0].text.find("PRECISION"), std::string::npos);
        }
        // Messages are cleared so each machine is checked only against its own warnings.
        dialoghi.messages.clear();
    }
    // No file name anywhere in the copy contains .OLD, so leaving every editor with Escape wrote
    // no such file.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path() / "demo")) {
        const std::string nome = e.path().filename().string();
        EXPECT_EQ(nome.find(".OLD"), std::string::npos) << e.path();
    }
}

TEST_F(ComandiTest, RulesAndTimeCalculationOpenTheirWindowsOnTheDemo) {
    // Both configuration commands run before the window commands below, which then open
    // ConfRegoleForm and FormCalcoloTempi.
    form->voci().configRegole->trigger();
    form->voci().configCalcoloTempi->trigger();
    int regole = -1;
    dialoghi.modalActions.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<ConfRegoleForm&>(d);
        EXPECT_EQ(f.windowTitle(), "PUNZONATRICE");
        // Param holds 5 entries per column for 13 columns. regole ends as one plus the highest
        // column whose first entry is visible: if columns 0 to 2 show and column 3 does not, it is
        // 3.
        for (int c = 0; c < 13; ++c)
            if (f.Param[5 * c]->isVisible()) regole = c + 1;
        f.ESC_B->click();
    });
    form->voci().regoleGeometria->trigger();
    EXPECT_EQ(regole, 3);

    // Each machine is expected to have its own entry of Option1 checked: 0 for PUNZONATRICE, 1 for
    // LASER1, 2 for PLASMA.
    for (const auto& [macchina, opzione] :
         {std::pair{"PUNZONATRICE", 0}, std::pair{"LASER1", 1}, std::pair{"PLASMA", 2}}) {
        scegli(macchina);
        // Named again: clang 14 cannot capture a structured binding.
        dialoghi.modalActions.push_back([&, macchina = macchina, opzione = opzione](QDialog& d) {
            auto& f = dynamic_cast<FormCalcoloTempi&>(d);
            EXPECT_EQ(f.windowTitle(), macchina);
            EXPECT_TRUE(f.Option1[opzione]->isChecked()) << macchina;
            EXPECT_TRUE(f.FraCalcolotempi->isEnabled()) << macchina;
            f.ESC_B->click();
        });
        form->voci().calcoloTempi->trigger();
    }
    // An empty queue shows that each time-calculation command opened a window that took its
    // action.
    EXPECT_TRUE(dialoghi.modalActions.empty());
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
}

TEST_F(ComandiTest, ResetsChangeTheDemoFilesAndTellOnlyAFailure) {
    // After the reset configuration command, the geometry menu reset deletes Brisel.mnu, leaving
    // one file fewer than the original demo, and keeps Tarvo.mnu.
    form->voci().confAzzeramenti->trigger();
    form->voci().resettaMenuGeometria->trigger();
    EXPECT_EQ(files::listFiles(dir / "demo").size(), files::listFiles(VANTOR_DEMO).size() - 1);
    EXPECT_FALSE(files::exists(dir / "demo/Brisel.mnu"));
    EXPECT_TRUE(files::exists(dir / "demo/Tarvo.mnu"));
    // The Tarvo reset removes Tarvo.mnu and Nesting.mnu but keeps ORBA-GEN.CNF.
    form->voci().resettaMenuTarvo->trigger();
    EXPECT_FALSE(files::exists(dir / "demo/Tarvo.mnu"));
    EXPECT_FALSE(files::exists(dir / "demo/Nesting.mnu"));
    EXPECT_TRUE(files::exists(dir / "demo/ORBA-GEN.CNF"));

    form->voci().azzeraBaseForm->trigger();
    // Resetting the main window rewrites DORSEN.INI in the system folder; the expected text has
    // WindowState=2 and empty Top, Left, Height and Width under BASEFORM.
    EXPECT_EQ(sistema.read("DORSEN.INI"),
              "; Dorsen - posizionatore\r\n[BASEFORM]\r\nWindowState=2\r\nTop=\r\nLeft=\r\n"
              "Height=\r\nWidth=\r\nBarraStrumenti=1\r\n[OPZIONI]\r\n"
              "UltimoFile=C:\\TARVO\\CN\\PEZZO1.CN\r\nUnit\xe0=mm\r\n");
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;

    sistema.write("DORSEN.INI", "[BASEFORM]\r\nTop=5\r\n");
    // Read-only permissions make the next reset fail: the file keeps its bytes, and exactly one
    // File Error message naming DORSEN.INI is shown.
    std::filesystem::permissions(sistema.path() / "DORSEN.INI", std::filesystem::perms(0444));
    form->voci().azzeraBaseForm->trigger();
    EXPECT_EQ(sistema.read("DORSEN.INI"), "[BASEFORM]\r\nTop=5\r\n");
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_NE(dialoghi.messages[0].text.find("DORSEN.INI"), std::string::npos);
    EXPECT_EQ(dialoghi.messages[0].title, "File Error");
}

} // namespace
