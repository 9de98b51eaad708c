/*
 * Checks restoring parameters from an older copy of a parameter file. applicaRipristino works on
 * lines: it takes the differences confrontaRighe found, with unchanged parameters included, and
 * puts back only the chosen ones. RipristinaParametri and RipristinaTutto act on files read with
 * ParamFile::read. They refuse when the file changed since it was read, announce a read-only file
 * and write anyway, leave a timed .OLD copy of the previous bytes, and keep the file untouched
 * when the write fails.
 */
#include "history/Ripristino.h"

#include "common/FileSystem.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

const Lines copia = {
    "' macchina", "PINZE|1|2|3|4|5|6 'clamps",
    "TESTA|1|A",  "BANCALE|10|20",
    "TESTA|2|B",  "TESTA|3|C",
    "BEGINPINZE", "1|0|0",
    "2|5|5",      "ENDPINZE",
};
// PINZE changed, BANCALE gone, the third TESTA row gone, a block line gone, POSZERO and an unknown
// line new, a comment line changed.
const Lines attuali = {
    "' macchina di prova",
    "PINZE|9|2|3|4|5|6 'clamps",
    "TESTA|1|A",
    "TESTA|2|B",
    "POSZERO|0",
    "BEGINPINZE",
    "2|5|5",
    "ENDPINZE",
    "ALTRO|1",
};

struct PartialCase {
    const char* label;
    // Each choice names a parameter, an unknown flag that must match the difference's own, and the
    // table rows to put back by zero-based index; the list is empty for a plain parameter.
    std::vector<SceltaRipristino> scelte;
    Lines expected;
};

void PrintTo(const PartialCase& c, std::ostream* os) {
    *os << c.label;
}

class PartialRestore : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialRestore, OnlyTheChosenRowsComeBack) {
    // true includes unchanged parameters as well, as the restore expects.
    const auto differenze = confrontaRighe(copia, attuali, FileParametri::Macchina, true);
    EXPECT_EQ(applicaRipristino(attuali, differenze, GetParam().scelte), GetParam().expected);
}

// The comment line "' macchina di prova" stays in every case, since no choice names it. In the
// append case, BANCALE lands after the last line and POSZERO goes because the copy lacks it. ALTRO
// goes only when chosen with its unknown flag set; with the flag false, as in the last case,
// nothing matches.
INSTANTIATE_TEST_SUITE_P(
    Ripristino, PartialRestore,
    ::testing::Values(
        PartialCase{"nothing chosen", {}, attuali},
        PartialCase{"a changed value goes back in place",
                    {{"PINZE", false, {}}},
                    {"' macchina di prova", "PINZE|1|2|3|4|5|6 'clamps", "TESTA|1|A", "TESTA|2|B",
                     "POSZERO|0", "BEGINPINZE", "2|5|5", "ENDPINZE", "ALTRO|1"}},
        PartialCase{"a table row the file lost comes back after the table's last row",
                    {{"TESTA", false, {2}}},
                    {"' macchina di prova", "PINZE|9|2|3|4|5|6 'clamps", "TESTA|1|A", "TESTA|2|B",
                     "TESTA|3|C", "POSZERO|0", "BEGINPINZE", "2|5|5", "ENDPINZE", "ALTRO|1"}},
        PartialCase{"a parameter the file lost is appended; one the copy lacks goes",
                    {{"BANCALE", false, {}}, {"POSZERO", false, {}}, {"ALTRO", true, {}}},
                    {"' macchina di prova", "PINZE|9|2|3|4|5|6 'clamps", "TESTA|1|A", "TESTA|2|B",
                     "BEGINPINZE", "2|5|5", "ENDPINZE", "BANCALE|10|20"}},
        PartialCase{"a block line comes back where it stood",
                    {{"BEGINPINZE", false, {}}},
                    {"' macchina di prova", "PINZE|9|2|3|4|5|6 'clamps", "TESTA|1|A", "TESTA|2|B",
                     "POSZERO|0", "BEGINPINZE", "1|0|0", "2|5|5", "ENDPINZE", "ALTRO|1"}},
        PartialCase{"a name that is not among the differences changes nothing",
                    {{"ALTRO", false, {}}},
                    attuali}));

class RestoreFiles : public ::testing::Test {
protected:
    TempFolder tmp;
    DialoghiScriptati dialoghi;
    std::string file = tmp / "PRESSA.MAC";

    // Clears injected file-system failures such as failRenames, so they do not leak into later
    // tests.
    void TearDown() override { files::testing::reset(); }

    ParamFile read(const std::string& path) {
        auto letto = ParamFile::read(path, "|");
        EXPECT_TRUE(letto.ok()) << letto.error();
        return *letto;
    }
    // The timed copies beside the file.
    std::vector<std::string> timedCopies() const {
        std::vector<std::string> found;
        // ".OLD" with its dot matches only the timed copies. PRESSA.MACOLD has OLD right after
        // MAC, not after a dot, so the copy given as input is not counted.
        for (const std::string& name : files::listFiles(tmp.str()))
            if (name.find(".OLD") != std::string::npos) found.push_back(name);
        return found;
    }
};

