/*
 * Tests the history dialog for a machine's parameter files. The fixture builds a temporary install
 * holding a current machine file and a post-processor file. It writes copies with chosen
 * modification times, opens a StoricoForm, and reads the copy list and the difference view back
 * through named child widgets. The tests cover list order and the count of differing parameters,
 * which copy is chosen first, restoring ticked parameters or a whole copy, refusal when the file
 * changed after opening, deletion of old timed copies, and the grid form's history button. Dialog
 * answers and modal actions are queued before the click that raises them.
 */
#include "history/StoricoForm.h"

#include "grid/GridFormFixture.h"
#include "history/OsservatoreFile.h"
#include "history/SorveglianzaFinestre.h"
#include "history/VistaDifferenze.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiFinestreScriptati.h"
#include "support/TempFolder.h"
#include "ui/Cp1252.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The current machine file that copies are compared with: a comment line, then one PINZE, one
// BANCALE and one TESTA row, all with CRLF line ends.
const std::string attuale = "' pressa\r\nPINZE|9|9 'ora\r\nBANCALE|10|20\r\nTESTA|1|A\r\n";

class StoricoFormTest : public ::testing::Test {
protected:
    TempFolder tmp;
    StatoApplicazione stato;
    DialoghiFinestreScriptati dialoghi;
    // Each path and fingerprint the form reports through its write callback, in call order. The
    // restore tests check that exactly one write was reported and that it matches the file on
    // disk.
    std::vector<std::pair<std::string, files::Fingerprint>> scritti;
    std::unique_ptr<StoricoForm> form;
    // Taken once per test, so every copy's age is measured from the same moment.
    std::time_t adesso = std::time(nullptr);

    // The base folder ends with a separator because the copy folder and the expected write paths
    // are built by plain concatenation onto it.
    void SetUp() override {
        stato.PercorsoBase = tmp.str() + "/";
        stato.CartellaCopie = stato.PercorsoBase + "~ConfigTMP";
        stato.workingCopiesReady = true;
        stato.MacchinaCorrente = "PRESSA";
        stato.NomeTxt = "PUNZ.TXT";
        stato.NomeIni = "PUNZ.INI";
        tmp.write("MAC/PRESSA.MAC", attuale);
        tmp.write("PUNZ.TXT", "CUSTOMPAR|PUNZ.INI\r\n");
    }

    // A copy written `hours` before now.
    void copy(const std::string& name, const std::string& bytes, int hours) {
        tmp.write(name, bytes);
        // For example, hours = 3 sets the modification time to adesso - 10800 seconds. The list
        // orders by this time, not by name.
        const auto when = std::chrono::system_clock::from_time_t(adesso - hours * 3600);
        fs::last_write_time(tmp.path() / name, std::chrono::file_clock::from_sys(when));
    }
    // preferito, when given, names the kind of file whose copy is chosen first. Without it, the
    // newest copy is chosen.
    void open(std::optional<FileParametri> preferito = {}) {
        form = std::make_unique<StoricoForm>(
            stato, dialoghi, "PRESSA", preferito,
            [this](const std::string& path, const files::Fingerprint& f) {
                scritti.emplace_back(path, f);
            });
    }
    // These helpers dereference the child lookup, so a renamed widget makes the test crash instead
    // of fail.
    QTreeWidget& copie() { return *child<QTreeWidget>(*form, "Copie"); }
    VistaDifferenze& vista() { return *child<VistaDifferenze>(*form, "Differenze"); }
    QPushButton& button(const char* name) { return *child<QPushButton>(*form, name); }
    // Each listed copy as "file | kind | differing parameters".
    Texts listed() {
        Texts rows;
        for (int i = 0; i < copie().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = copie().topLevelItem(i);
            // Columns 1 to 3 hold the file, the kind of copy and the count; column 0 is not used
            // here.
            rows.push_back(toCp1252(item->text(1) + " | " + item->text(2) + " | " + item->text(3)));
        }
        return rows;
    }
    // Each top-level row of the difference view as "name difference". Child rows, such as the
    // single lines of a TESTA group, are not included.
    Texts shownParameters() {
        Texts names;
        for (int i = 0; i < vista().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = vista().topLevelItem(i);
            names.push_back(toCp1252(item->text(VistaDifferenze::Parametro) + " " +
                                     item->text(VistaDifferenze::Differenza)));
        }
        return names;
    }
    // Changing the current item is enough to refresh the difference view; the tests read it right
    // after this call.
    void choose(int row) { copie().setCurrentItem(copie().topLevelItem(row)); }
    void tick(const std::string& nome) {
        QTreeWidgetItem* item = vista().voce(nome);
        // An ASSERT inside a void helper only returns from the helper, so the calling test carries
        // on after a missing row.
        ASSERT_NE(item, nullptr) << nome;
        item->setCheckState(VistaDifferenze::Parametro, Qt::Checked);
    }
};

