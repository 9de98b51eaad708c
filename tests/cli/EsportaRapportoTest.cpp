// "&File > Esporta rapporto..." of the main window, on a copy of the demo installation.
#include "app/BaseForm.h"
#include "app/Comandi.h"
#include "app/TestInstallation.h"
#include "support/DialoghiFinestreScriptati.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Each test gets its own copy of the demo installation in a temporary folder and a main window
// loaded from that copy with its commands wired. PUNZONATRICE is then selected as the machine
// shown.
class EsportaRapporto : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy is made and entered before Form_Load runs, so the window reads and changes only
        // the copy.
        std::filesystem::copy(VANTOR_DEMO, dir.path(), std::filesystem::copy_options::recursive);
        // A call to end the program fails the test instead of leaving the test binary.
        stato.endProgram = [](int code) { FAIL() << "program ended with " << code; };
        files::changeFolder(dir.str());
        form = std::make_unique<BaseForm>(stato, dialoghi);
        collegaComandi(*form);
        ASSERT_TRUE(form->Form_Load()); // takes the working copies
        const int i = form->Sel_Macchina->findText("PUNZONATRICE");
        form->Sel_Macchina->setCurrentIndex(i);
        // Setting the index alone does not emit activated, so it is emitted by hand to run the
        // handler that a pick by the user would run.
        emit form->Sel_Macchina->activated(i);
    }
    // The window is destroyed first, while the folder, the dialogs and the state it holds
    // references to still exist.
    void TearDown() override { form.reset(); }

    TempFolder dir;
    CurrentFolderGuard cwd;
    DialoghiFinestreScriptati dialoghi;
    StatoApplicazione stato;
    std::unique_ptr<BaseForm> form;
};

TEST_F(EsportaRapporto, WritesThePageOfTheMachineShownWithItsChangesMarked) {
    ASSERT_TRUE(form->voci().esportaRapporto->isEnabled());
    // A change after start-up, as another window would have saved it.
    std::string mac = dir.read("MAC/PUNZONATRICE.MAC");
    mac.replace(mac.find("PINZE|3|"), 8, "PINZE|4|");
    dir.write("MAC/PUNZONATRICE.MAC", mac);

    const std::string pagina = dir / "rapporto.html";
    // The scripted dialogs answer the next file dialog with this path.
    dialoghi.fileAnswers.push_back(pagina);
    form->voci().esportaRapporto->trigger();
    ASSERT_EQ(dialoghi.fileDialogs.size(), 1u);
    // The suggested name is the machine shown plus .html.
    EXPECT_EQ(dialoghi.fileDialogs[0].name, "PUNZONATRICE.html");
    EXPECT_EQ(dialoghi.fileDialogs[0].title, "Esporta rapporto");
    EXPECT_TRUE(dialoghi.messages.empty());
    const std::string testo = dir.read("rapporto.html");
    EXPECT_NE(testo.find("Configurazione della macchina PUNZONATRICE"), std::string::npos);
    // The changed field's row must carry the not-equal entity in its m cell.
    EXPECT_NE(testo.find("<td class=\"m\">&#x2260;</td><td class=\"n\">PINZE</td>"),
              std::string::npos);
}

TEST_F(EsportaRapporto, CancelledWritesNothingAndAFailureNamesTheFile) {
    // An empty answer is a cancel: no file is written and no message is shown.
    dialoghi.fileAnswers.push_back("");
    form->voci().esportaRapporto->trigger();
    EXPECT_TRUE(dialoghi.messages.empty());

    const std::string altrove = dir / "manca/rapporto.html";
    // A folder that does not exist makes the write fail with one message.
    dialoghi.fileAnswers.push_back(altrove);
    form->voci().esportaRapporto->trigger();
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].title, "File Error");
    // rfind with position 0 checks that the message text starts with this line.
    EXPECT_EQ(dialoghi.messages[0].text.rfind("Il rapporto non \xe8 stato scritto.\n", 0), 0u);
    EXPECT_NE(dialoghi.messages[0].text.find("rapporto.html"), std::string::npos);
    EXPECT_FALSE(files::exists(altrove));
}

} // namespace
