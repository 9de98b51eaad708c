/*
 * Tests how edited grids are written back to installation files: line insertion with
 * InserisciRiga, SalvaFile on a machine file opened with ApriMacchina, and applicaGriglie on table
 * grids. A save keeps the file's previous bytes in a copy named with OLD appended, then rewrites
 * only the rows marked bold as edited. The tests inject failures through files::testing, and also
 * use read-only files, missing files and files changed on disk after opening. Each Saving test
 * starts from the same three-line file in a fresh TempFolder. TearDown resets the injected
 * failures so they cannot reach the next test.
 */
#include "grid/Salvataggio.h"

#include "catalog/ListeParametri.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiScriptati.h"
#include "support/InjectedFailures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(InserisciRiga, PutsTheTextAtThePositionAndMovesTheRestDown) {
    Lines righe = {"a", "b", "c"};
    // Positions count from 1. Position 2 puts x before b, position 1 goes in front, and position
    // 6, one past the five lines, appends.
    InserisciRiga(righe, "x", 2);
    EXPECT_EQ(righe, (Lines{"a", "x", "b", "c"}));
    InserisciRiga(righe, "first", 1);
    InserisciRiga(righe, "last", 6);
    EXPECT_EQ(righe, (Lines{"first", "a", "x", "b", "c", "last"}));
}

// A machine installation opened in the parameter grid, ready to be edited and saved.
struct Saving : ::testing::Test {
    TempFolder tmp;
    StatoApplicazione stato;
    Griglie griglie{stato};
    DialoghiScriptati dialoghi;
    // CR LF lines, one of them with a comment. Tests compare whole files with this string byte for
    // byte.
    const std::string original = "'head\r\nPINZE|1|2|3|4|5|6 'clamps\r\nBANCALE|1|2|3|4\r\n";

    void SetUp() override {
        stato.PercorsoBase = tmp.str() + "/";
        tmp.write("MAC/PRESSA.MAC", original);
        ASSERT_TRUE(ApriMacchina(stato, griglie, "PRESSA", dialoghi).caricato);
    }
    void TearDown() override { files::testing::reset(); }
    // Catalog index of a parameter, counting from 1, or 0 when the name is absent.
    int rowOf(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        return 0;
    }
    // What the value editor does on "OK".
    void edit(const std::string& nome, int column, const std::string& value) {
        const int r = rowOf(nome);
        // Bolding the name and all NumValori values marks the row as edited for the save.
        griglie.ScriviCella(r, column, value, false);
        for (int c = 0; c <= stato.Catalogo[static_cast<size_t>(r)].NumValori; ++c)
            griglie.GrigliaParametri.setBold(r, c, true);
    }
    // Machine files are named with a backslash and use | as separator. The table grid's save in
    // OwnSavesAreNotTakenForSomeoneElses passes true where this one passes false.
    bool save() { return SalvaFile(stato, griglie, "MAC\\PRESSA.MAC", "|", false, dialoghi); }
    std::string file() const { return tmp.read("MAC/PRESSA.MAC"); }
};

TEST_F(Saving, RewritesOnlyTheEditedLineAfterKeepingACopy) {
    edit("PINZE", 1, "9");
    ASSERT_TRUE(save());
    // Only the PINZE line is rewritten: the space before its comment goes and the apostrophe
    // stays. The other lines keep their bytes.
    EXPECT_EQ(file(), "'head\r\nPINZE|9|2|3|4|5|6'clamps\r\nBANCALE|1|2|3|4\r\n");
    EXPECT_EQ(tmp.read("MAC/PRESSA.MACOLD"), original);
    EXPECT_TRUE(dialoghi.messages.empty());
}

// The OLD copy holds the file as it was before the last save: a second save in the same session
// replaces the copy of the first.
TEST_F(Saving, ASecondSaveReplacesTheOldCopy) {
    edit("PINZE", 1, "9");
    ASSERT_TRUE(save());
    const std::string afterFirst = file();
    // The grid is reloaded, so the second edit starts from the file as the first save left it.
    ASSERT_TRUE(ApriMacchina(stato, griglie, "PRESSA", dialoghi).caricato);
    edit("BANCALE", 2, "7");
    ASSERT_TRUE(save());
    EXPECT_EQ(tmp.read("MAC/PRESSA.MACOLD"), afterFirst);
    EXPECT_EQ(file(), "'head\r\nPINZE|9|2|3|4|5|6'clamps\r\nBANCALE|1|7|3|4'\r\n");
    // Only the file and its single copy remain, so no temporary is left behind.
    EXPECT_EQ(allEntries(tmp.path() / "MAC"), (Lines{"PRESSA.MAC", "PRESSA.MACOLD"}));
}

