/*
 * Tests LeggiRighe, which reads the lines of a parameter file that belong to a name into a
 * TabellaValori. It returns the row count and a width. Each ReadCase writes its lines with CR LF
 * in a temporary folder and reads them back. The case's rows are compared with the first `righe`
 * rows of the table, and no message may be shown. Other tests cover 300 rows of 31 fields, a
 * missing file, and a folder standing where the file should be. A last test checks
 * separatorOfName.
 */
#include "machine/LetturaRighe.h"
#include "common/Percorsi.h"
#include "machine/LinesHelper.h"
#include "paramfile/TipiFile.h"
#include "state/TabellaValori.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<Lines>;

Rows rowsOf(const TabellaValori& t, int n) {
    // Only the row count LeggiRighe returned is read back, so rows past it are never compared.
    Rows rows;
    for (int r = 0; r < n; ++r) rows.push_back(t.riga(static_cast<size_t>(r)));
    return rows;
}

struct ReadCase {
    const char* what;
    const char* fileName;
    Lines lines;
    std::string name;
    Rows rows;
    int width;
};

class LeggiRigheCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LeggiRigheCases, ReadsTheParametersRows) {
    const ReadCase& c = GetParam();
    // SCOPED_TRACE adds the case's description to any failure, because the instantiation names
    // cases by their index only.
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.write(c.fileName, crlf(c.lines));
    TabellaValori t;
    DialoghiScriptati d;
    // The base passed ends with '/'; the file itself is given as a full path.
    const auto found = LeggiRighe(dir / c.fileName, c.name, t, dir.str() + "/", d);
    EXPECT_EQ(rowsOf(t, found.righe), c.rows);
    EXPECT_EQ(found.larghezza, c.width);
    EXPECT_TRUE(d.messages.empty());
}

// The expected widths match the most fields any line of the file splits into at the separator,
// comment included. "INVERTXY|1 ' 0 = no | 1 = si" gives 3 though its row keeps 2, and the unfound
// "ENDPROG|1" still gives 2.
const ReadCase readCases[] = {
    {"one value with its comment cut and the blank before it",
     "M.MAC",
     {"'descr", "BLOCKSTEP|5 'passo", "X|1"},
     "BLOCKSTEP",
     {{"BLOCKSTEP", "5"}},
     2},
    {"key trimmed and upper-cased; PINZEUP is not PINZE",
     "M.MAC",
     {"PINZEUP|9", "  pinze |1| 2 |3"},
     "PINZE",
     {{"pinze", "1", "2", "3"}},
     4},
    {"repeated lines, one row each, wherever they stand",
     "M.MAC",
     {"TESTA|1|A", "OTHER|x", "TESTA|2|B"},
     "TESTA",
     {{"TESTA", "1", "A"}, {"TESTA", "2", "B"}},
     3},
    {"block: opening line alone is not a row, END closes",
     "P.TXT",
     {"PCBEGIN", "G1|X1", "", "G2", "PCEND", "G3"},
     "PCBEGIN",
     {{"G1", "X1"}, {}, {"G2"}},
     2},
    {"block whose opening line carries a value is its first row",
     "P.TXT",
     {"TOPFILEBEGIN|%", "O100", "TOPFILEEND"},
     "TOPFILEBEGIN",
     {{"TOPFILEBEGIN", "%"}, {"O100"}},
     2},
    {"END in a data line ends the block, in any case",
     "P.TXT",
     {"PCBEGIN", "A", "send|1", "B", "PCEND"},
     "PCBEGIN",
     {{"A"}},
     2},
    {"a later opening line opens a further block",
     "P.TXT",
     {"BEGINPINZE", "1", "ENDPINZE", "X", "BEGINPINZE", "2", "ENDPINZE"},
     "BEGINPINZE",
     {{"1"}, {"2"}},
     1},
    {"BEGINSTEP is a plain parameter",
     "P.TXT",
     {"BEGINSTEP|10", "N20"},
     "BEGINSTEP",
     {{"BEGINSTEP", "10"}},
     2},
    {"a name holding END is never found", "P.TXT", {"ENDPROG|1"}, "ENDPROG", {}, 2},
    {"INI file split at =",
     "C.INI",
     {"[X]", "MAXPAR=10=20 'c", "5=A|B"},
     "MAXPAR",
     {{"MAXPAR", "10", "20"}},
     3},
    {"a comment holding the separator stays out of the values",
     "M.MAC",
     {"INVERTXY|1 ' 0 = no | 1 = si"},
     "INVERTXY",
     {{"INVERTXY", "1"}},
     3},
    {"the comment is cut only from the apostrophe: a tab stays in the value",
     "M.MAC",
     {"DESCRIZIONE|a\tb"},
     "DESCRIZIONE",
     {{"DESCRIZIONE", "a\tb"}},
     2},
};
INSTANTIATE_TEST_SUITE_P(Machine, LeggiRigheCases, ::testing::ValuesIn(readCases));

TEST(LeggiRighe, ReadsLongLinesAndManyRowsWhole) {
    Lines lines;
    std::string wide = "BOTOLA";
    // The line is BOTOLA followed by 30 values, so 31 fields, repeated on 300 lines.
    for (int i = 1; i <= 30; ++i) wide += "|" + std::to_string(i);
    for (int r = 0; r < 300; ++r) lines.push_back(wide);
    TempFolder dir;
    dir.write("M.MAC", crlf(lines));
    TabellaValori t;
    DialoghiScriptati d;
    const auto found = LeggiRighe(dir / "M.MAC", "BOTOLA", t, "", d);
    EXPECT_EQ(found.righe, 300);
    EXPECT_EQ(found.larghezza, 31);
    EXPECT_EQ(t.campi(299), 31u);
    // t(30, 299) is field 30 of row 299, which holds the last value written, "30".
    EXPECT_EQ(t(30, 299), "30");
}

TEST(LeggiRighe, MissingFileIsNamedRelativeToTheInstallation) {
    TempFolder dir;
    const std::string base = dir.str() + "/";
    TabellaValori t;
    DialoghiScriptati d;
    // The file is absent, so no row is read. The message gives its path relative to the base, and
    // displayPath is applied to the whole expected text.
    const auto found = LeggiRighe(base + "MAC/NONE.MAC", "PINZE", t, base, d);
    EXPECT_EQ(found.righe, 0);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].text,
              displayPath("Non esiste il file MAC/NONE.MAC\nTrovarlo e metterlo nella cartella " + base));
    EXPECT_EQ(d.messages[0].title, "File non trovato");
}

TEST(LeggiRighe, UnreadableFileGivesNoRowsSilently) {
    TempFolder dir;
    // A folder named DIR.MAC stands where the file would be: no rows, and no message, unlike a
    // missing file.
    std::filesystem::create_directory(dir.path() / "DIR.MAC");
    TabellaValori t;
    DialoghiScriptati d;
    EXPECT_EQ(LeggiRighe(dir / "DIR.MAC", "PINZE", t, "", d).righe, 0);
    EXPECT_TRUE(d.messages.empty());
}

TEST(SeparatorOfName, IniFilesUseEquals) {
    // Only the .ini extension selects "=", in lower case too; a name without an extension gets
    // "|".
    EXPECT_EQ(separatorOfName("/a/CUSTOM.ini"), "=");
    EXPECT_EQ(separatorOfName("/a/P.TXT"), "|");
    EXPECT_EQ(separatorOfName("/a/M.MAC"), "|");
    EXPECT_EQ(separatorOfName("NI"), "|");
}

} // namespace