// Ages of 5, 3, 1 and 2 hours give the order 1 h, 2 h, 3 h, 5 h. The 1-hour timed copy matches the
// current file, so its count is 0.
TEST_F(StoricoFormTest, EveryCopyNewestFirstWithTheCountOfDifferingParameters) {
    copy("~ConfigTMP/PRESSA.MAC", "PINZE|1|1\r\nBANCALE|10|20\r\nTESTA|1|A\r\nTESTA|2|B\r\n", 5);
    copy("MAC/PRESSA.MACOLD", "PINZE|1|1 'prima\r\nBANCALE|10|20\r\nTESTA|1|A\r\n", 3);
    copy("MAC/PRESSA.MAC.OLD10_00_00", attuale, 1);
    // This copy differs in the CUSTOMPAR value and has a NUOVO line the current file lacks, which
    // gives the count of 2.
    copy("PUNZ.TXT.OLD09_00_00", "CUSTOMPAR|ALTRO.INI\r\nNUOVO|1\r\n", 2);
    open();
    EXPECT_EQ(form->windowTitle(), "Storico - PRESSA");
    // The OLD copy differs only in PINZE (count 1). The working copy differs in PINZE and has an
    // extra TESTA row (count 2).
    EXPECT_EQ(listed(), (Texts{"MAC/PRESSA.MAC | copia con l'ora (editor guidato) | 0",
                               "PUNZ.TXT | copia con l'ora (editor guidato) | 2",
                               "MAC/PRESSA.MAC | copia OLD (griglia) | 1",
                               "MAC/PRESSA.MAC | copia di lavoro (avvio) | 2"}));
    EXPECT_EQ(copie().currentItem(), copie().topLevelItem(0)) << "the newest is chosen";
    // The chosen newest copy equals the current file, so the view is empty.
    EXPECT_TRUE(shownParameters().empty());

    // Row 3 is the 5-hour working copy.
    choose(3);
    EXPECT_EQ(shownParameters(), (Texts{"PINZE cambiato", "TESTA cambiato"}));
    // TESTA|1|A is the same on both sides, so only the row the copy alone holds is left under
    // TESTA.
    EXPECT_EQ(vista().voce("TESTA")->childCount(), 1) << "the unchanged row is hidden";
    EXPECT_EQ(toCp1252(vista().voce("PINZE")->text(VistaDifferenze::Vecchio)), "PINZE|1|1");
    EXPECT_EQ(toCp1252(vista().voce("PINZE")->text(VistaDifferenze::Nuovo)), "PINZE|9|9 'ora");
    // MostraUguali also shows the unchanged BANCALE parameter and the equal TESTA row.
    child<QCheckBox>(*form, "MostraUguali")->click();
    EXPECT_EQ(shownParameters(), (Texts{"BANCALE uguale", "PINZE cambiato", "TESTA cambiato"}));
    EXPECT_EQ(vista().voce("TESTA")->childCount(), 2);

    choose(1);
    // A line found only in the copy is reported as removed from the current file.
    EXPECT_EQ(shownParameters(), (Texts{"CUSTOMPAR cambiato", "NUOVO (riga sconosciuta) rimosso"}));
    EXPECT_TRUE(dialoghi.messages.empty());
}

