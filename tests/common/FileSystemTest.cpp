// The file-system layer as every system has it; FileSystemPosixTest.cpp and
// FileSystemWindowsTest.cpp hold what only one system has.
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "support/FileMarks.h"
#include "support/InjectedFailures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;

// TearDown clears injected failures so that none carries over into the next test.
class FileSystem : public ::testing::Test {
protected:
    void TearDown() override { files::testing::reset(); }
    TempFolder dir;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The layer's paths stand for themselves in messages here.
Status unflushed(const fs::path& from, const fs::path& to) {
    // copyUnflushed takes the names used in messages apart from the paths.
    return files::copyUnflushed(from, to, from.string(), to.string());
}

// The fixed seed gives the same bytes on every run, and each character keeps the low 8 bits of one
// draw.
std::string randomBytes(size_t size) {
    std::mt19937 random(42);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST_F(FileSystem, ResolvesBothSeparatorsAndAnyCase) {
    dir.write("MAC/Punz1.mac", "x");
    EXPECT_TRUE(files::isFile(dir.str() + "\\MAC\\PUNZ1.MAC"));
    EXPECT_TRUE(files::isFile(dir.str() + "/mac/punz1.Mac"));
    EXPECT_TRUE(fs::equivalent(files::resolve(dir.str() + "\\mac\\PUNZ1.MAC"),
                               dir.path() / "MAC" / "Punz1.mac"));
    EXPECT_TRUE(files::isFolder(dir.str() + "\\Mac\\"));
    EXPECT_FALSE(files::exists(dir.str() + "\\MAC\\other.mac"));
    // An empty name never exists.
    EXPECT_FALSE(files::exists(""));
    // Blanks and points ending a name are ignored, as Windows does.
    dir.write("LASER.TXT", "x");
    // Trailing blanks and points are dropped before the name is matched, so "laser.txt " finds
    // LASER.TXT.
    EXPECT_TRUE(files::isFile(dir.str() + "\\laser.txt "));
    EXPECT_TRUE(files::isFile(dir.str() + "\\LASER.TXT. "));
    // A name that does not exist is kept as written, below the parts that do exist.
    const fs::path made = files::resolve(dir.str() + "\\mac\\New\\A.txt");
    EXPECT_EQ(made.filename(), "A.txt");
    EXPECT_EQ(made.parent_path().filename(), "New");
    EXPECT_TRUE(fs::equivalent(made.parent_path().parent_path(), dir.path() / "MAC"));
}

// Only plain, visible files are listed: the name starting with a point and the subfolder are
// skipped. The list is sorted without regard to case, so A.txt comes before b.TXT. A missing
// folder gives an empty list.
TEST_F(FileSystem, ListsPlainVisibleFilesSortedWithoutRegardToCase) {
    dir.write("b.TXT", "");
    dir.write("A.txt", "");
    dir.write("c.ini", "");
    dir.write(".hidden", "");
    dir.write("sub/x.txt", "");
    EXPECT_EQ(files::listFiles(dir.str()), (std::vector<std::string>{"A.txt", "b.TXT", "c.ini"}));
    EXPECT_TRUE(files::listFiles(dir / "missing").empty());
}

// *.txt also removes a.TXT. ?.* then matches any name with a one-character stem.
TEST_F(FileSystem, DeletesByPatternWithoutRegardToCase) {
    dir.write("a.TXT", "");
    dir.write("b.txt", "");
    dir.write("c.ini", "");
    ASSERT_TRUE(files::deleteFiles(dir.str(), "*.txt"));
    EXPECT_EQ(files::listFiles(dir.str()), (std::vector<std::string>{"c.ini"}));
    ASSERT_TRUE(files::deleteFiles(dir.str(), "?.*"));
    EXPECT_TRUE(files::listFiles(dir.str()).empty());
}

// A final line end adds no empty line, and a leading byte-order mark is dropped. In "A\r\r\nB" the
// lone CR ends one line and the CR LF ends an empty one. NUL and bytes above 127 stay in the
// lines.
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
        {"\xEF\xBB\xBF"
         "A\r\n",
         {"A"}},
        {"\r\n\r\n", {"", ""}},
        {"A\r\r\nB", {"A", "", "B"}},
        {std::string("N\0L\r\n\xe8", 6), {std::string("N\0L", 3), "\xe8"}},
    };
    for (const Case& c : cases) EXPECT_EQ(files::splitLines(c.content), c.lines) << c.content;
}

