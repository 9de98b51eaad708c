// The time-calculation window on small VELTRA.INI files in a system folder of the test's own.
#include "rules/FormCalcoloTempi.h"
#include "machine/Istantanea.h"
#include "rules/InstallazioneRegole.h"
#include "support/DialoghiFinestreScriptati.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The section and empty key the window adds at the end of VELTRA.INI when it opens. Every case
// below expects it, even when there was no file before.
const std::string marcatura = "[CONFIGURA]\r\nAPPLICATION=\r\n";

// A dynamic_cast to a reference throws std::bad_cast if the seam hands over some other dialog, so
// a wrong modal form fails loudly.
FormCalcoloTempi& tempi(QDialog& d) {
    return dynamic_cast<FormCalcoloTempi&>(d);
}

class FormCalcoloTempiTest : public ::testing::Test, protected InstallazioneRegole {
protected:
    DialoghiFinestreScriptati finestre;

    // Each call builds a fresh form on the fixture's state, so the files are read again. It queues
    // one action that showModal runs on the shown form. The empty queue afterwards proves the form
    // really went through showModal.
    void apri(std::function<void(FormCalcoloTempi&)> azione) {
        FormCalcoloTempi form(stato, finestre);
        finestre.modalActions.push_back([azione](QDialog& d) { azione(tempi(d)); });
        finestre.showModal(form);
        EXPECT_TRUE(finestre.modalActions.empty());
    }
    // Found without regard to case: the window creates it as "Veltra.ini".
    std::string veltra() const {
        // Turning an absent file into "(missing)" keeps it from matching an expected empty text.
        const auto bytes = files::readAll(sistema / "VELTRA.INI");
        return bytes ? *bytes : std::string("(missing)");
    }
};

TEST_F(FormCalcoloTempiTest, ControlsStandWhereTheLayoutPutsThemWithTheirCaptions) {
    sistema.write("VELTRA.INI", "[PRESSA]\r\nNuoviTempi=1\r\n");
    apri([](FormCalcoloTempi& f) {
        EXPECT_EQ(f.size(), QSize(190, 205));
        EXPECT_EQ(f.windowTitle(), "PRESSA");
        // Positions and sizes in pixels. The object name streamed on a failure tells which widget
        // is out of place.
        const std::vector<std::pair<QWidget*, QRect>> layout = {
            {f.FraCalcolotempi, {1, 0, 185, 113}}, {f.Option1[0], {16, 16, 153, 25}},
            {f.Option1[1], {16, 48, 153, 25}},     {f.Option1[2], {16, 80, 153, 25}},
            {f.Command, {1, 120, 185, 49}},        {f.OK_B, {1, 176, 57, 25}},
            {f.ESC_B, {112, 176, 73, 25}},
        };
        for (const auto& [w, rect] : layout)
            EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString();
        EXPECT_EQ(f.FraCalcolotempi->title(), "Tipo calcolo tempi");
        EXPECT_EQ(f.Option1[0]->text(), "Unificato");
        EXPECT_EQ(f.Option1[2]->text(), "Classico");
        EXPECT_EQ(f.Command->text(), "Azzera la macchina");
        EXPECT_EQ(f.OK_B->text(), "OK");
        EXPECT_EQ(f.ESC_B->text(), "ESC");
        EXPECT_TRUE(f.OK_B->isDefault());
        istantanea(f, "calcolotempi.png");
    });
}

TEST_F(FormCalcoloTempiTest, OkWritesThePairOfTheChosenOptionUnlessTheFrameIsDisabled) {
    struct Case {
        const char* name;
        std::string prima;
        int mostrata;
        bool abilitata;
        // The index into Option1 that is clicked. When this is -1, OK is pressed on the option as
        // read.
        int scelta; // clicked before OK; -1 none
        std::string dopo;
    };
    // Traces of the cases. NuoviTempi=1 with UnifiedTimeCalc=0 shows option 1, and choosing option
    // 2 writes NuoviTempi=0. NuoviTempi=0 alone shows option 0, and OK writes both keys as 1. A
    // file without a PRESSA section disables the frame, so the click on option 2 is ignored and
    // only the mark is added.
    const Case cases[] = {
        {"new to classic", "[PRESSA]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=1\r\n", 1, true, 2,
         "[PRESSA]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=0\r\n" + marcatura},
        {"only NuoviTempi", "[PRESSA]\r\nNuoviTempi=0\r\n", 0, true, -1,
         "[PRESSA]\r\nNuoviTempi=1\r\nUnifiedTimeCalc=1\r\n" + marcatura},
        {"no section", "[LASER]\r\nNuoviTempi=0\r\n", 0, false, 2,
         "[LASER]\r\nNuoviTempi=0\r\n" + marcatura},
        {"no file", "", 0, false, -1, marcatura},
    };
    for (const Case& c : cases) {
        // Empties the system folder so a file left by one case cannot feed the next. The "no file"
        // case depends on this.
        for (const auto& e : std::filesystem::directory_iterator(sistema.path()))
            std::filesystem::remove(e.path());
        if (!c.prima.empty()) sistema.write("VELTRA.INI", c.prima);
        apri([&](FormCalcoloTempi& f) {
            EXPECT_TRUE(f.Option1[c.mostrata]->isChecked()) << c.name;
            EXPECT_EQ(f.FraCalcolotempi->isEnabled(), c.abilitata) << c.name;
            if (c.scelta >= 0)
                QTest::mouseClick(f.Option1[c.scelta], Qt::LeftButton, {},
                                  QPoint(6, f.Option1[c.scelta]->height() / 2));
            QTest::mouseClick(f.OK_B, Qt::LeftButton);
            // A successful OK closes the form.
            EXPECT_FALSE(f.isVisible()) << c.name;
        });
        EXPECT_EQ(veltra(), c.dopo) << c.name;
    }
    // Opening leaves the read mark in the settings file too.
    EXPECT_NE(dir.read("ORBA-VANTOR.INI").find(marcatura), std::string::npos);
    EXPECT_TRUE(finestre.messages.empty());
}