// The OLD machine copy (3 h) is older than the PUNZ.TXT copy (2 h). It is still chosen because the
// form was opened for the Macchina file.
TEST_F(StoricoFormTest, TheGridsFileIsChosenFirstWhenOpenedFromTheGrid) {
    copy("MAC/PRESSA.MACOLD", "PINZE|1|1\r\n", 3);
    copy("PUNZ.TXT.OLD09_00_00", "CUSTOMPAR|ALTRO.INI\r\n", 2);
    open(FileParametri::Macchina);
    EXPECT_EQ(copie().currentItem(), copie().topLevelItem(1));
}

// The copy has no BANCALE line, a different PINZE line and an extra TESTA row. So BANCALE reads as
// added in the current file.
TEST_F(StoricoFormTest, RestoringTheTickedParametersWritesOnlyThemAfterATimedCopy) {
    copy("MAC/PRESSA.MACOLD", "' vecchia\r\nPINZE|1|1 'prima\r\nTESTA|1|A\r\nTESTA|2|B\r\n", 3);
    open();
    EXPECT_EQ(shownParameters(), (Texts{"BANCALE aggiunto", "PINZE cambiato", "TESTA cambiato"}));
    // With nothing ticked, the click only shows a hint and the file stays as it was.
    QTest::mouseClick(&button("RipristinaSelezionati"), Qt::LeftButton);
    EXPECT_EQ(dialoghi.texts(), (Texts{"Spunta i parametri o le righe da ripristinare."}));
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), attuale);

    tick("PINZE");
    QTreeWidgetItem* testa = vista().voce("TESTA");
    // With the equal TESTA|1|A row hidden, child 0 is TESTA|2|B. Ticking it adds that row, while
    // BANCALE stays because it is not ticked. The file's first comment line is kept too.
    testa->child(0)->setCheckState(VistaDifferenze::Parametro, Qt::Checked);
    QTest::mouseClick(&button("RipristinaSelezionati"), Qt::LeftButton);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"),
              "' pressa\r\nPINZE|1|1 'prima\r\nBANCALE|10|20\r\nTESTA|1|A\r\nTESTA|2|B\r\n");
    ASSERT_EQ(scritti.size(), 1u);
    // The reported path joins the base folder and a backslash-separated relative name.
    EXPECT_EQ(scritti[0].first, stato.PercorsoBase + "MAC\\PRESSA.MAC");
    EXPECT_EQ(scritti[0].second, *files::fingerprint(tmp / "MAC/PRESSA.MAC"));
    // The file before the restore is the newest copy now; the OLD copy stays chosen.
    ASSERT_EQ(listed().size(), 2u);
    // The file as it was before the restore now appears as a new timed copy. It differs from the
    // restored file in PINZE and TESTA.
    EXPECT_EQ(listed()[0], "MAC/PRESSA.MAC | copia con l'ora (editor guidato) | 2");
    EXPECT_EQ(copie().currentItem(), copie().topLevelItem(1));
    // After the restore, only BANCALE still differs between the OLD copy and the file.
    EXPECT_EQ(shownParameters(), (Texts{"BANCALE aggiunto"}));
    // The one message is the hint from the first click; the restore itself adds none.
    EXPECT_EQ(dialoghi.messages.size(), 1u);
}

TEST_F(StoricoFormTest, RestoringTheWholeCopyAsksFirst) {
    // LF line ends, so the test can show that a whole restore writes the copy's bytes unchanged.
    const std::string old = "PINZE|1|1\nTESTA|3|C\n";
    copy("MAC/PRESSA.MACOLD", old, 3);
    open();
    // The answers are used in order: No for the first click, which leaves the file alone, and Yes
    // for the second.
    dialoghi.answers = {Answer::No, Answer::Yes};
    QTest::mouseClick(&button("RipristinaTutto"), Qt::LeftButton);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), attuale);
    QTest::mouseClick(&button("RipristinaTutto"), Qt::LeftButton);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), old);
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    EXPECT_NE(dialoghi.messages[0].text.find("MAC/PRESSA.MAC"), std::string::npos);
    EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::YesNo);
    // Only the confirmed restore adds a timed copy, so the list grows from one to two.
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(StoricoFormTest, AFileChangedSinceTheCopyWasChosenIsNotRestored) {
    copy("MAC/PRESSA.MACOLD", "PINZE|1|1\r\n", 3);
    open();
    // The file changes on disk after the form has read it. The restore must then refuse, write
    // nothing and report nothing through the callback.
    tmp.write("MAC/PRESSA.MAC", "PINZE|5|5\r\n");
    tick("PINZE");
    QTest::mouseClick(&button("RipristinaSelezionati"), Qt::LeftButton);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), "PINZE|5|5\r\n");
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].title, "File Error");
    EXPECT_NE(dialoghi.messages[0].text.find("non \xe8 stato ripristinato"), std::string::npos);
    EXPECT_TRUE(scritti.empty());
}

