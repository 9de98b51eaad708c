/*
 * Drives the machine-comparison dialog against a test installation whose current machine is
 * PRESSA, and checks the main window's File menu. Each test builds the form after the fixture has
 * filled stato, changes its three combo boxes, and reads back the status label and the top-level
 * rows of the differences view. A comparison is already shown right after construction, and each
 * combo change redoes it.
 */
#include "history/ConfrontoMacchineForm.h"

#include "app/BaseForm.h"
#include "app/TestInstallation.h"
#include "history/VistaDifferenze.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiFinestreScriptati.h"
#include "support/Widgets.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class ConfrontoMacchine : public ::testing::Test {
protected:
    TestInstallation inst;
    StatoApplicazione stato;
    DialoghiFinestreScriptati dialoghi;

    // The first check expects machine A to show PRESSA, the machine set here, so this must be
    // filled before a test builds the form.
    ConfrontoMacchine() {
        stato.PercorsoBase = inst.base();
        stato.MacchinaCorrente = "PRESSA";
    }

    // Joins each top-level row as "parameter kind old / new" and converts it with toCp1252, so
    // expectations are plain strings. An empty side leaves the text ending in "/ ", as in the
    // CUSTOMPAR row.
    static Texts shown(QDialog& form) {
        auto* vista = form.findChild<VistaDifferenze*>("Differenze");
        Texts rows;
        for (int i = 0; i < vista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = vista->topLevelItem(i);
            rows.push_back(toCp1252(item->text(VistaDifferenze::Parametro) + " " +
                                    item->text(VistaDifferenze::Differenza) + " " +
                                    item->text(VistaDifferenze::Vecchio) + " / " +
                                    item->text(VistaDifferenze::Nuovo)));
        }
        return rows;
    }
    static std::string status(QDialog& form) {
        return toCp1252(child<QLabel>(form, "Stato")->text());
    }
};

TEST_F(ConfrontoMacchine, TheCurrentMachineAgainstAnotherFileKindByFileKind) {
    ConfrontoMacchineForm form(stato, dialoghi);
    auto* a = form.findChild<QComboBox*>("MacchinaA");
    auto* b = form.findChild<QComboBox*>("MacchinaB");
    auto* tipo = form.findChild<QComboBox*>("TipoFile");
    EXPECT_EQ(a->currentText(), "PRESSA");
    EXPECT_EQ(b->currentText(), "Laser");
    EXPECT_EQ(status(form), "MAC\\PRESSA.MAC e MAC\\Laser.MAC: 2 parametri diversi.");
    EXPECT_EQ(shown(form),
              (Texts{"POST-PROCESSOR cambiato POST-PROCESSOR|PPRPUNZ.EXE| ' programma / "
                     "POST-PROCESSOR|PPRLASER| ' programma",
                     "TXTPOST-PROCESSOR cambiato TXTPOST-PROCESSOR|PPRPUNZ.TXT| / "
                     "TXTPOST-PROCESSOR|LASER|"}));

    // Index 1 compares the files named by TXTPOST-PROCESSOR in both machine files, PPRPUNZ.TXT and
    // LASER.TXT. Only the status prefix up to the count is checked.
    tipo->setCurrentIndex(1);
    EXPECT_EQ(status(form).substr(0, 26), "PPRPUNZ.TXT e LASER.TXT: 2");
    EXPECT_EQ(shown(form).front(), "CUSTOMPAR rimosso CUSTOMPAR|PUNZ.INI| ' personalizzazioni / ");

    // Index 2 needs the INI file named by each side. LASER.TXT has no CUSTOMPAR line, as the row
    // removed above shows, so nothing is compared and the view is emptied.
    tipo->setCurrentIndex(2);
    EXPECT_EQ(status(form), "La macchina Laser non indica il file INI.");
    EXPECT_TRUE(shown(form).empty());

    // Choosing PRESSA on both sides compares PUNZ.INI with itself, giving zero differences; no
    // message box was raised at any step.
    b->setCurrentIndex(a->currentIndex());
    EXPECT_EQ(status(form), "PUNZ.INI e PUNZ.INI: nessun parametro diverso.");
    EXPECT_TRUE(dialoghi.messages.empty());
}

TEST_F(ConfrontoMacchine, AFileThatCannotBeReadIsNamed) {
    // Writing and then removing the file leaves PPRPUNZ.TXT named by PRESSA but absent, so the
    // status names it and no rows are shown.
    inst.write("PPRPUNZ.TXT", "");
    std::filesystem::remove(inst.path("PPRPUNZ.TXT"));
    ConfrontoMacchineForm form(stato, dialoghi);
    child<QComboBox>(form, "TipoFile")->setCurrentIndex(1);
    EXPECT_NE(status(form).find("PPRPUNZ.TXT"), std::string::npos);
    EXPECT_TRUE(shown(form).empty());
}

// The main window's "&File" menu opens both windows.
TEST(MenuStorico, TheFileMenuOpensTheHistoryAndTheComparison) {
    TestInstallation inst;
    StatoApplicazione stato;
    stato.PercorsoBase = inst.base();
    stato.MacchinaCorrente = "PRESSA";
    DialoghiFinestreScriptati dialoghi;
    BaseForm form(stato, dialoghi);
    QAction* storico = nullptr;
    QAction* confronta = nullptr;
    // Actions are found by their shown text, with the mnemonic and the U+2026 ellipsis included.
    for (QAction* a : form.voci().file->actions()) {
        if (a->text() == QString::fromUtf8("&Storico\u2026")) storico = a;
        if (a->text() == QString::fromUtf8("&Confronta macchine\u2026")) confronta = a;
    }
    ASSERT_NE(storico, nullptr);
    ASSERT_NE(confronta, nullptr);
    // One do-nothing action per modal dialog, in the order they open, so each returns at once and
    // only its title is recorded. The history title carries the current machine.
    dialoghi.modalActions.push_back([](QDialog&) {});
    dialoghi.modalActions.push_back([](QDialog&) {});
    storico->trigger();
    confronta->trigger();
    EXPECT_EQ(dialoghi.modalTitles,
              (std::vector<QString>{"Storico - PRESSA", "Confronta macchine"}));
}

} // namespace
