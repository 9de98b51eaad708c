/*
 * Checks ParamFile, which reads a parameter file into lines and writes it back. read returns
 * either the file or an error carrying an ErrorCode. A file that was read keeps its original bytes
 * for writeBackup, and replace writes new lines only if the file on disk still matches what was
 * read. Lookups by key follow the file's separator ("=" for C.INI) and the same key rules as the
 * line helpers.
 */
#include "paramfile/ParamFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// A directory gives NotAFile, while a missing .MAC and a missing .ini both give Missing.
TEST(ParamFile, ReadErrorsCarryTheirCode) {
    TempFolder dir;
    dir.write("sub/x", "");
    EXPECT_EQ(ParamFile::read(dir / "NONE.MAC").code(), ErrorCode::Missing);
    EXPECT_EQ(ParamFile::read(dir / "sub").code(), ErrorCode::NotAFile);
    EXPECT_EQ(ParamFile::read(dir / "a.ini").code(), ErrorCode::Missing);
}

// Each file comes back with the endings and mark it had; only the changed line differs.
TEST(ParamFile, ReplaceKeepsTheFilesLineEndingsAndMark) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // Files that use only LF or only CR LF keep that ending. A lone CR or mixed endings come back
    // as CR LF, a missing final line end is added, and a leading byte-order mark is kept.
    const Case cases[] = {
        {"LF alone stays LF", "A|1\nPINZE|1\n\nZ\n", "A|1\nPINZE|2\n\nZ\n"},
        {"LF without a last end", "A|1\nPINZE|1", "A|1\nPINZE|2\n"},
        {"CR LF", "A|1\r\nPINZE|1\r\n", "A|1\r\nPINZE|2\r\n"},
        {"CR alone becomes CR LF", "A|1\rPINZE|1\r", "A|1\r\nPINZE|2\r\n"},
        {"mixed becomes CR LF", "A|1\nPINZE|1\r\n", "A|1\r\nPINZE|2\r\n"},
        {"the mark stays", bom + "PINZE|1\r\nZ\r\n", bom + "PINZE|2\r\nZ\r\n"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("M.MAC", c.before);
        auto file = ParamFile::read(dir / "M.MAC");
        ASSERT_TRUE(file) << c.what;
        // The index counts lines as lines() returns them, so the mark does not shift it.
        const auto at = file->firstLineOf("PINZE");
        ASSERT_TRUE(at) << c.what << ": the first parameter is found behind the mark";
        Lines lines = file->lines();
        lines[*at] = "PINZE|2";
        ASSERT_TRUE(file->replace(lines)) << c.what;
        EXPECT_EQ(dir.read("M.MAC"), c.after) << c.what;
    }
}

TEST(ParamFile, BackupHoldsTheBytesAsRead) {
    TempFolder dir;
    // These mixed endings would be rewritten by replace, so an identical backup shows it copies
    // the bytes as read.
    const std::string mixed = "A|1\rB|2\nC|3\r\n";
    dir.write("P.TXT", mixed);
    auto file = ParamFile::read(dir / "P.TXT");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->writeBackup(dir / "P.TXTOLD"));
    EXPECT_EQ(dir.read("P.TXTOLD"), mixed);
}

TEST(ParamFile, ReplaceRefusesAFileChangedSinceItWasRead) {
    TempFolder dir;
    dir.write("M.MAC", "PINZE|1\r\n");
    auto file = ParamFile::read(dir / "M.MAC");
    ASSERT_TRUE(file);
    // replace compares the disk with what was read, so it refuses here with ChangedOnDisk, names
    // the file and leaves the newer content alone.
    dir.write("M.MAC", "PINZE|5\r\nOTHER|1\r\n"); // someone else saved meanwhile
    const auto written = file->replace({"PINZE|2"});
    EXPECT_EQ(written.code(), ErrorCode::ChangedOnDisk);
    EXPECT_NE(written.error().find("M.MAC"), std::string::npos) << written.error();
    EXPECT_EQ(dir.read("M.MAC"), "PINZE|5\r\nOTHER|1\r\n");
}

TEST(ParamFile, LineRulesFollowTheFilesSeparator) {
    const ParamFile ini = ParamFile::fromBytes("C.INI", "12=5\r\n1=3|note\r\n");
    EXPECT_EQ(ini.separator(), "=");
    EXPECT_EQ(ini.linesOf("1"), (std::vector<size_t>{1}));
    const ParamFile txt = ParamFile::fromBytes(
        "P.TXT", "TOPFILEBEGIN|4\r\nG90\r\nTOPFILEEND x\r\nCUSTOMPAR|A.INI 'c\r\n");
    EXPECT_EQ(txt.value("CUSTOMPAR", 1), "A.INI ") << "the blank before a comment stays";
    EXPECT_EQ(txt.value("customPAR", 1), std::nullopt) << "the value rule is exact-case";
    // block gives the line indices of the begin and end keys. "TOPFILEEND x" still counts because
    // a blank ends the key. A missing begin key gives Missing, and a begin key with no end gives
    // Invalid.
    const auto block = txt.block("TOPFILEBEGIN", "TOPFILEEND");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->begin, 0u);
    EXPECT_EQ(block->end, 2u);
    EXPECT_EQ(txt.block("FEEDRAPIDABEGIN", "FEEDRAPIDAEND").code(), ErrorCode::Missing);
    const ParamFile open = ParamFile::fromBytes("P.TXT", "TOPFILEBEGIN\r\nG90\r\n");
    EXPECT_EQ(open.block("TOPFILEBEGIN", "TOPFILEEND").code(), ErrorCode::Invalid);
}

} // namespace