// Lines of every length, so that each end falls at every place of the words the split reads at
// once; bytes above 127 and NUL among them. The split is checked against the rule itself.
TEST_F(FileSystem, SplitsLongTextsAsTheRuleSays) {
    // Each round has 40 lines of 0 to 29 bytes, half lower-case letters and half random bytes,
    // with CR and LF taken out.
    std::mt19937 random(3);
    const std::string ends[] = {"\r\n", "\n", "\r"};
    for (int round = 0; round < 50; ++round) {
        std::string content;
        std::vector<std::string> expected;
        for (int line = 0; line < 40; ++line) {
            std::string text(random() % 30, 'x');
            for (char& c : text)
                c = static_cast<char>(random() % 2 ? 'a' + random() % 26 : random());
            text.erase(std::remove_if(text.begin(), text.end(),
                                      [](char c) { return c == '\r' || c == '\n'; }),
                       text.end());
            // An empty line after a CR would make CR LF of the two ends.
            if (text.empty() && !content.empty() && content.back() == '\r') text = "z";
            expected.push_back(text);
            // Odd rounds end every line with CR LF, so joining with the layout read must give the
            // content back byte for byte. Even rounds mix the ends and must give the default CR LF
            // form.
            content += text + ends[round % 2 ? 0 : random() % 3];
        }
        const auto split = files::splitText(content);
        EXPECT_EQ(split.lines, expected) << round;
        EXPECT_EQ(files::joinText(split.lines, split.layout),
                  round % 2 ? content : files::joinText(expected, {}))
            << round;
    }
}

TEST_F(FileSystem, HugeLineWithoutEndIsOneLine) {
    // 1 MiB without a line end must come back as a single line, not be cut up.
    dir.write("big.txt", std::string(1 << 20, 'x'));
    auto lines = files::readLines(dir / "big.txt");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ((*lines)[0].size(), 1u << 20);
}

TEST_F(FileSystem, WritesLinesWithCrLfAndKeepsPermissions) {
    dir.write("f.txt", "old");
    giveMark(dir.path() / "f.txt");
    // The name in other case finds f.txt. Every line ends with CR LF, the last one too, and the
    // replacement keeps what giveMark set on the old file.
    ASSERT_TRUE(files::writeLines(dir / "F.TXT", {"A", "", "B\xe8"}));
    EXPECT_EQ(dir.read("f.txt"), "A\r\n\r\nB\xe8\r\n");
    EXPECT_TRUE(hasMark(dir.path() / "f.txt"));
    EXPECT_EQ(allEntries(dir.path()), (std::vector<std::string>{"f.txt"})); // no temporary left
}