TEST_F(RestoreFiles, PartialRestoreWritesOnlyTheChosenParameterAfterATimedCopy) {
    // An LF-only file with a blank line, while the copy uses CRLF.
    const std::string before = "' prova\nPINZE|9|9 'nuovo\n\nTESTA|1|A\nPOSZERO|5\n";
    tmp.write("PRESSA.MAC", before);
    tmp.write("PRESSA.MACOLD", "' vecchia\r\nPINZE|1|2 'vecchio\r\nTESTA|0|0\r\nPOSZERO|0\r\n");
    const auto esito =
        RipristinaParametri(read(tmp / "PRESSA.MACOLD"), read(file), FileParametri::Macchina,
                            {{"PINZE", false, {}}}, dialoghi);
    ASSERT_TRUE(esito.ok()) << esito.error();
    // LF-only file stays LF; the other lines come back byte for byte.
    EXPECT_EQ(tmp.read("PRESSA.MAC"), "' prova\nPINZE|1|2 'vecchio\n\nTESTA|1|A\nPOSZERO|5\n");
    // The result equals the fingerprint that files::fingerprint reads from the file as written.
    EXPECT_EQ(*esito, *files::fingerprint(file));
    const auto copies = timedCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The timed copy's name starts with the full file name plus .OLD; only those 14 characters are
    // checked.
    EXPECT_EQ(copies[0].substr(0, 14), "PRESSA.MAC.OLD");
    EXPECT_EQ(tmp.read(copies[0]), before);
    EXPECT_TRUE(dialoghi.messages.empty());
}

TEST_F(RestoreFiles, RestoreAllGivesTheCopyBackByteForByte) {
    tmp.write("PRESSA.MAC", "PINZE|9\r\n");
    const std::string old = "' vecchia\nPINZE|1\nALTRO|2\n";
    tmp.write("PRESSA.MACOLD", old);
    // Whole restore: the copy's LF bytes replace the CRLF file exactly, and one timed copy is
    // made.
    const auto esito = RipristinaTutto(read(tmp / "PRESSA.MACOLD"), read(file), dialoghi);
    ASSERT_TRUE(esito.ok()) << esito.error();
    EXPECT_EQ(tmp.read("PRESSA.MAC"), old);
    EXPECT_EQ(timedCopies().size(), 1u);
}

TEST_F(RestoreFiles, AFileChangedSinceItWasReadIsRefusedAndNothingIsWritten) {
    tmp.write("PRESSA.MAC", "PINZE|9\r\n");
    tmp.write("PRESSA.MACOLD", "PINZE|1\r\n");
    const ParamFile attuale = read(file);
    // The file changes between reading attuale and restoring, so the restore must refuse with
    // ChangedOnDisk.
    tmp.write("PRESSA.MAC", "PINZE|7\r\n");
    const auto esito =
        RipristinaParametri(read(tmp / "PRESSA.MACOLD"), attuale, FileParametri::Macchina,
                            {{"PINZE", false, {}}}, dialoghi);
    EXPECT_EQ(esito.code(), ErrorCode::ChangedOnDisk);
    EXPECT_NE(esito.error().find("PRESSA.MAC"), std::string::npos);
    EXPECT_EQ(tmp.read("PRESSA.MAC"), "PINZE|7\r\n");
    EXPECT_TRUE(timedCopies().empty());
}

TEST_F(RestoreFiles, AReadOnlyFileIsAnnouncedThenWritten) {
    tmp.write("PRESSA.MAC", "PINZE|9\r\n");
    tmp.write("PRESSA.MACOLD", "PINZE|1\r\n");
    // For a read-only file, one message titled Attention is shown, then the write goes ahead.
    ASSERT_TRUE(files::setReadOnly(file));
    const auto esito = RipristinaTutto(read(tmp / "PRESSA.MACOLD"), read(file), dialoghi);
    ASSERT_TRUE(esito.ok()) << esito.error();
    EXPECT_EQ(tmp.read("PRESSA.MAC"), "PINZE|1\r\n");
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].title, "Attention");
}

TEST_F(RestoreFiles, AFailedWriteLeavesTheFileAsItWas) {
    tmp.write("PRESSA.MAC", "PINZE|9\r\n");
    tmp.write("PRESSA.MACOLD", "PINZE|1\r\n");
    const ParamFile copiaLetta = read(tmp / "PRESSA.MACOLD");
    const ParamFile attuale = read(file);
    // From here on every rename fails, so the write cannot complete and the file keeps its bytes.
    // TearDown undoes this.
    files::testing::failRenames(true);
    const auto esito = RipristinaTutto(copiaLetta, attuale, dialoghi);
    EXPECT_FALSE(esito.ok());
    EXPECT_EQ(tmp.read("PRESSA.MAC"), "PINZE|9\r\n");
}

} // namespace