// A failure at any step of the OLD copy or of the file's own replace: the file is as it was,
// byte for byte, no temporary is left, and one message names the file that could not be written
// and the file left unchanged.
TEST_F(Saving, AFailureAtAnyStepLeavesTheFileNoTemporaryAndOneMessage) {
    const std::string copy = stato.PercorsoBase + "MAC\\PRESSA.MACOLD";
    // Case 1 fails the OLD copy's write and case 2 the file's own replace. Every injected step of
    // either one must fail the save.
    for (const int replace : {1, 2}) {
        for (const InjectedFailure& failure : replace == 1 ? backupSteps() : replaceSteps()) {
            SCOPED_TRACE(std::string(replace == 1 ? "OLD copy / " : "file / ") + failure.step);
            // The copy is removed before each step, so a failed copy is expected to leave
            // PRESSA.MAC alone.
            std::filesystem::remove(tmp.path() / "MAC" / "PRESSA.MACOLD");
            dialoghi.messages.clear();
            edit("PINZE", 1, "9");
            files::testing::failOnlyReplace(replace);
            failure.inject();
            EXPECT_FALSE(save());
            files::testing::reset();
            EXPECT_EQ(file(), original);
            EXPECT_EQ(allEntries(tmp.path() / "MAC"),
                      replace == 1 ? Lines{"PRESSA.MAC"} : (Lines{"PRESSA.MAC", "PRESSA.MACOLD"}));
            ASSERT_EQ(dialoghi.messages.size(), 1u);
            const RecordedMessage& shown = dialoghi.messages[0];
            EXPECT_EQ(shown.title, "File Error");
            const std::string failed =
                "Impossibile scrivere il file " +
                displayPath(replace == 1 ? copy : stato.PercorsoBase + "MAC\\PRESSA.MAC") + ": ";
            // rfind from position 0 matches only at the start, so the message must begin with the
            // file that could not be written.
            EXPECT_EQ(shown.text.rfind(failed, 0), 0u) << shown.text;
            EXPECT_NE(shown.text.find("\nIl file MAC\\PRESSA.MAC non \xe8 stato modificato."),
                      std::string::npos)
                << shown.text;
        }
    }
}

TEST_F(Saving, NothingEditedLeavesTheFileAsItWas) {
    // With no bold row, the save succeeds and the file is left unchanged.
    ASSERT_TRUE(save());
    EXPECT_EQ(file(), original);
}

TEST_F(Saving, ReadOnlyFileIsMadeWritableAfterAMessage) {
    // The read-only mark is cleared after one notice, and the save goes on.
    ASSERT_TRUE(files::setReadOnly(stato.PercorsoBase + "MAC/PRESSA.MAC"));
    edit("BANCALE", 2, "7");
    ASSERT_TRUE(save());
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].text,
              "Il file \xe8 sola lettura, cambio il parametro in normal per modificarlo");
    EXPECT_EQ(dialoghi.messages[0].title, "Attention");
    EXPECT_FALSE(files::isReadOnly(stato.PercorsoBase + "MAC/PRESSA.MAC"));
    EXPECT_NE(file().find("BANCALE|1|7|3|4'"), std::string::npos);
}

TEST_F(Saving, FailedCopyLeavesTheFileAlone) {
    edit("PINZE", 1, "9");
    // A limit of 0 fails the first write, the OLD copy's, so the file is never touched and no copy
    // remains.
    files::testing::failWritesAfter(0);
    EXPECT_FALSE(save());
    EXPECT_EQ(file(), original);
    EXPECT_FALSE(files::exists(stato.PercorsoBase + "MAC/PRESSA.MACOLD"));
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].title, "File Error");
    EXPECT_NE(dialoghi.messages[0].text.find("PRESSA.MACOLD"), std::string::npos);
    EXPECT_NE(dialoghi.messages[0].text.find("Il file MAC\\PRESSA.MAC non \xe8 stato modificato"),
              std::string::npos);
}