// Every injected failure of every writer, over an existing file and where there is none yet.
TEST_F(FileSystem, InjectedFailuresLeaveTheFileAsItWasAndNoTemporary) {
    struct Injection {
        const char* label;
        std::function<void()> inject;
    };
    const Injection injections[] = {
        {"write", [] { files::testing::failWritesAfter(3); }},
        {"flush", [] { files::testing::failFlushes(true); }},
        {"rename", [] { files::testing::failRenames(true); }},
        {"folder flush", [] { files::testing::failFolderFlushes(true); }},
    };
    struct Writer {
        const char* label;
        std::function<Status(const TempFolder&)> save;
    };
    const Writer writers[] = {
        {"replaceFile",
         [](const TempFolder& d) { return files::replaceFile(d / "f.txt", "a longer text"); }},
        {"writeLines",
         [](const TempFolder& d) { return files::writeLines(d / "f.txt", {"longer"}); }},
        {"copyFile",
         [](const TempFolder& d) { return files::copyFile(d / "from/src.txt", d / "f.txt"); }},
        {"writeRecord",
         [](const TempFolder& d) { return files::writeRecord(d / "f.txt", 2, 8, "record"); }},
    };
    for (const Injection& injection : injections) {
        for (const Writer& writer : writers) {
            for (const bool existing : {true, false}) {
                SCOPED_TRACE(std::string(injection.label) + " / " + writer.label +
                             (existing ? " / existing" : " / new"));
                TempFolder d;
                d.write("from/src.txt", "copied bytes");
                if (existing) {
                    d.write("f.txt", "original\r\n");
                    giveMark(d.path() / "f.txt");
                }
                injection.inject();
                const Status s = writer.save(d);
                // The injection is cleared before the checks, so that the reads below are not hit
                // by it.
                files::testing::reset();
                EXPECT_EQ(s.code, ErrorCode::WriteFailed);
                EXPECT_TRUE(contains(s.error, "Impossibile scrivere il file " + displayPath(d / "f.txt")))
                    << s.error;
                if (existing) {
                    EXPECT_EQ(d.read("f.txt"), "original\r\n");
                    EXPECT_TRUE(hasMark(d.path() / "f.txt"));
                }
                EXPECT_EQ(allEntries(d.path()), existing
                                                    ? (std::vector<std::string>{"f.txt", "from"})
                                                    : std::vector<std::string>{"from"});
            }
        }
    }
}

// A read-only file refuses a replace, a copy onto itself and a record write with ReadOnly, and
// keeps its bytes. Once cleared, a replace succeeds.
TEST_F(FileSystem, ReadOnlyFileIsReportedClearedAndNotReplaced) {
    dir.write("r.txt", "keep");
    ASSERT_TRUE(files::setReadOnly(dir / "r.txt"));
    EXPECT_TRUE(files::isReadOnly(dir / "R.TXT"));
    const Status s = files::replaceFile(dir / "r.txt", "new");
    EXPECT_EQ(s.code, ErrorCode::ReadOnly);
    EXPECT_EQ(s.error,
              "Impossibile scrivere il file " + displayPath(dir / "r.txt") +
                  ": il file \xe8 di sola lettura");
    EXPECT_EQ(files::copyFile(dir / "r.txt", dir / "r.txt").code, ErrorCode::ReadOnly);
    EXPECT_EQ(files::writeRecord(dir / "r.txt", 1, 4, "x").code, ErrorCode::ReadOnly);
    EXPECT_EQ(dir.read("r.txt"), "keep");
    EXPECT_EQ(allEntries(dir.path()), std::vector<std::string>{"r.txt"});
    ASSERT_TRUE(files::clearReadOnly(dir / "r.txt"));
    EXPECT_FALSE(files::isReadOnly(dir / "r.txt"));
    EXPECT_TRUE(files::replaceFile(dir / "r.txt", "new"));
}

TEST_F(FileSystem, CopiesOverAndReportsMissingSource) {
    dir.write("a.txt", "new");
    dir.write("b.txt", "old and longer");
    // The longer old content is fully replaced, not overwritten in part.
    ASSERT_TRUE(files::copyFile(dir / "a.txt", dir / "B.TXT"));
    EXPECT_EQ(dir.read("b.txt"), "new");
    Status s = files::copyFile(dir / "none.txt", dir / "b.txt");
    EXPECT_FALSE(s);
    // A missing source fails with its name in the message and leaves the destination as it was.
    EXPECT_NE(s.error.find("none.txt"), std::string::npos);
    EXPECT_EQ(dir.read("b.txt"), "new");
}

