#include "common/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class FileSystem : public ::testing::Test {
protected:
    void TearDown() override { files::testing::reset(); }
    TempFolder dir;
};

TEST_F(FileSystem, ResolvesBothSeparatorsAndAnyCase) {
    dir.write("MAC/Punz1.mac", "x");
    EXPECT_TRUE(files::isFile(dir.str() + "\\MAC\\PUNZ1.MAC"));
    EXPECT_TRUE(files::isFile(dir.str() + "/mac/punz1.Mac"));
    EXPECT_EQ(files::resolve(dir.str() + "\\mac\\PUNZ1.MAC"), dir.path() / "MAC" / "Punz1.mac");
    EXPECT_TRUE(files::isFolder(dir.str() + "\\Mac\\"));
    EXPECT_FALSE(files::exists(dir.str() + "\\MAC\\other.mac"));
    EXPECT_FALSE(files::exists(""));
    // Blanks and points ending a name are ignored, as Windows does.
    dir.write("LASER.TXT", "x");
    EXPECT_TRUE(files::isFile(dir.str() + "\\laser.txt "));
    EXPECT_TRUE(files::isFile(dir.str() + "\\LASER.TXT. "));
    // A name that does not exist is kept as written, below the parts that do exist.
    EXPECT_EQ(files::resolve(dir.str() + "\\mac\\New\\A.txt"),
              dir.path() / "MAC" / "New" / "A.txt");
}

TEST_F(FileSystem, ExactMatchWinsOverOtherCase) {
    dir.write("Orba-Gen.cnf", "a");
    dir.write("ORBA-GEN.CNF", "b");
    EXPECT_EQ(files::resolve(dir / "ORBA-GEN.CNF"), dir.path() / "ORBA-GEN.CNF");
    EXPECT_EQ(files::resolve(dir / "Orba-Gen.cnf"), dir.path() / "Orba-Gen.cnf");
    EXPECT_EQ(*files::readAll(dir / "orba-gen.cnf"), "b"); // no exact: first of the others by name
}

TEST_F(FileSystem, ListsPlainVisibleFilesSortedWithoutRegardToCase) {
    dir.write("b.TXT", "");
    dir.write("A.txt", "");
    dir.write("c.ini", "");
    dir.write(".hidden", "");
    dir.write("sub/x.txt", "");
    EXPECT_EQ(files::listFiles(dir.str()), (std::vector<std::string>{"A.txt", "b.TXT", "c.ini"}));
    EXPECT_TRUE(files::listFiles(dir / "missing").empty());
}

TEST_F(FileSystem, DeletesByPatternWithoutRegardToCase) {
    dir.write("a.TXT", "");
    dir.write("b.txt", "");
    dir.write("c.ini", "");
    ASSERT_TRUE(files::deleteFiles(dir.str(), "*.txt"));
    EXPECT_EQ(files::listFiles(dir.str()), (std::vector<std::string>{"c.ini"}));
    ASSERT_TRUE(files::deleteFiles(dir.str(), "?.*"));
    EXPECT_TRUE(files::listFiles(dir.str()).empty());
}

TEST_F(FileSystem, SplitsLinesOnCrLfCrOrLf) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\n", {"A"}},
        {"A\r\nB", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\nB\r\n", {"A", "B"}},
        {"A\n\nB", {"A", "", "B"}},
        {"\xEF\xBB\xBF" "A\r\n", {"A"}},
        {"\r\n\r\n", {"", ""}},
        {"A\r\r\nB", {"A", "", "B"}},
        {std::string("N\0L\r\n\xe8", 6), {std::string("N\0L", 3), "\xe8"}},
    };
    for (const Case& c : cases) EXPECT_EQ(files::splitLines(c.content), c.lines) << c.content;
}

TEST_F(FileSystem, HugeLineWithoutEndIsOneLine) {
    dir.write("big.txt", std::string(1 << 20, 'x'));
    auto lines = files::readLines(dir / "big.txt");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ((*lines)[0].size(), 1u << 20);
}