// Five copies: timed ones 9 days, 5 days and 3 days old (the last one of PUNZ.TXT), a timed one 1
// hour old, and an OLD copy 30 days old.
class TidyUp : public StoricoFormTest {
protected:
    void SetUp() override {
        StoricoFormTest::SetUp();
        copy("MAC/PRESSA.MAC.OLD08_00_00", attuale, 24 * 9);
        copy("MAC/PRESSA.MAC.OLD09_00_00", attuale, 24 * 5);
        copy("PUNZ.TXT.OLD09_00_00", "CUSTOMPAR|PUNZ.INI\r\n", 24 * 3);
        copy("MAC/PRESSA.MAC.OLD10_00_00", attuale, 1);
        copy("MAC/PRESSA.MACOLD", attuale, 24 * 30);
        open();
    }
    // Answers the age dialog with this many days (or cancels it).
    void age(std::optional<int> days) {
        dialoghi.modalActions.push_back([days](QDialog& d) {
            auto& input = dynamic_cast<QInputDialog&>(d);
            // The age dialog offers 7 days every time it opens.
            EXPECT_EQ(input.intValue(), 7);
            // reject() stands for the user cancelling the age dialog.
            if (!days) return d.reject();
            input.setIntValue(*days);
            input.accept();
        });
        QTest::mouseClick(&button("EliminaVecchie"), Qt::LeftButton);
    }
};

// With 2 days, the 9-, 5- and 3-day timed copies are counted. The 30-day OLD copy is not, because
// only timed copies are candidates.
TEST_F(TidyUp, TheQuestionNamesHowManyCopiesGoAndNothingGoesWithoutYes) {
    dialoghi.answers = {Answer::No};
    age(2);
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    const std::string& domanda = dialoghi.messages[0].text;
    // Only the first line of the question is compared; the lines after it list the copies by name.
    EXPECT_EQ(domanda.substr(0, domanda.find('\r')),
              "Eliminare 3 copie pi\xf9 vecchie di 2 giorni?");
    EXPECT_NE(domanda.find("MAC/PRESSA.MAC.OLD08_00_00"), std::string::npos);
    // After No, all five copies are still listed.
    EXPECT_EQ(listed().size(), 5u);

    dialoghi.answers = {Answer::Yes};
    age(2);
    EXPECT_EQ(listed(), (Texts{"MAC/PRESSA.MAC | copia con l'ora (editor guidato) | 0",
                               "MAC/PRESSA.MAC | copia OLD (griglia) | 0"}));
    // The deleted copy reads back as empty through the helper.
    EXPECT_TRUE(tmp.read("PUNZ.TXT.OLD09_00_00").empty());
    // The deletion adds no message after the confirmed question.
    EXPECT_EQ(dialoghi.messages.size(), 2u);
}

TEST_F(TidyUp, OneCopyOrNoneIsSaidSoAndACancelledAgeDoesNothing) {
    // A cancelled age dialog asks nothing.
    age(std::nullopt);
    EXPECT_TRUE(dialoghi.messages.empty());
    // With 10 days, no timed copy is old enough; the oldest is 9 days. The message says so and no
    // Yes/No question follows.
    age(10);
    EXPECT_EQ(dialoghi.texts(),
              (Texts{"Nessuna copia con l'ora \xe8 pi\xf9 vecchia di 10 giorni."}));
    dialoghi.answers = {Answer::Yes};
    // With 7 days, only the 9-day copy qualifies, so the question uses the singular wording.
    age(7);
    EXPECT_EQ(dialoghi.messages[1].text.substr(0, dialoghi.messages[1].text.find('\r')),
              "Eliminare 1 copia pi\xf9 vecchia di 7 giorni?");
    // One of the five copies is gone.
    EXPECT_EQ(listed().size(), 4u);
}