TEST_F(FileSystem, FoldersAndCurrentFolder) {
    ASSERT_TRUE(files::createFolder(dir / "~ConfigTMP"));
    // A folder that exists under another case counts as existing and is refused as Invalid. A
    // missing parent gives Missing.
    const Status exists = files::createFolder(dir / "~configtmp");
    EXPECT_EQ(exists.code, ErrorCode::Invalid);
    EXPECT_EQ(exists.error,
              "Impossibile creare la cartella " + displayPath(dir / "~configtmp") +
                  ": esiste gi\xe0");
    EXPECT_EQ(files::createFolder(dir / "missing/sub").code, ErrorCode::Missing);
    dir.write("~ConfigTMP/x.mac", "");
    const std::string before = files::currentFolder();
    // changeFolder takes backslashes and any case, and relative names then resolve in that folder.
    ASSERT_TRUE(files::changeFolder(dir.str() + "\\~CONFIGTMP"));
    EXPECT_TRUE(files::isFile("X.MAC"));
    ASSERT_TRUE(files::changeFolder(before));
    EXPECT_EQ(files::changeFolder(dir / "missing").code, ErrorCode::Missing);
    EXPECT_EQ(files::changeFolder(dir / "~ConfigTMP/x.mac").code, ErrorCode::NotAFile);
    ASSERT_TRUE(files::removeFolder(dir / "~ConfigTMP"));
    EXPECT_FALSE(files::exists(dir / "~ConfigTMP"));
}

// Record r starts at (r-1)*85, and only its first 80 bytes are read or written, so each record's
// trailing 12345 stays. Record 2 is bytes 85 to 164, all b. Record 9 lies past the 255-byte file
// and reads as 80 blanks.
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
    // A missing file gives a failed result, not blanks.
    EXPECT_FALSE(files::readRecord(dir / "none.cnf", 1, 85, 80));
}

// The layout keeps LF only when every line end found is LF; any CR, a mix of ends or no end at all
// gives CR LF. A leading byte-order mark is kept in the layout, while a partial mark or a mark on
// a later line stays in the text. The join always ends the last line.
TEST_F(FileSystem, TextKeepsItsMarkAndLfEndingsAndOtherwiseGetsCrLf) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string content;
        std::vector<std::string> lines;
        files::TextLayout layout;
        std::string written; // joinText of the lines with the layout read
    };
    const Case cases[] = {
        {"A\nB\n", {"A", "B"}, {"", "\n"}, "A\nB\n"},
        {"A\nB", {"A", "B"}, {"", "\n"}, "A\nB\n"},
        {"\n", {""}, {"", "\n"}, "\n"},
        {"A\r\nB\r\n", {"A", "B"}, {"", "\r\n"}, "A\r\nB\r\n"},
        {"A\rB\r", {"A", "B"}, {"", "\r\n"}, "A\r\nB\r\n"},
        {"A\nB\r\nC\n", {"A", "B", "C"}, {"", "\r\n"}, "A\r\nB\r\nC\r\n"},
        {"A\nB\rC", {"A", "B", "C"}, {"", "\r\n"}, "A\r\nB\r\nC\r\n"},
        {"A", {"A"}, {"", "\r\n"}, "A\r\n"},
        {"", {}, {"", "\r\n"}, ""},
        {bom + "A\nB\n", {"A", "B"}, {bom, "\n"}, bom + "A\nB\n"},
        {bom + "A\r\n", {"A"}, {bom, "\r\n"}, bom + "A\r\n"},
        {bom, {}, {bom, "\r\n"}, bom},
        {"\xEF\xBB"
         "A\r\n",
         {"\xEF\xBB"
          "A"},
         {"", "\r\n"},
         "\xEF\xBB"
         "A\r\n"},
        {"A\r\n" + bom + "B\r\n", {"A", bom + "B"}, {"", "\r\n"}, "A\r\n" + bom + "B\r\n"},
    };
    for (const Case& c : cases) {
        const files::TextLines text = files::splitText(c.content);
        EXPECT_EQ(text.lines, c.lines) << c.content;
        EXPECT_EQ(text.layout, c.layout) << c.content;
        EXPECT_EQ(files::joinText(text.lines, text.layout), c.written) << c.content;
    }
    // The default layout has no mark and uses CR LF.
    EXPECT_EQ(files::joinText({"A", "B"}, files::TextLayout{}), "A\r\nB\r\n"); // a new file
}

