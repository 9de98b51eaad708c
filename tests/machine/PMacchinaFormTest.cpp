/*
 * Tests the machine parameter form. It checks the size, the three tabs, and each PulsantiParametri
 * button at its table place. It also checks the custom buttons labelled from the settings file,
 * the tooltips, the initial tab, the editor class each button opens, and the request a button
 * fills in. Each test starts from a fresh Installazione copy of the install folder. Windows are
 * driven by actions queued on finestre, which run in order as each modal window is shown, so an
 * action pushed from inside another runs for the window that the next click opens.
 */
#include "machine/PMacchinaForm.h"
#include "machine/FormArrayDiString.h"
#include "machine/FormCartellaString.h"
#include "machine/FormMatriceDiString.h"
#include "machine/FormOpzioni.h"
#include "machine/FormTorrettaUT.h"
#include "machine/Installazione.h"
#include "machine/Istantanea.h"
#include "machine/PulsantiMacchina.h"
#include "ui/Cp1252.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PMacchinaFormTest : public ::testing::Test, protected Installazione {};

TEST_F(PMacchinaFormTest, ShowsEveryButtonWhereTheTableSays) {
    PMacchinaForm form(stato, finestre);
    EXPECT_EQ(form.size(), QSize(651, 356));
    EXPECT_EQ(form.windowTitle(), "PRESSA");
    EXPECT_EQ(form.SSTab1->geometry(), QRect(1, 8, 649, 313));
    EXPECT_EQ(form.SSTab1->count(), 3);
    EXPECT_EQ(form.SSTab1->tabText(0), "Macchina");
    EXPECT_EQ(form.SSTab1->tabText(1), "PostProcessor");
    EXPECT_EQ(form.SSTab1->tabText(2), "Personalizzazioni");
    EXPECT_EQ(form.ESC_B->geometry(), QRect(0, 320, 649, 33));
    EXPECT_TRUE(form.ESC_B->font().bold());
    // Every table button is 25 pixels high, and only CONDIZIONIDISCARICO_B is disabled.
    for (const PulsanteParametro& p : PulsantiParametri()) {
        QPushButton* b = form.pulsante(p.controllo);
        ASSERT_NE(b, nullptr) << p.controllo;
        EXPECT_EQ(b->text(), QString::fromLatin1(p.caption));
        EXPECT_EQ(b->geometry(), QRect(p.left, p.top, p.width, 25)) << p.controllo;
        EXPECT_EQ(b->isEnabled(), std::string(p.controllo) != "CONDIZIONIDISCARICO_B");
    }
    // Five unnamed buttons sit in one column at x 496, 32 pixels apart, and have no caption.
    const std::pair<const char*, int> blanks[] = {{"Command2", 96},
                                                  {"Command3", 128},
                                                  {"Command4", 160},
                                                  {"Command5", 192},
                                                  {"Command1", 224}};
    for (const auto& [name, top] : blanks) {
        auto* blank = form.findChild<QPushButton*>(name);
        ASSERT_NE(blank, nullptr) << name;
        EXPECT_EQ(blank->geometry(), QRect(496, top, 113, 25)) << name;
        EXPECT_TRUE(blank->text().isEmpty()) << name;
    }
}

TEST_F(PMacchinaFormTest, CustomButtonsAreLabelledFromTheSettingsFile) {
    PMacchinaForm form(stato, finestre);
    EXPECT_EQ(form.P_Personal[0]->text(), "CUSTOMPARLIMITE");
    EXPECT_TRUE(form.P_Personal[0]->isEnabled());
    EXPECT_EQ(form.P_Personal[9]->text(), "FEEDMAX");
    EXPECT_EQ(form.P_Personal[9]->geometry(), QRect(120, 64, 107, 25));
    // A custom slot with no definition reads "Not Used" and is disabled.
    EXPECT_EQ(form.P_Personal[5]->text(), "Not Used");
    EXPECT_FALSE(form.P_Personal[5]->isEnabled());
}

TEST_F(PMacchinaFormTest, TooltipsComeFromTheDescriptions) {
    {
        PMacchinaForm form(stato, finestre);
        EXPECT_EQ(toCp1252(form.pulsante("PINZE_B")->toolTip()),
                  "Pinze della macchina (\xe8 importante)");
        EXPECT_EQ(form.pulsante("TOPFILE_B")->toolTip(), "Inizio del file");
        EXPECT_EQ(form.pulsante("PC_B")->toolTip(), "Piano di contornatura");
        EXPECT_EQ(form.pulsante("CONDIZIONIDISCARICO_B")->toolTip(), "Condizioni di scarico");
        EXPECT_EQ(form.pulsante("TESTA_B")->toolTip(), "");
        EXPECT_EQ(form.P_Personal[0]->toolTip(), ""); // pass 2 needs the description file
    }
    stato.DescrizioniPpr = true;
    PMacchinaForm form(stato, finestre);
    EXPECT_EQ(form.P_Personal[0]->toolTip(), "Limite personale");
}