// The history button of the grid form: a restore of the file the grid shows loads it again,
// and the form's watch does not take the restore for someone else's change.
class GridHistory : public GridFormTest {};

TEST_F(GridHistory, ARestoreFromTheGridLoadsTheGridAgain) {
    OsservatoreFile* osservatore = osservaGriglie(*form, stato, dialoghi);
    std::string old = tmp.read("MAC/PRESSA.MAC");
    // 11 is the length of "PINZEUP|9|9", so only its two values change in the OLD copy.
    old.replace(old.find("PINZEUP|9|9"), 11, "PINZEUP|3|3");
    tmp.write("MAC/PRESSA.MACOLD", old);
    run(FileParametri::Macchina, [&] {
        dialoghi.modalActions.push_back([&](QDialog& storico) {
            EXPECT_EQ(storico.windowTitle(), "Storico - PRESSA");
            auto* vista = child<VistaDifferenze>(storico, "Differenze");
            vista->voce("PINZEUP")->setCheckState(VistaDifferenze::Parametro, Qt::Checked);
            QTest::mouseClick(child<QPushButton>(storico, "RipristinaSelezionati"), Qt::LeftButton);
            // qWait runs pending events before the history window is closed.
            QTest::qWait(300);
            QTest::mouseClick(child<QPushButton>(storico, "Chiudi"), Qt::LeftButton);
        });
        QTest::mouseClick(&button("Storico"), Qt::LeftButton);
        // After the history window closes, the grid shows the restored value.
        EXPECT_EQ(grid().text(rowOf("PINZEUP"), 1), "3");
        // The watch is checked right away. No message is expected, so it must not report the
        // restore as an outside change.
        osservatore->controlla();
    });
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.texts()[0];
    EXPECT_NE(tmp.read("MAC/PRESSA.MAC").find("PINZEUP|3|3"), std::string::npos);
}

TEST_F(GridHistory, GridEditsAreKeptUnlessTheUserAgreesToReload) {
    tmp.write("MAC/PRESSA.MACOLD", "PINZEUP|3|3\r\n");
    run(FileParametri::Macchina, [&] {
        // This first modal action answers the cell editor opened by the double click, leaving an
        // unsaved grid edit of BANCALE.
        dialoghi.modalActions.push_back([](QDialog& editor) {
            auto* box = child<QLineEdit>(editor, "Text_Set1");
            box->selectAll();
            QTest::keyClicks(box, "11");
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
        dialoghi.modalActions.push_back([&](QDialog& storico) {
            auto* vista = child<VistaDifferenze>(storico, "Differenze");
            vista->voce("PINZEUP")->setCheckState(VistaDifferenze::Parametro, Qt::Checked);
            QTest::mouseClick(child<QPushButton>(storico, "RipristinaSelezionati"), Qt::LeftButton);
        });
        // The reload question names the unsaved BANCALE edit. Answering No keeps the grid as it
        // was.
        dialoghi.answers = {Answer::No};
        QTest::mouseClick(&button("Storico"), Qt::LeftButton);
        ASSERT_EQ(dialoghi.messages.size(), 1u);
        EXPECT_NE(dialoghi.messages[0].text.find("BANCALE"), std::string::npos);
        EXPECT_EQ(grid().text(rowOf("PINZEUP"), 1), "9") << "not reloaded";
        // Its save writes the edited row over the restored file.
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
    });
    const std::string now = tmp.read("MAC/PRESSA.MAC");
    // The save rewrote only the edited row, so the restored PINZEUP line survives next to the new
    // BANCALE values.
    EXPECT_NE(now.find("PINZEUP|3|3"), std::string::npos);
    EXPECT_NE(now.find("BANCALE|11|20|30|40'"), std::string::npos);
    EXPECT_EQ(dialoghi.messages.size(), 1u);
}

} // namespace