// The fingerprint holds the size, the disk's modification time and the content hash. fingerprint()
// of the same file must give an equal one.
TEST_F(FileSystem, ReadFileGivesTheBytesAndWhatTheyWere) {
    dir.write("f.txt", "A\r\nB");
    auto read = files::readFile(dir / "F.TXT");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, "A\r\nB");
    EXPECT_EQ(read->fingerprint.size, 4u);
    EXPECT_EQ(read->fingerprint.modified, modifiedOnDisk(dir.path() / "f.txt"));
    EXPECT_EQ(read->fingerprint.hash, files::contentHash("A\r\nB"));
    EXPECT_NE(files::contentHash("A\r\nB"), files::contentHash("A\r\nC"));
    EXPECT_EQ(*files::fingerprint(dir / "f.txt"), read->fingerprint);
}

// A change by someone else between the read and the rename: the save writes nothing.
TEST_F(FileSystem, ReplaceRefusesAFileChangedSinceItWasRead) {
    // Same size as the original, so only the bytes differ.
    const auto sameSizeOtherBytes = [](const std::string& path) {
        std::ofstream(path, std::ios::binary) << "theirs!!\r\n";
    };
    struct Case {
        const char* label;
        std::function<void(const std::string&)> change;
        bool justBeforeRename;
        const char* left; // nullptr: no file
    };
    const Case cases[] = {
        {"other bytes", sameSizeOtherBytes, false, "theirs!!\r\n"},
        {"other bytes, size and time kept",
         [&](const std::string& path) {
             const auto time = fs::last_write_time(path);
             sameSizeOtherBytes(path);
             fs::last_write_time(path, time);
         },
         false, "theirs!!\r\n"},
        {"deleted", [](const std::string& path) { fs::remove(path); }, false, nullptr},
        {"changed after the temporary was written", sameSizeOtherBytes, true, "theirs!!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder d;
        const std::string path = d / "f.txt";
        d.write("f.txt", "original\r\n");
        auto read = files::readFile(path);
        ASSERT_TRUE(read);
        if (c.justBeforeRename)
            files::testing::beforeRename([&] { c.change(path); });
        else
            c.change(path);
        files::Fingerprint written;
        // The first pointer is the fingerprint the file must still match, and the second receives
        // the fingerprint of what was written.
        const Status s = files::replaceFile(path, "mine", {&read->fingerprint, &written});
        files::testing::reset();
        EXPECT_EQ(s.code, ErrorCode::ChangedOnDisk);
        EXPECT_EQ(s.error, "Impossibile scrivere il file " + displayPath(path) +
                               ": il file \xe8 stato modificato da altri dopo la lettura");
        EXPECT_EQ(allEntries(d.path()),
                  c.left ? std::vector<std::string>{"f.txt"} : std::vector<std::string>{});
        if (c.left) {
            EXPECT_EQ(d.read("f.txt"), c.left);
        }
    }
}

TEST_F(FileSystem, ASaveGivesTheReferenceForTheNext) {
    dir.write("f.txt", "original\r\n");
    auto read = files::readFile(dir / "f.txt");
    ASSERT_TRUE(read);
    files::Fingerprint written;
    ASSERT_TRUE(files::replaceFile(dir / "f.txt", "first", {&read->fingerprint, &written}));
    EXPECT_EQ(written, *files::fingerprint(dir / "f.txt"));
    // After a save the old fingerprint no longer matches, and the one received from the save is
    // the reference for the next save.
    EXPECT_EQ(files::replaceFile(dir / "f.txt", "again", {&read->fingerprint}).code,
              ErrorCode::ChangedOnDisk);
    ASSERT_TRUE(files::replaceFile(dir / "f.txt", "second", {&written}));
    EXPECT_EQ(dir.read("f.txt"), "second");
}

// Working copies: written straight, no temporary, nothing left of a failed one; a name already
// there is replaced as copyFile would; one flush for them all.
TEST_F(FileSystem, UnflushedCopiesAndTheirOneFlush) {
    dir.write("MAC/a.mac", "machine a");
    dir.write("MAC/b.mac", "machine b");
    ASSERT_TRUE(files::createFolder(dir / "copie"));
    dir.write("copie/b.mac", "an older copy, longer");
    const fs::path from = dir.path() / "MAC", to = dir.path() / "copie";
    ASSERT_TRUE(unflushed(from / "a.mac", to / "a.mac"));
    ASSERT_TRUE(unflushed(from / "b.mac", to / "b.mac"));
    EXPECT_EQ(allEntries(to), (std::vector<std::string>{"a.mac", "b.mac"}));
    EXPECT_EQ(dir.read("copie/a.mac"), "machine a");
    EXPECT_EQ(dir.read("copie/b.mac"), "machine b");
    EXPECT_TRUE(files::flushAll(dir / "copie"));

    // A write failure injected partway through must leave no c.mac.
    files::testing::failWritesAfter(4);
    const Status full = unflushed(from / "a.mac", to / "c.mac");
    files::testing::reset();
    EXPECT_EQ(full.code, ErrorCode::WriteFailed);
    EXPECT_TRUE(contains(full.error, "c.mac")) << full.error;
    EXPECT_EQ(allEntries(to), (std::vector<std::string>{"a.mac", "b.mac"}));

    const Status missing = unflushed(from / "none.mac", to / "none.mac");
    EXPECT_EQ(missing.code, ErrorCode::Missing);
    EXPECT_TRUE(contains(missing.error, "none.mac")) << missing.error;
    // A destination folder that does not exist gives Missing.
    EXPECT_EQ(unflushed(from / "a.mac", dir.path() / "gone" / "a.mac").code, ErrorCode::Missing);
    files::testing::failFlushes(true);
    // A failed flush names the folder.
    const Status flush = files::flushAll(dir / "copie");
    EXPECT_EQ(flush.code, ErrorCode::WriteFailed);
    EXPECT_TRUE(contains(flush.error, "copie")) << flush.error;
    EXPECT_EQ(files::flushAll(dir / "gone").code, ErrorCode::Missing);
}

// The backup a save keeps is recorded by the save's own folder flush: it does not flush alone.
TEST_F(FileSystem, ABackupCopyIsNotFlushedOnItsOwn) {
    dir.write("p.txt", "as read");
    files::testing::failFlushes(true);
    EXPECT_EQ(files::writeCopy(dir / "p.txtOLD", "as read", dir / "p.txt").code,
              ErrorCode::WriteFailed);
    EXPECT_TRUE(files::writeBackupCopy(dir / "p.txtOLD", "as read", dir / "p.txt"));
    EXPECT_EQ(dir.read("p.txtOLD"), "as read");
    EXPECT_EQ(allEntries(dir.path()), (std::vector<std::string>{"p.txt", "p.txtOLD"}));
}

// The check before a replace hashes the file in pieces; a read hashes it whole. Both must agree
// at every length around the hash's blocks and the read's pieces, and tell one byte apart.
TEST_F(FileSystem, AFileIsTheOneReadWhateverItsLength) {
    std::mt19937 random(7);
    // The sizes sit around 32 bytes and around 2^18 bytes. The piecewise hash of the check and the
    // whole-file hash of the read must therefore meet every place where the two split the data.
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{7}, size_t{31}, size_t{32}, size_t{33}, size_t{100},
          (size_t{1} << 18) - 1, (size_t{1} << 18) + 9, size_t{3} << 18}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        dir.write("f.bin", bytes);
        auto read = files::readFile(dir / "f.bin");
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->bytes == bytes);
        EXPECT_EQ(read->fingerprint.hash, files::contentHash(bytes));
        if (size > 0) {
            std::string other = bytes;
            // Flipping the lowest bit of the middle byte must change the hash.
            other[size / 2] = static_cast<char>(other[size / 2] ^ 1);
            EXPECT_NE(files::contentHash(other), read->fingerprint.hash);
        }
        // The replace succeeds only if the piecewise hash equals the one the read gave.
        EXPECT_TRUE(files::replaceFile(dir / "f.bin", "mine", {&read->fingerprint}));
    }
}