TEST_F(Saving, FailedWriteLeavesTheFileAndItsReadOnlyMarkAsTheyWere) {
    ASSERT_TRUE(files::setReadOnly(stato.PercorsoBase + "MAC/PRESSA.MAC"));
    edit("RIFILI", 1, "12345"); // appended: the new file is longer than its copy
    // Writes fail past the original's size, so the copy of the original completes and the longer
    // new file fails part-way.
    files::testing::failWritesAfter(static_cast<long long>(original.size()));
    EXPECT_FALSE(save());
    EXPECT_EQ(file(), original);
    EXPECT_EQ(tmp.read("MAC/PRESSA.MACOLD"), original);
    // The read-only mark that was cleared to allow the write is set again after the failure.
    EXPECT_TRUE(files::isReadOnly(stato.PercorsoBase + "MAC/PRESSA.MAC"));
    // The first message is the read-only notice and the second is the write failure.
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    EXPECT_EQ(dialoghi.messages[1].title, "File Error");
    EXPECT_NE(dialoghi.messages[1].text.find("PRESSA.MAC"), std::string::npos);
}

TEST_F(Saving, FailedRenameLeavesTheFileAlone) {
    edit("PINZE", 1, "9");
    files::testing::failRenames(true);
    EXPECT_FALSE(save());
    EXPECT_EQ(file(), original);
    EXPECT_EQ(dialoghi.messages.size(), 1u);
}

TEST_F(Saving, MissingFileIsReported) {
    edit("PINZE", 1, "9");
    // The file is gone before the save, which must report it and must not create it.
    std::filesystem::remove(tmp.path() / "MAC" / "PRESSA.MAC");
    EXPECT_FALSE(save());
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].title, "File non trovato");
    EXPECT_FALSE(files::exists(stato.PercorsoBase + "MAC/PRESSA.MAC"));
}

TEST_F(Saving, FileChangedByOthersSinceTheGridOpenedIsNotOverwritten) {
    edit("PINZE", 1, "9");
    const std::string theirs = "PINZE|7|7|7|7|7|7\r\nNEW|1\r\n";
    // The file is rewritten on disk after the grid was loaded. The save must leave it as it is,
    // make no copy, and show one message.
    tmp.write("MAC/PRESSA.MAC", theirs);
    EXPECT_FALSE(save());
    EXPECT_EQ(file(), theirs);
    EXPECT_FALSE(files::exists(stato.PercorsoBase + "MAC/PRESSA.MACOLD"));
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_NE(dialoghi.messages[0].text.find("MAC\\PRESSA.MAC \xe8 stato modificato da un altro"),
              std::string::npos)
        << dialoghi.messages[0].text;
}

TEST_F(Saving, OwnSavesAreNotTakenForSomeoneElses) {
    // The table grid saves the file the parameter grid shows; then the parameter grid saves.
    ASSERT_TRUE(ApriTabella(stato, griglie, "MAC\\PRESSA.MAC", static_cast<int16_t>(rowOf("TESTA")),
                            dialoghi));
    // The last argument true writes into the table grid, as the table save expects.
    griglie.ScriviCella(1, 1, "5", true);
    griglie.GrigliaTabella.setBold(1, 0, true);
    ASSERT_TRUE(SalvaFile(stato, griglie, "MAC\\PRESSA.MAC", "|", true, dialoghi));
    edit("PINZE", 1, "9");
    // Prints the first message when the save fails, to show why.
    ASSERT_TRUE(save()) << (dialoghi.messages.empty() ? "" : dialoghi.messages[0].text);
    EXPECT_NE(file().find("TESTA|5"), std::string::npos);
    EXPECT_NE(file().find("PINZE|9"), std::string::npos);
}

TEST_F(Saving, FileOfLfLinesKeepsItsLinesAndEndings) {
    // LF lines are read as well as CR LF lines, and are written back with LF.
    tmp.write("MAC/PRESSA.MAC", "'head\nPINZE|1|2|3|4|5|6\nBANCALE|1|2|3|4\n");
    ASSERT_TRUE(ApriMacchina(stato, griglie, "PRESSA", dialoghi).caricato);
    EXPECT_EQ(griglie.GrigliaParametri.text(rowOf("BANCALE"), 4), "4");
    edit("PINZE", 1, "9");
    ASSERT_TRUE(save());
    EXPECT_EQ(file(), "'head\nPINZE|9|2|3|4|5|6'\nBANCALE|1|2|3|4\n");
}

