/*
 * Exercises the watcher that osservaGriglie attaches to the parameter grid form, and the guided
 * editor's reload. The watcher follows the shown file only while the form is visible. When another
 * program changes the file, the user is asked whether to reload, and asked again when unsaved
 * edits would be lost. A declined change makes the next save be refused, while the program's own
 * saves go unreported. Scripted dialogs answer each question from dialoghi.answers and record it
 * in dialoghi.messages, which the tests wait on.
 */
#include "history/OsservatoreFile.h"
#include "grid/GridFormFixture.h"
#include "grid/ParamMultiForm.h"
#include "history/SorveglianzaFinestre.h"
#include "machine/EditoriGuidati.h"
#include "machine/FormArrayDiString.h"
#include "machine/Installazione.h"

#include <QSignalSpy>

namespace {

// A fragment that every outside-change notice contains.
const std::string cambiato = "modificato da un altro programma";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Someone else saves the file the way editors do: a new file renamed over the old one.
void replaceFromOutside(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".altro";
    std::ofstream(temporary, std::ios::binary) << bytes;
    std::filesystem::rename(temporary, path);
}

class WatchedGrid : public GridFormTest {
protected:
    OsservatoreFile* osservatore = nullptr;
    std::string file;
    std::string original;

    void SetUp() override {
        GridFormTest::SetUp();
        // The watcher is attached before any test shows the form, so run() is what makes it start
        // and stop watching.
        osservatore = osservaGriglie(*form, stato, dialoghi);
        file = tmp / "MAC/PRESSA.MAC";
        original = tmp.read("MAC/PRESSA.MAC");
    }