TEST_F(FileSystem, TemporariesHaveOneRecognisableName) {
    // A temporary name is a point, a non-empty original name, the layer's tag and exactly six
    // letters or digits. A missing point, five or seven characters, a hyphen, an empty original
    // name or another tag each fail.
    const std::pair<const char*, bool> names[] = {
        {".f.txt.vantor-tmp-Ab3dE9", true},
        {".PRESSA.MAC.vantor-tmp-000000", true},
        {"f.txt.vantor-tmp-Ab3dE9", false},
        {".f.txt.vantor-tmp-Ab3dE", false},
        {".f.txt.vantor-tmp-Ab3dE9x", false},
        {".f.txt.vantor-tmp-Ab-dE9", false},
        {"..vantor-tmp-Ab3dE9", false},
        {".f.txt.tmpAb3dE9", false},
        {".hidden", false},
        {"f.txt", false},
    };
    for (const auto& [name, temporary] : names)
        EXPECT_EQ(files::isTemporary(name), temporary) << name;
    // The layer's own temporaries are recognised.
    dir.write("f.txt", "x");
    // An interrupted save leaves its temporary. It sorts first because a point comes before f.
    files::testing::interruptBeforeRename(true);
    EXPECT_EQ(files::replaceFile(dir / "f.txt", "y").code, ErrorCode::WriteFailed);
    const auto left = allEntries(dir.path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].rfind(".f.txt.", 0), 0u) << left[0];
    EXPECT_TRUE(files::isTemporary(left[0])) << left[0];
}

