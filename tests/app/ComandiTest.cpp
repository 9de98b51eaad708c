// The configuration commands of the main window reach the parameter grid or the guided form,
// on a copy of the demo installation.
#include "app/Comandi.h"
#include "app/BaseForm.h"
#include "app/TestInstallation.h"
#include "grid/ParamForm.h"
#include "machine/PMacchinaForm.h"
#include "support/DialoghiFinestreScriptati.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComandiTest : public ::testing::Test {
protected:
    TempFolder dir;
    CurrentFolderGuard cwd;
    DialoghiFinestreScriptati dialoghi;
    StatoApplicazione stato;
    std::unique_ptr<BaseForm> form;

    void SetUp() override {
        std::filesystem::copy(VANTOR_DEMO, dir.path() / "demo",
                              std::filesystem::copy_options::recursive);
        stato.endProgram = [](int code) { FAIL() << "program ended with " << code; };
        files::changeFolder(dir / "demo");
        form = std::make_unique<BaseForm>(stato, dialoghi);
        collegaComandi(*form);
        ASSERT_TRUE(form->Form_Load());
        scegli("PUNZONATRICE");
    }

    void scegli(const std::string& macchina) {
        const int i = form->Sel_Macchina->findText(fromCp1252(macchina));
        ASSERT_GE(i, 0);
        form->Sel_Macchina->setCurrentIndex(i);
        emit form->Sel_Macchina->activated(i);
    }

    // The row of the parameter grid whose name is nome, or -1.
    static int riga(ParamForm& grid, const std::string& nome) {
        const Griglia& g = grid.griglie().GrigliaParametri;
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.text(r, 0) == nome) return r;
        return -1;
    }
};

TEST_F(ComandiTest, AdvancedCommandsShowTheFileInTheGridAndEnableItsRestoreEntries) {
    form->voci().configAvanzata->trigger();
    std::string pinze, maxpar;
    dialoghi.modalActions.push_back([&](QDialog& d) {
        auto& grid = dynamic_cast<ParamForm&>(d);
        const int r = riga(grid, "PINZE");
        ASSERT_GT(r, 0);
        for (int c = 1; c <= 6; ++c) pinze += grid.griglie().GrigliaParametri.text(r, c) + ",";
    });
    form->voci().macchina->trigger();
    EXPECT_EQ(pinze, "3,80,25,100,30,200,");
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
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
}

TEST_F(ComandiTest, GuidedCommandsOpenTheMachineFormOnTheirTab) {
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
    EXPECT_EQ(tabs, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(stato.FileMacchina, "MAC\\PUNZONATRICE.MAC");
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
}

TEST_F(ComandiTest, ATypedMachineNameNeverOpensAnotherMachinesFiles) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* testo = form->Sel_Macchina->lineEdit();
    testo->setFocus();
    testo->selectAll();
    QTest::keyClicks(testo, "LASER1");
    std::string file, titolo;
    dialoghi.modalActions.push_back([&](QDialog& d) {
        auto& guided = dynamic_cast<PMacchinaForm&>(d);
        file = guided.fileMacchina();
        titolo = toCp1252(guided.windowTitle());
    });
    QTest::keyClick(testo, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(titolo, "PUNZONATRICE");
    EXPECT_EQ(file, stato.PercorsoBase + "MAC\\PUNZONATRICE.MAC");
    EXPECT_EQ(form->Sel_Macchina->currentText(), "PUNZONATRICE");
}

} // namespace