TEST_F(FileSystem, WritesLinesWithCrLfAndKeepsPermissions) {
    dir.write("f.txt", "old");
    ::chmod((dir / "f.txt").c_str(), 0640);
    ASSERT_TRUE(files::writeLines(dir / "F.TXT", {"A", "", "B\xe8"}));
    EXPECT_EQ(dir.read("f.txt"), "A\r\n\r\nB\xe8\r\n");
    struct stat st {};
    ::stat((dir / "f.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(files::listFiles(dir.str()), (std::vector<std::string>{"f.txt"})); // no temp left
}

TEST_F(FileSystem, FailedWriteLeavesTheFileAsItWas) {
    dir.write("f.txt", "original\r\n");
    files::testing::failWritesAfter(3);
    Status s = files::writeLines(dir / "f.txt", {"a much longer replacement"});
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find("f.txt"), std::string::npos);
    files::testing::reset();
    files::testing::failRenames(true);
    EXPECT_FALSE(files::replaceFile(dir / "f.txt", "new"));
    EXPECT_EQ(dir.read("f.txt"), "original\r\n");
    EXPECT_EQ(files::listFiles(dir.str()).size(), 1u);
}

TEST_F(FileSystem, ReadOnlyFileIsReportedClearedAndNotReplaced) {
    dir.write("r.txt", "keep");
    ASSERT_TRUE(files::setReadOnly(dir / "r.txt"));
    EXPECT_TRUE(files::isReadOnly(dir / "R.TXT"));
    EXPECT_FALSE(files::replaceFile(dir / "r.txt", "new"));
    EXPECT_FALSE(files::copyFile(dir / "r.txt", dir / "r.txt"));
    EXPECT_EQ(dir.read("r.txt"), "keep");
    ASSERT_TRUE(files::clearReadOnly(dir / "r.txt"));
    EXPECT_FALSE(files::isReadOnly(dir / "r.txt"));
    EXPECT_TRUE(files::replaceFile(dir / "r.txt", "new"));
}

TEST_F(FileSystem, CopiesOverAndReportsMissingSource) {
    dir.write("a.txt", "new");
    dir.write("b.txt", "old and longer");
    ASSERT_TRUE(files::copyFile(dir / "a.txt", dir / "B.TXT"));
    EXPECT_EQ(dir.read("b.txt"), "new");
    Status s = files::copyFile(dir / "none.txt", dir / "b.txt");
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find("none.txt"), std::string::npos);
    EXPECT_EQ(dir.read("b.txt"), "new");
}

TEST_F(FileSystem, FoldersAndCurrentFolder) {
    ASSERT_TRUE(files::createFolder(dir / "~ConfigTMP"));
    EXPECT_FALSE(files::createFolder(dir / "~configtmp")); // exists already
    EXPECT_FALSE(files::createFolder(dir / "missing/sub"));
    dir.write("~ConfigTMP/x.mac", "");
    const std::string before = files::currentFolder();
    ASSERT_TRUE(files::changeFolder(dir.str() + "\\~CONFIGTMP"));
    EXPECT_TRUE(files::isFile("X.MAC"));
    ASSERT_TRUE(files::changeFolder(before));
    EXPECT_FALSE(files::changeFolder(dir / "missing"));
    ASSERT_TRUE(files::removeFolder(dir / "~ConfigTMP"));
    EXPECT_FALSE(files::exists(dir / "~ConfigTMP"));
}

TEST_F(FileSystem, FixedRecordsTouchOnlyTheirFirst80Bytes) {
    std::string content;
    for (int r = 0; r < 3; ++r) content += std::string(80, char('a' + r)) + "12345";
    dir.write("ORBA-GEN.CNF", content);
    EXPECT_EQ(*files::readRecord(dir / "orba-gen.cnf", 2, 85, 80), std::string(80, 'b'));
    EXPECT_EQ(*files::readRecord(dir / "ORBA-GEN.CNF", 9, 85, 80), std::string(80, ' '));
    ASSERT_TRUE(files::writeRecord(dir / "ORBA-GEN.CNF", 2, 85, "ITA" + std::string(77, ' ')));
    std::string expected = content;
    expected.replace(85, 80, "ITA" + std::string(77, ' '));
    EXPECT_EQ(dir.read("ORBA-GEN.CNF"), expected);
    // A record beyond the end extends the file.
    ASSERT_TRUE(files::writeRecord(dir / "ORBA-GEN.CNF", 5, 85, std::string(80, 'z')));
    const std::string extended = dir.read("ORBA-GEN.CNF");
    ASSERT_EQ(extended.size(), 5u * 85);
    EXPECT_EQ(extended.substr(0, 3 * 85), expected);
    EXPECT_EQ(extended.substr(4 * 85, 80), std::string(80, 'z'));
    EXPECT_FALSE(files::readRecord(dir / "none.cnf", 1, 85, 80));
}

} // namespace