TEST_F(FileSystem, StrayTemporariesOfAnInterruptedSaveAreRemoved) {
    dir.write("f.txt", "f");
    dir.write("g.txt", "g");
    dir.write(".hidden", "not ours");
    // Two interrupted saves leave f.txt, g.txt, .hidden and one temporary for each, five entries
    // in all.
    files::testing::interruptBeforeRename(true);
    EXPECT_FALSE(files::replaceFile(dir / "f.txt", "new f"));
    EXPECT_FALSE(files::copyFile(dir / "f.txt", dir / "g.txt"));
    files::testing::reset();
    ASSERT_EQ(allEntries(dir.path()).size(), 5u);
    EXPECT_EQ(dir.read("f.txt"), "f");
    // The next save of f.txt removes its own temporary, not g.txt's.
    ASSERT_TRUE(files::replaceFile(dir / "f.txt", "new f"));
    auto left = allEntries(dir.path());
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[0].rfind(".g.txt.", 0), 0u) << left[0];
    // removeTemporaries takes the rest but leaves .hidden, which is not a temporary.
    ASSERT_TRUE(files::removeTemporaries(dir.str()));
    EXPECT_EQ(allEntries(dir.path()), (std::vector<std::string>{".hidden", "f.txt", "g.txt"}));
    EXPECT_EQ(files::removeTemporaries(dir / "none").code, ErrorCode::Missing);
}

TEST_F(FileSystem, WritingRecordsOfALargeFileKeepsEveryOtherByte) {
    // 3 MiB is 3145728 bytes, which is 37008 whole records of 85 bytes. last = 37009 starts at
    // byte 3145680 and runs past the end.
    const std::string content = randomBytes(3u << 20);
    dir.write("ORBA-GEN.CNF", content);
    giveMark(dir.path() / "ORBA-GEN.CNF");
    const int length = 85;
    const int last = static_cast<int>(content.size() / length) + 1; // partly beyond the end
    // The records are out of order. 772 starts at 771*85 = 65535 and crosses 65536. last+2 takes
    // 90 bytes, cut to 85, and grows the file to 37011*85 = 3145935 bytes, with blanks in the gap.
    const std::vector<files::Record> records = {
        {772, "across 64 KiB"}, // bytes 65535 to 65619
        {15, "ITA"},
        {last + 2, std::string(90, 'z')}, // beyond the end, cut to the record
        {last, "END"},
    };
    ASSERT_TRUE(files::writeRecords(dir / "orba-gen.cnf", length, records));
    std::string expected = content;
    // The expected bytes are built the same way: pad with blanks to the last record, then lay each
    // record, cut to 85, at its offset.
    expected.resize(static_cast<size_t>(last + 2) * length, ' ');
    for (const files::Record& r : records) {
        const std::string text = r.text.substr(0, length);
        expected.replace(static_cast<size_t>(r.number - 1) * length, text.size(), text);
    }
    const std::string written = dir.read("ORBA-GEN.CNF");
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    EXPECT_TRUE(hasMark(dir.path() / "ORBA-GEN.CNF"));
    EXPECT_EQ(*files::readRecord(dir / "ORBA-GEN.CNF", 772, length, 13), "across 64 KiB");
    EXPECT_EQ(allEntries(dir.path()), std::vector<std::string>{"ORBA-GEN.CNF"});
}