    // Waits until the user has been asked `count` questions or told `count` things.
    bool waitForMessages(size_t count) {
        // qWaitFor keeps the event loop running so the watcher's notices are delivered. It gives
        // up after 10 seconds and returns false, which the callers' ASSERT turns into a failure.
        return QTest::qWaitFor([&] { return dialoghi.messages.size() >= count; }, 10000);
    }
    // The file as the fixture has it, with other values for PINZEUP.
    std::string withPinzeup(const std::string& values) const {
        std::string bytes = original;
        // 11 is the length of "PINZEUP|9|9". The fixture file must contain it, since find would
        // give npos and replace would then throw.
        const auto at = bytes.find("PINZEUP|9|9");
        return bytes.replace(at, 11, "PINZEUP|" + values);
    }
    // Edits BANCALE's first value in the value editor, so that the grid holds an edit.
    void editBancale(const char* value) {
        // The action is queued first, so the scripted dialogs run it when the editor opens modally
        // on the double-click.
        dialoghi.modalActions.push_back([value](QDialog& editor) {
            auto* box = child<QLineEdit>(editor, "Text_Set1");
            box->selectAll();
            QTest::keyClicks(box, value);
            QTest::mouseClick(child<QPushButton>(editor, "OK"), Qt::LeftButton);
        });
        // Grid rows count a header row that view rows lack, hence the minus one. The table grid
        // below likewise has 3 rows for a header and two TESTA lines.
        doubleClickCell(view(), rowOf("BANCALE") - 1, 0);
    }
};

TEST_F(WatchedGrid, WatchesTheFileShownOnlyWhileTheFormIsShown) {
    // The set is empty before run shows the form and after it hides it. While the form is shown,
    // the set holds the shown file's path.
    EXPECT_TRUE(osservatore->osservati().isEmpty());
    run(FileParametri::Macchina,
        [&] { EXPECT_TRUE(osservatore->osservati().contains(QString::fromStdString(file))); });
    EXPECT_TRUE(osservatore->osservati().isEmpty());
}

TEST_F(WatchedGrid, SomeoneElsesChangeIsShownAtOnceAndReloadingShowsIt) {
    run(FileParametri::Macchina, [&] {
        EXPECT_EQ(grid().text(rowOf("PINZEUP"), 1), "9");
        // Only one question is expected: no edits are pending, so Yes reloads without a second
        // one.
        dialoghi.answers = {Answer::Yes};
        const std::string changed = withPinzeup("7|7");
        // A truncating write changes the file in place instead of replacing it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_TRUE(contains(dialoghi.messages[0].text, cambiato));
        EXPECT_TRUE(contains(dialoghi.messages[0].text, "PRESSA.MAC"));
        EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(grid().text(rowOf("PINZEUP"), 1), "7");
        // After the reload the grid holds no edits, so the save button stays off until editBancale
        // below.
        EXPECT_FALSE(button("Command3").isEnabled());
        // The grid now holds the file as it is: an edit saves over it.
        editBancale("11");
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
    });
    // Still one message, so the save after a reload is not refused. The file keeps both the
    // outside PINZEUP and the new BANCALE value with its other fields.
    EXPECT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_TRUE(contains(tmp.read("MAC/PRESSA.MAC"), "\nBANCALE|11|20|30|40'"));
    EXPECT_TRUE(contains(tmp.read("MAC/PRESSA.MAC"), "\nPINZEUP|7|7"));
}

TEST_F(WatchedGrid, EditsAreListedAndKeptUnlessTheUserAgreesToLoseThem) {
    run(FileParametri::Macchina, [&] {
        editBancale("11");
        // The first answer accepts the reload and the second refuses to lose the listed BANCALE
        // edit, so nothing is reloaded.
        dialoghi.answers = {Answer::Yes, Answer::No};
        replaceFromOutside(file, withPinzeup("7|7"));
        ASSERT_TRUE(waitForMessages(2));
        EXPECT_TRUE(contains(dialoghi.messages[1].text, "BANCALE"));
        EXPECT_EQ(grid().text(rowOf("BANCALE"), 1), "11") << "the edit stays";
        EXPECT_EQ(grid().text(rowOf("PINZEUP"), 1), "9");

        // A second change by someone else is a new change, and asked about again.
        dialoghi.answers = {Answer::Yes, Answer::Yes};
        // Two Yes answers this time: one to reload and one to drop the edit. BANCALE is back to 10
        // and no longer bold.
        replaceFromOutside(file, withPinzeup("5|5"));
        ASSERT_TRUE(waitForMessages(4));
        EXPECT_EQ(grid().text(rowOf("PINZEUP"), 1), "5");
        EXPECT_EQ(grid().text(rowOf("BANCALE"), 1), "10");
        EXPECT_FALSE(grid().isBold(rowOf("BANCALE"), 0));
    });
}

TEST_F(WatchedGrid, KeepingOnEditingAsksNoMoreAndTheSaveIsRefused) {
    run(FileParametri::Macchina, [&] {
        // No keeps the grid as it is, and the watcher remembers this change as already asked
        // about.
        dialoghi.answers = {Answer::No};
        replaceFromOutside(file, withPinzeup("7|7"));
        ASSERT_TRUE(waitForMessages(1));
        // The same change is not asked about twice, whatever else happens in the folder.
        tmp.write("MAC/ALTRO.TXT", "x");
        QTest::qWait(300);
        osservatore->controlla();
        EXPECT_EQ(dialoghi.messages.size(), 1u);
        editBancale("11");
        // Saving over a file changed after opening is refused with a second message, and the form
        // stays open with its edits.
        QTest::mouseClick(&button("Command3"), Qt::LeftButton);
        ASSERT_EQ(dialoghi.messages.size(), 2u);
        EXPECT_TRUE(contains(dialoghi.messages[1].text, "dopo l'apertura"));
        EXPECT_TRUE(form->isVisible()) << "the edits stay to be saved later";
        // Closing still asks about them; No drops them.
        dialoghi.answers = {Answer::No};
    });
    // The third message is the close-time question about unsaved edits. Answering No leaves the
    // outside version on disk.
    ASSERT_EQ(dialoghi.messages.size(), 3u);
    EXPECT_EQ(dialoghi.messages[2].text,
              "Ci sono modifiche non salvate in MAC/PRESSA.MAC. Salvarle?");
    EXPECT_TRUE(contains(tmp.read("MAC/PRESSA.MAC"), "\nPINZEUP|7|7"));
}

TEST_F(WatchedGrid, TheProgramsOwnSaveIsNeverReported) {
    run(FileParametri::Macchina, [&] {
        // A save from the table grid leaves the parameter grid open on the file.
        dialoghi.modalActions.push_back([&](QDialog& tabella) {
            QTest::mouseClick(child<QPushButton>(tabella, "Ins_riga"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(tabella, "Command3"), Qt::LeftButton);
        });
        const std::string before = tmp.read("MAC/PRESSA.MAC");
        doubleClickCell(view(), rowOf("TESTA") - 1, 0);
        ASSERT_NE(tmp.read("MAC/PRESSA.MAC"), before);
        QTest::qWait(300);
        osservatore->controlla();
        // The streamed texts()[0] is evaluated only when the expectation fails, that is, only when
        // a message exists.
        EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.texts()[0];
    });
}

TEST_F(WatchedGrid, AnOpenTableGridIsLoadedAgainWithTheParameterGrid) {
    run(FileParametri::Macchina, [&] {
        dialoghi.modalActions.push_back([&](QDialog& tabella) {
            auto& multi = dynamic_cast<ParamMultiForm&>(tabella);
            QTest::mouseClick(child<QPushButton>(tabella, "Ins_riga"), Qt::LeftButton);
            // The inserted row is not saved, so the file read below still holds the original
            // TESTA|8 line.
            EXPECT_TRUE(multi.modificata());
            dialoghi.answers = {Answer::Yes, Answer::Yes};
            std::string bytes = tmp.read("MAC/PRESSA.MAC");
            bytes.replace(bytes.find("TESTA|8"), 7, "TESTA|9");
            replaceFromOutside(file, bytes);
            ASSERT_TRUE(waitForMessages(2));
            // The second message lists the table's unsaved rows as the edit that reloading would
            // lose.
            EXPECT_TRUE(contains(dialoghi.messages[1].text, "TESTA (righe della tabella)"));
            const Griglia& righe = form->griglie().GrigliaTabella;
            // Reloaded from disk: the header plus two TESTA rows, the second now 9, with the
            // insertion gone.
            EXPECT_EQ(righe.rowCount(), 3) << "the header and the file's two TESTA lines";
            EXPECT_EQ(righe.text(2, 1), "9");
            EXPECT_FALSE(multi.modificata());
            QTest::mouseClick(child<QPushButton>(tabella, "ESC"), Qt::LeftButton);
        });
        doubleClickCell(view(), rowOf("TESTA") - 1, 0);
        EXPECT_EQ(grid().text(rowOf("TESTA"), 1), "1");
    });
}

TEST(WatchedEditor, ReloadingClosesTheEditorUnsavedAndOpensItOnTheNewValues) {
    Installazione inst;
    // The current parameter is set up by hand as POSZERO with two fields, for the guided editor to
    // open on.
    auto& p = inst.stato.ParametroCorrente;
    p.Nome = "POSZERO";
    p.NumCampi = 2;
    p.TipoEditor = 1;
    p.ChiaveNascosta = true;
    const std::string file = inst.path("MAC/PRESSA.MAC");
    const auto boxes = [](QDialog& d) {
        return dynamic_cast<FormArrayDiString&>(d).Param[0]->text().toStdString();
    };
    // First opening: POSZERO is changed outside and both questions are answered Yes, which closes
    // the editor without saving.
    inst.finestre.modalActions.push_back([&](QDialog& editor) {
        EXPECT_EQ(boxes(editor), "1");
        inst.finestre.answers = {Answer::Yes, Answer::Yes};
        std::string bytes = inst.dir.read("MAC/PRESSA.MAC");
        bytes.replace(bytes.find("POSZERO|1"), 9, "POSZERO|4");
        replaceFromOutside(file, bytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return inst.finestre.messages.size() >= 2; }, 10000));
        EXPECT_TRUE(contains(inst.finestre.messages[1].text, "POSZERO"));
        EXPECT_FALSE(editor.isVisible());
    });
    // The editor is opened again on the reloaded value and left with ESC_B.
    inst.finestre.modalActions.push_back([&](QDialog& editor) {
        EXPECT_EQ(boxes(editor), "4");
        QTest::mouseClick(child<QPushButton>(editor, "ESC_B"), Qt::LeftButton);
    });
    ApriEditorGuidato(file, inst.stato, inst.finestre, nullptr);
    // Both queued actions ran, so the editor opened twice. No copy of the file exists, so it was
    // never saved.
    EXPECT_TRUE(inst.finestre.modalActions.empty());
    EXPECT_EQ(inst.copiesOf("MAC/PRESSA.MAC"), 0u) << "nothing was saved";
    EXPECT_TRUE(contains(inst.dir.read("MAC/PRESSA.MAC"), "POSZERO|4"));
}

} // namespace