TEST_F(PMacchinaFormTest, OpensOnTheInitialTabAndShowsOnlyItsButtons) {
    // PaginaIniziale counts pages from 1, so page 2 opens tab index 1, and only that tab's buttons
    // are visible.
    stato.PaginaIniziale = 2;
    PMacchinaForm form(stato, finestre);
    finestre.modalActions.push_back([&](QDialog&) {
        EXPECT_EQ(form.SSTab1->currentIndex(), 1);
        EXPECT_TRUE(form.pulsante("INVERTXY_B")->isVisible());
        EXPECT_FALSE(form.pulsante("PINZE_B")->isVisible());
        EXPECT_FALSE(form.P_Personal[0]->isVisible());
        istantanea(form, "pmacchina-tab2.png");
        form.SSTab1->setCurrentIndex(2);
        EXPECT_TRUE(form.P_Personal[0]->isVisible());
        EXPECT_FALSE(form.pulsante("INVERTXY_B")->isVisible());
        istantanea(form, "pmacchina-tab3.png");
        form.SSTab1->setCurrentIndex(0);
        istantanea(form, "pmacchina-tab1.png");
        QTest::mouseClick(form.ESC_B, Qt::LeftButton);
    });
    EXPECT_EQ(finestre.showModal(form), QDialog::Rejected);
    EXPECT_TRUE(finestre.modalActions.empty());
}

// The editor class each kind opens.
bool isEditorOf(int kind, QDialog& editor) {
    // Kinds 0, 1 and 21 have their own editor. Any other kind below 10 opens FormCartellaString,
    // and 10 or above opens FormMatriceDiString.
    switch (kind) {
    case 0:
        return dynamic_cast<FormOpzioni*>(&editor) != nullptr;
    case 1:
        return dynamic_cast<FormArrayDiString*>(&editor) != nullptr;
    case 21:
        return dynamic_cast<FormTorrettaUT*>(&editor) != nullptr;
    default:
        return kind < 10 ? dynamic_cast<FormCartellaString*>(&editor) != nullptr
                         : dynamic_cast<FormMatriceDiString*>(&editor) != nullptr;
    }
}

TEST_F(PMacchinaFormTest, EveryEnabledButtonOpensItsEditorAndEscLeavesTheFiles) {
    PMacchinaForm form(stato, finestre);
    int opened = 0;
    finestre.modalActions.push_back([&](QDialog&) {
        for (const PulsanteParametro& p : PulsantiParametri()) {
            // scheda counts tabs from 1, and a button can only be clicked while its tab is shown.
            form.SSTab1->setCurrentIndex(p.scheda - 1);
            if (p.abilitato)
                finestre.modalActions.push_back([&, kind = p.tipoEditor](QDialog& editor) {
                    EXPECT_TRUE(isEditorOf(kind, editor)) << p.controllo;
                    ++opened;
                    QTest::keyClick(&editor, Qt::Key_Escape);
                });
            // The disabled one does nothing when clicked.
            QTest::mouseClick(form.pulsante(p.controllo), Qt::LeftButton);
        }
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(finestre.showModal(form), QDialog::Rejected);
    // One editor for each enabled button: 70 of them.
    EXPECT_EQ(opened, 70);
    // The fixture holds INGOMBROMINPINZE twice on purpose: its warning is the only message.
    ASSERT_EQ(finestre.messages.size(), 1u);
    EXPECT_NE(finestre.messages[0].text.find("INGOMBROMINPINZE"), std::string::npos);
    // Leaving every editor with Esc rewrites neither file and leaves no .OLD copy.
    EXPECT_EQ(dir.read("MAC/PRESSA.MAC"), fixtureBytes("install/MAC/PRESSA.MAC"));
    EXPECT_EQ(dir.read("PRESSA.TXT"), fixtureBytes("install/PRESSA.TXT"));
    EXPECT_EQ(copiesOf("MAC/PRESSA.MAC") + copiesOf("PRESSA.TXT"), 0u);
}

TEST_F(PMacchinaFormTest, ButtonFillsTheRequestForItsFile) {
    PMacchinaForm form(stato, finestre);
    // The machine file is joined to the base as stored, backslash included.
    EXPECT_EQ(form.fileMacchina(), stato.PercorsoBase + "MAC\\PRESSA.MAC");
    EXPECT_EQ(form.filePostProcessor(), stato.PercorsoBase + "PRESSA.TXT");
    finestre.modalActions.push_back([&](QDialog&) {
        // The turret editor opens inside this click and is rejected by the next queued action;
        // only then is SenzaCommento read.
        QTest::mouseClick(form.pulsante("TORRETTA_UT_B"), Qt::LeftButton);
        EXPECT_TRUE(stato.ParametroCorrente.SenzaCommento);
        QTest::mouseClick(form.pulsante("PINZE_B"), Qt::LeftButton);
        form.reject();
    });
    finestre.modalActions.push_back([&](QDialog& editor) { editor.reject(); });
    // Runs for the PINZE editor, after the turret one, and checks the request the button left in
    // stato.
    finestre.modalActions.push_back([&](QDialog& editor) {
        const auto& p = stato.ParametroCorrente;
        EXPECT_EQ(p.Nome, "PINZE");
        EXPECT_EQ(p.NumCampi, 7);
        EXPECT_EQ(p.TipoEditor, 1);
        EXPECT_TRUE(p.ChiaveNascosta);
        EXPECT_FALSE(p.SenzaCommento);
        EXPECT_EQ(p.Righe, 1);
        EXPECT_NE(dynamic_cast<FormArrayDiString*>(&editor), nullptr);
        editor.reject();
    });
    finestre.showModal(form);
    EXPECT_TRUE(finestre.modalActions.empty());
}

} // namespace