TEST_F(Saving, FilesLongerThanAThousandLinesAreSavedWhole) {
    std::string big;
    for (int i = 0; i < 3000; ++i) big += "'line " + std::to_string(i) + "\r\n";
    big += "PINZE|1|2|3|4|5|6\r\n";
    tmp.write("MAC/PRESSA.MAC", big);
    ASSERT_TRUE(ApriMacchina(stato, griglie, "PRESSA", dialoghi).caricato);
    edit("PINZE", 6, "60");
    edit("SHADE", 1, "1");
    ASSERT_TRUE(save());
    const auto lines = files::readLines(stato.PercorsoBase + "MAC/PRESSA.MAC");
    ASSERT_EQ(lines->size(), 3002u);
    EXPECT_EQ((*lines)[2999], "'line 2999");
    EXPECT_EQ((*lines)[3000], "PINZE|1|2|3|4|5|60'");
    EXPECT_EQ((*lines)[3001], "SHADE|1|||'");
}

// The table grid as the table loader and the editors leave it.
struct TableSaving : ::testing::Test {
    StatoApplicazione stato;
    Griglie griglie{stato};

    void SetUp() override {
        ListaParametriMac(stato.Catalogo);
        // The catalog is built and ordered as the table loader leaves it.
        OrdinaCatalogo(stato.Catalogo, 86, 1);
    }
    int rowOf(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        return 0;
    }
    // Applies the grid for this table parameter to the given lines, without touching the disk, and
    // returns the new lines. A failed result fails the check and yields no lines.
    Lines apply(const std::string& nome, const Lines& righe) {
        stato.ParametroTabella = static_cast<int16_t>(rowOf(nome));
        auto result = applicaGriglie(stato, griglie, righe, "|", true);
        EXPECT_TRUE(result.ok()) << result.error();
        return result.ok() ? *result : Lines{};
    }
};

TEST_F(TableSaving, AbsentTableRowIsAppendedAtTheEnd) {
    griglie.ScriviCella(1, 0, "TESTA", true);
    griglie.ScriviCella(1, 1, "5", true);
    griglie.GrigliaTabella.setBold(1, 0, true);
    // TESTA has no line in the given lines, so the edited row is appended after the last one, with
    // empty values after its first.
    EXPECT_EQ(apply("TESTA", {"PINZE|1", "'end"}), (Lines{"PINZE|1", "'end", "TESTA|5||||||'"}));
}

TEST_F(TableSaving, RowsNotEditedAndNotMovedLeaveTheirLines) {
    const Lines righe = {"TESTA | 1 'spaced", "testa|2"};
    for (int r = 1; r <= 2; ++r) {
        griglie.ScriviCella(r, 0, "TESTA", true);
        // Each row's origin ties it to the line it was loaded from. Unedited rows keep those lines
        // byte for byte, including spacing, case and comments.
        griglie.GrigliaTabella.setOrigin(r, r);
    }
    EXPECT_EQ(apply("TESTA", righe), righe);
    griglie.GrigliaTabella.clear();
    // A cleared grid returns the lines unchanged.
    EXPECT_EQ(apply("TESTA", righe), righe) << "an empty grid never erases the table";
}

TEST_F(TableSaving, BlockRowsKeepTheirLinesUnlessEditedOrAdded) {
    // As loaded from the three lines of the block, with row 2 edited and row 3 added after it.
    const Lines rows[] = {{"BEGINPINZE", "X"}, {"1", "2"}, {"3"}, {"ENDPINZE", "9"}};
    // Origin 0 marks row 3 as added, with no line of its own.
    const int origins[] = {1, 2, 0, 3};
    for (int r = 1; r <= 4; ++r) {
        for (size_t c = 0; c < rows[r - 1].size(); ++c)
            griglie.ScriviCella(r, static_cast<int>(c), rows[r - 1][c], true);
        griglie.GrigliaTabella.setOrigin(r, origins[r - 1]);
    }
    // Row 2 is the edited row.
    griglie.GrigliaTabella.setBold(2, 0, true);
    const Lines before = {"A|1", "BEGINPINZE|X 'c", "old 'c", "ENDPINZE|9 'end", "B|2"};
    // Only the edited row 2 and the added row 3 are written out, taking the place of the line "old
    // 'c". Row 2 keeps that line's comment, the added row has none, and the start and end lines of
    // the block keep their bytes.
    EXPECT_EQ(apply("BEGINPINZE", before), (Lines{"A|1", "BEGINPINZE|X 'c", "1|2|||||||||'c",
                                                  "3||||||||||", "ENDPINZE|9 'end", "B|2"}));
}

} // namespace