TEST_F(FileSystem, ARecordIsReadWithoutReadingTheFile) {
    // A sparse file far larger than the memory: only a read at the record's offset can succeed.
    const std::string path = dir / "ORBA-GEN.CNF";
    // 2^37 bytes, which is 128 GiB. The record number size/85 still fits in an int.
    const std::uintmax_t size = std::uintmax_t{1} << 37;
    {
        std::ofstream(dir.path() / "ORBA-GEN.CNF", std::ios::binary);
        std::error_code ec;
        fs::resize_file(dir.path() / "ORBA-GEN.CNF", size, ec);
        if (ec) GTEST_SKIP() << "this file system has no sparse files of that size";
        const int number = static_cast<int>(size / 85);
        std::fstream file(dir.path() / "ORBA-GEN.CNF",
                          std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(number - 1) * 85);
        file.write("ITA", 3);
        ASSERT_TRUE(file.good());
    }
    // Only a read at the record's offset can succeed on a file this size.
    const auto field = files::readRecord(path, static_cast<int>(size / 85), 85, 3);
    ASSERT_TRUE(field) << field.error();
    EXPECT_EQ(*field, "ITA");
}

// Names on disk are UTF-8 (UTF-16 on Windows); the program names files in Windows-1252, the
// text of the files.
TEST_F(FileSystem, NamesAreWindows1252TextOverUtf8Names) {
    fs::create_directory(dir.path() / "MAC");
    // Names on disk are UTF-8, while listFiles and isFile work with Windows-1252 names.
    std::ofstream(dir.path() / fs::path(u8"MAC/PRESS\u00c8.MAC")) << "x"; // PRESSÈ.MAC
    std::ofstream(dir.path() / fs::path(u8"MAC/\u6a5f.MAC")) << "x"; // a name Windows-1252 lacks
    EXPECT_EQ(files::listFiles(dir / "MAC"), (std::vector<std::string>{"PRESS\xc8.MAC"}));
    // A name with no Windows-1252 form is left out of listFiles and reported separately in its
    // UTF-8 bytes.
    EXPECT_EQ(files::unrepresentableFiles(dir / "MAC"),
              (std::vector<std::string>{"\xe6\xa9\x9f.MAC"}));
    // A lower-case spelling of the accented name still finds the file.
    EXPECT_TRUE(files::isFile(dir.str() + "\\mac\\press\xe8.mac")) << "any case, accents too";
    // A Windows-1252 name given for a new file is created on disk under its UTF-8 name.
    ASSERT_TRUE(files::replaceFile(dir.str() + "\\MAC\\NUOV\xc8.TXT", "y"));
    std::ifstream written(dir.path() / fs::path(u8"MAC/NUOV\u00c8.TXT"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "y");
}

TEST_F(FileSystem, AnAbsoluteNameIsNotPutUnderTheFolder) {
    // Only a relative name is put under the folder. POSIX, drive-letter and double-backslash names
    // are returned unchanged.
    EXPECT_EQ(files::inFolder("/inst/", "LASER.TXT"), "/inst/LASER.TXT");
    EXPECT_EQ(files::inFolder("/inst/", "/other/LASER.TXT"), "/other/LASER.TXT");
    EXPECT_EQ(files::inFolder("C:\\inst\\", "D:\\pp\\LASER.TXT"), "D:\\pp\\LASER.TXT");
    EXPECT_EQ(files::inFolder("/inst/", "\\\\server\\LASER.TXT"), "\\\\server\\LASER.TXT");
}

} // namespace