// Esc with another option chosen asks first: Yes writes it as OK does, No leaves without it,
// Cancel keeps the window. With the option as read, nothing is asked.
TEST_F(FormCalcoloTempiTest, EscAsksBeforeDroppingAChosenOption) {
    // The file already carries the mark, so the unchanged cases expect it back as it was, with no
    // second mark added.
    const std::string prima = "[PRESSA]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=1\r\n" + marcatura;
    // The question names Veltra.ini in mixed case, not the file name as written on disk.
    const std::string domanda = "Ci sono modifiche non salvate in Veltra.ini. Salvarle?";
    struct Case {
        const char* name;
        int scelta;
        std::deque<Answer> risposte;
        bool aperta; // after the first Esc
        std::string dopo;
    };
    // "unchanged" picks option 1, the one NuoviTempi=1 with UnifiedTimeCalc=0 shows, so no
    // question is asked. In "cancel" the second Esc, after option 1 is put back, closes without
    // asking again.
    const Case cases[] = {
        {"unchanged", 1, {}, false, prima},
        {"no", 2, {Answer::No}, false, prima},
        {"cancel", 2, {Answer::Cancel}, true, prima},
        {"yes",
         2,
         {Answer::Yes},
         false,
         "[PRESSA]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=0\r\n" + marcatura},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sistema.write("VELTRA.INI", prima);
        // finestre lives for the whole loop, so its record and answer queue are reset for each
        // case.
        finestre.messages.clear();
        finestre.answers = c.risposte;
        apri([&](FormCalcoloTempi& f) {
            // setChecked sends no click. The form judges the change by the option checked when Esc
            // is pressed.
            f.Option1[c.scelta]->setChecked(true);
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_EQ(f.isVisible(), c.aperta);
            if (!f.isVisible()) return;
            f.Option1[1]->setChecked(true);
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(veltra(), c.dopo);
        // At most one question is expected, and only in the cases that queue an answer.
        EXPECT_EQ(finestre.texts(), c.risposte.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{domanda});
    }
}

TEST_F(FormCalcoloTempiTest, CommandRemovesTheMachinesSectionAndLocksTheOptions) {
    // The section name [Pressa] still counts as the machine PRESSA despite its case. Its
    // NuoviTempi=0 with UnifiedTimeCalc=0 shows option 2.
    sistema.write("VELTRA.INI", "[A]\r\nNuoviTempi=1\r\n[Pressa]\r\nNuoviTempi=0\r\n"
                                "UnifiedTimeCalc=0\r\n[C] \r\nNuoviTempi=0\r\n");
    apri([](FormCalcoloTempi& f) {
        EXPECT_TRUE(f.Option1[2]->isChecked());
        QTest::mouseClick(f.Command, Qt::LeftButton);
        EXPECT_FALSE(f.FraCalcolotempi->isEnabled());
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    // Only the machine's section goes. [A] and [C], with its trailing blank, are kept byte for
    // byte.
    EXPECT_EQ(veltra(), "[A]\r\nNuoviTempi=1\r\n[C] \r\nNuoviTempi=0\r\n" + marcatura);
    EXPECT_TRUE(finestre.messages.empty());
}

TEST_F(FormCalcoloTempiTest, FailuresAreToldNamingTheFile) {
    const std::string prima = "[PRESSA]\r\nNuoviTempi=1\r\n" + marcatura;
    sistema.write("VELTRA.INI", prima);
    // Mode 0444 makes the file read-only, so the OK and the removal both fail.
    std::filesystem::permissions(sistema.path() / "VELTRA.INI", std::filesystem::perms(0444));
    apri([&](FormCalcoloTempi& f) {
        f.Option1[2]->setChecked(true);
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible()); // the choice is not lost
        QTest::mouseClick(f.Command, Qt::LeftButton);
        // A failed removal leaves the options unlocked.
        EXPECT_TRUE(f.FraCalcolotempi->isEnabled());
        finestre.answers = {Answer::No};
        QTest::mouseClick(f.ESC_B, Qt::LeftButton);
    });
    // Two failure messages naming the file come first, then the question asked by ESC.
    ASSERT_EQ(finestre.messages.size(), 3u);
    EXPECT_EQ(finestre.messages[2].text, "Ci sono modifiche non salvate in Veltra.ini. Salvarle?");
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NE(finestre.messages[i].text.find("VELTRA.INI"), std::string::npos)
            << finestre.messages[i].text;
    EXPECT_EQ(veltra(), prima);

    // A VELTRA.INI that cannot be read: nothing can be removed, and that is said.
    std::filesystem::remove(sistema.path() / "VELTRA.INI");
    // A folder under the file's name cannot be read. The options are therefore locked from the
    // start, and only the removal reports the problem.
    std::filesystem::create_directory(sistema.path() / "VELTRA.INI");
    finestre.messages.clear();
    apri([](FormCalcoloTempi& f) {
        EXPECT_FALSE(f.FraCalcolotempi->isEnabled());
        QTest::mouseClick(f.Command, Qt::LeftButton);
        QTest::mouseClick(f.OK_B, Qt::LeftButton);
    });
    ASSERT_EQ(finestre.messages.size(), 1u);
    EXPECT_NE(finestre.messages[0].text.find("VELTRA.INI"), std::string::npos);
}

} // namespace
