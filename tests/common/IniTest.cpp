/*
 * Tests the INI readers LeggiIni and IniLetto and the writers ScriviIni and writeIniKeys against
 * files in a temporary folder, checking both what they return and the exact bytes left on disk.
 * Sections and keys match without regard to case, the first match wins, and anything missing gives
 * the caller's default. A LeggiIni read also makes sure the file holds an empty APPLICATION key in
 * a CONFIGURA section, adding one if needed. Writes touch only the line they set, replace the file
 * only when its content changes, and leave it as it was when it is read-only, a folder, in a
 * missing folder, or when an injected failure hits.
 */
#include "common/Ini.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "common/Sistema.h"
#include "support/FileWitness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The exact bytes a read appends when the file has no CONFIGURA section; whole files are compared
// against it, so the CRLF endings and key order matter.
const std::string marker = "[CONFIGURA]\r\nAPPLICATION=\r\n";

class Ini : public ::testing::Test {
protected:
    // Both resets are needed because some tests point folderless names at another folder or inject
    // failures, and an ASSERT that stops a test early would otherwise leave them set for the next
    // one.
    void TearDown() override {
        setSystemFolder("");
        files::testing::reset();
    }

    TempFolder dir;
};

TEST_F(Ini, ReadsTheFirstMatchingSectionAndKeyWithoutRegardToCase) {
    // The s suffix on the Nullo line makes the whole concatenated literal a std::string that keeps
    // the embedded NUL; without it the text would stop at the NUL and the later sections would
    // never reach the file. The file mixes CRLF, bare LF and bare CR endings, and includes a
    // header with no closing bracket.
    const std::string content = "; comment=1\r\n"
                                "[Generale]\r\n"
                                "Lingua = IT \r\n"
                                "\tSpazi\t=\t  a b  \t\r\n"
                                "Virgolette=\" c \"\r\n"
                                "Apice='d'\r\n"
                                "Sola=\"\r\n"
                                "Uguale=x=y\r\n"
                                "Vuota=\r\n"
                                "SenzaUguale\r\n"
                                ";Commento=no\r\n"
                                "Doppia=prima\r\n"
                                "doppia=seconda\r\n"
                                "Citt\xe0=Modena\r\n"
                                "Byte=\xe8\x80\xff\r\n"
                                "Nullo=ab\0cd\r\n"s
                                "[ generale ]\r\n"
                                "Lingua=EN\r\n"
                                "SoloQui=1\r\n"
                                "[Aperta\r\n"
                                "K=aperta\r\n"
                                "[Lf]\n"
                                "K=lf\n"
                                "[Cr]\r"
                                "K=cr\r";
    dir.write("a.ini", content);
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    // Blanks and tabs around a value are trimmed, and a matching pair of double quotes is stripped
    // but single quotes and a lone quote stay. Only the first "=" splits the line, and a line with
    // no "=" or one starting with ";" is no key. The first duplicate key wins, a value ends at a
    // NUL, and a second section whose trimmed name matches is ignored.
    const Case cases[] = {
        {"GENERALE", "LINGUA", "IT"},
        {"generale", "spazi", "a b"},
        {"Generale", "Virgolette", " c "},
        {"Generale", "Apice", "'d'"},
        {"Generale", "Sola", "\""},
        {"Generale", "Uguale", "x=y"},
        {"Generale", "Vuota", ""},
        {"Generale", "SenzaUguale", "def"},
        {"Generale", ";Commento", "def"},
        {"Generale", "DOPPIA", "prima"},
        {"Generale", "CITT\xc0", "Modena"},
        {"Generale", "Byte", "\xe8\x80\xff"},
        {"Generale", "Nullo", "ab"},
        {"Generale", "SoloQui", "def"}, // only the first section of a name counts
        {"Generale", "Manca", "def"},
        {"Manca", "Lingua", "def"},
        {"Aperta", "K", "aperta"},
        {"Lf", "K", "lf"},
        {"Cr", "K", "cr"},
        {" Generale ", " Lingua ", "IT"},
    };
    // The reader for many look-ups follows the same rules and leaves no mark in the file.
    const IniLetto letto = IniLetto::read(dir / "a.ini");
    // value returns an optional, so value_or("def") turns an absent key into the same default
    // LeggiIni is given, letting one table check both readers.
    for (const auto& c : cases)
        EXPECT_EQ(letto.value(c.section, c.key).value_or("def"), c.expected)
            << c.section << "/" << c.key;
    // Checked before the LeggiIni loop, because LeggiIni may append the marker to a file that
    // lacks it.
    EXPECT_EQ(dir.read("a.ini"), content);
    for (const auto& c : cases)
        EXPECT_EQ(LeggiIni(c.section, c.key, "def", dir / "a.ini"), c.expected)
            << c.section << "/" << c.key;
}

// The 300 characters sit inside quotes, so 255 is counted after the quotes are stripped.
TEST_F(Ini, ReadCutsValuesAndDefaultsTo255Characters) {
    const std::string longText(300, 'x');
    dir.write("a.ini", "[S]\r\nK=\"" + longText + "\"\r\n");
    EXPECT_EQ(LeggiIni("S", "K", "", dir / "a.ini"), std::string(255, 'x'));
    // A default is cut to 255 characters too, and a default with an embedded NUL ends at the NUL.
    EXPECT_EQ(LeggiIni("S", "Missing", longText, dir / "a.ini"), std::string(255, 'x'));
    EXPECT_EQ(LeggiIni("S", "Missing", "ab\0cd"s, dir / "a.ini"), "ab");
}

TEST_F(Ini, ReadOfAMissingFileCreatesOnlyTheMarker) {
    EXPECT_EQ(LeggiIni("S", "K", "def", dir / "nuovo.ini"), "def");
    // A missing file in an existing folder is created holding only the marker, and the default is
    // still returned.
    EXPECT_EQ(dir.read("nuovo.ini"), marker);
    // No folder, no file: nothing is created.
    EXPECT_EQ(LeggiIni("S", "K", "def", dir / "manca/nuovo.ini"), "def");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "manca"));
}

TEST_F(Ini, ReadLeavesAnEmptyApplicationKey) {
    struct Case {
        std::string before, after;
    };
    // A last line with no ending gets CRLF before the marker, and an LF file still gets a CRLF
    // marker. An existing CONFIGURA section, in any case, keeps its own spelling and the blanks
    // before "=" while its value is emptied. A missing key goes after the section's last non-blank
    // line, ahead of the blank lines. A quoted empty value is rewritten as truly empty.
    const Case cases[] = {
        {"", marker},
        {"[A]\r\nK=1\r\n", "[A]\r\nK=1\r\n" + marker},
        {"[A]\r\nK=1", "[A]\r\nK=1\r\n" + marker},
        {"[A]\nK=1\n", "[A]\nK=1\n" + marker},
        {"[configura]\r\nAltro=1\r\napplication = PROG \r\n; nota\r\n\r\n[B]\r\n",
         "[configura]\r\nAltro=1\r\napplication = \r\n; nota\r\n\r\n[B]\r\n"},
        {"[CONFIGURA]\r\nAltro=1\r\n; nota\r\n\r\n \t\r\n[B]\r\nX=2\r\n",
         "[CONFIGURA]\r\nAltro=1\r\n; nota\r\nAPPLICATION=\r\n\r\n \t\r\n[B]\r\nX=2\r\n"},
        {"[CONFIGURA]\r\nAltro=1", "[CONFIGURA]\r\nAltro=1\r\nAPPLICATION=\r\n"},
        {"[CONFIGURA]\r\nAPPLICATION=\"\"\r\n", "[CONFIGURA]\r\nAPPLICATION=\r\n"},
    };
    for (const auto& c : cases) {
        dir.write("a.ini", c.before);
        // The looked-up key does not matter here; only what the read leaves in the file is
        // checked.
        LeggiIni("A", "K", "", dir / "a.ini");
        EXPECT_EQ(dir.read("a.ini"), c.after) << c.before;
    }
}

TEST_F(Ini, ReadDoesNotRewriteAFileThatAlreadyHasTheMarker) {
    dir.write("a.ini", "[S]\nK=1\n[CONFIGURA]\r\nAPPLICATION=\r\n");
    // The witness is taken before the read, so any replacement of the file would show in sameFile.
    const FileWitness before(dir.path() / "a.ini");
    EXPECT_EQ(LeggiIni("S", "K", "", dir / "a.ini"), "1");
    EXPECT_TRUE(before.sameFile());
    // Blanks around both the key and its value still count as an empty APPLICATION key, so the
    // file stays byte for byte.
    dir.write("b.ini", "[Configura]\r\n Application = \t\r\n");
    const FileWitness blanks(dir.path() / "b.ini");
    LeggiIni("S", "K", "", dir / "b.ini");
    EXPECT_TRUE(blanks.sameFile());
    EXPECT_EQ(dir.read("b.ini"), "[Configura]\r\n Application = \t\r\n");
}

TEST_F(Ini, WriteChangesOnlyTheKeyItSets) {
    struct Case {
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // A NUL, a high byte, a bare CR before a CRLF and an LF-only header, all of which must survive
    // a rewrite of one other line.
    const std::string mixed = "; intestazione \xe8\r\n[A]\nK=vecchio\r\nZ=\0\x80\r\r\n\r\n"s;
    // New keys and sections are always written with CRLF, even into an LF file. A key missing from
    // the first section of a name is added there, not set in a later section of the same name.
    const Case cases[] = {
        // The value is replaced; other line endings, comments, blank lines and bytes stay.
        {mixed, "a", "k", "nuovo", "; intestazione \xe8\r\n[A]\nK=nuovo\r\nZ=\0\x80\r\r\n\r\n"s},
        // The line keeps its own spelling of the key and its blanks before "=".
        {"[A]\r\n  Chiave = 1 ; x\r\n", "A", "CHIAVE", "2", "[A]\r\n  Chiave = 2\r\n"},
        // An empty value keeps the key.
        {"[A]\r\nK=1\r\n", "A", "K", "", "[A]\r\nK=\r\n"},
        // A new key goes after the section's last non-blank line.
        {"[A]\r\nX=1\r\n;c\r\n\r\n\r\n[B]\r\nK=1\r\n", "A", "K", "v",
         "[A]\r\nX=1\r\n;c\r\nK=v\r\n\r\n\r\n[B]\r\nK=1\r\n"},
        {"[A]\r\n\r\n[B]\r\n", "A", "K", "v", "[A]\r\nK=v\r\n\r\n[B]\r\n"},
        {"[A]\r\nX=1", "A", "K", "v", "[A]\r\nX=1\r\nK=v\r\n"},
        // A new section goes at the end, on a line of its own.
        {"[A]\r\nX=1\r\n", "B", "K", "v", "[A]\r\nX=1\r\n[B]\r\nK=v\r\n"},
        {"[A]\r\nX=1", "B", "K", "v", "[A]\r\nX=1\r\n[B]\r\nK=v\r\n"},
        {"[A]\nX=1\n", "B", "K", "v", "[A]\nX=1\n[B]\r\nK=v\r\n"},
        {"", "B", "K", "v", "[B]\r\nK=v\r\n"},
        // Only the first of duplicate sections and keys is changed.
        {"[A]\r\nK=1\r\nK=2\r\n[A]\r\nK=3\r\n", "A", "K", "9",
         "[A]\r\nK=9\r\nK=2\r\n[A]\r\nK=3\r\n"},
        {"[A]\r\nX=1\r\n[a]\r\nK=3\r\n", "A", "K", "9", "[A]\r\nX=1\r\nK=9\r\n[a]\r\nK=3\r\n"},
        // A comment that looks like the key is not the key.
        {"[A]\r\n;K=1\r\n", "A", "K", "2", "[A]\r\n;K=1\r\nK=2\r\n"},
        // A header without "]" names the section up to the end of its line.
        {"[A\r\nK=1\r\n", "A", "K", "2", "[A\r\nK=2\r\n"},
        {"[Citt\xe0]\r\nK=1\r\n", "CITT\xc0", "K", "2", "[Citt\xe0]\r\nK=2\r\n"},
    };
    for (const auto& c : cases) {
        dir.write("a.ini", c.before);
        ScriviIni(c.section, c.key, c.value, dir / "a.ini");
        EXPECT_EQ(dir.read("a.ini"), c.after) << c.before;
    }
}

TEST_F(Ini, WriteOfTheSameValueDoesNotRewriteTheFile) {
    dir.write("a.ini", "[A]\r\nK=1\r\n");
    const FileWitness before(dir.path() / "a.ini");
    // A lower-case section and key match "[A]" and "K"; with the same value nothing is written.
    ScriviIni("a", "k", "1", dir / "a.ini");
    EXPECT_TRUE(before.sameFile());
    ScriviIni("a", "k", "2", dir / "a.ini");
    EXPECT_EQ(dir.read("a.ini"), "[A]\r\nK=2\r\n");
    EXPECT_FALSE(before.sameFile()) << "a change replaces the file";
}

TEST_F(Ini, WriteCreatesTheFileOnlyInAnExistingFolder) {
    ScriviIni("Sezione", "Chiave", "", dir / "nuovo.ini");
    // A write creates the file but never adds the marker; only reads do.
    EXPECT_EQ(dir.read("nuovo.ini"), "[Sezione]\r\nChiave=\r\n");
    ScriviIni("S", "K", "1", dir / "manca/nuovo.ini");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "manca"));
}

TEST_F(Ini, ReadOnlyFileIsReadButNeverChanged) {
    const std::string content = "[S]\r\nK=1\r\n";
    dir.write("ro.ini", content);
    // Removing the write bits makes the file read-only. Both a changed key and a new section are
    // refused, and the permissions are still 0444 afterwards, so no writer clears read-only behind
    // the scenes.
    std::filesystem::permissions(dir.path() / "ro.ini", std::filesystem::perms(0444));
    EXPECT_EQ(LeggiIni("S", "K", "def", dir / "ro.ini"), "1");
    ScriviIni("S", "K", "2", dir / "ro.ini");
    ScriviIni("T", "K", "2", dir / "ro.ini");
    EXPECT_EQ(dir.read("ro.ini"), content);
    EXPECT_EQ(std::filesystem::status(dir.path() / "ro.ini").permissions(),
              std::filesystem::perms(0444));
}

TEST_F(Ini, UnreadableFileGivesTheDefaultAndIsLeftAlone) {
    // A folder that merely has an INI name is unreadable: the read gives the default and the write
    // creates nothing inside it. An empty path gives the default as well.
    std::filesystem::create_directory(dir.path() / "cartella.ini");
    EXPECT_EQ(LeggiIni("S", "K", "def", dir / "cartella.ini"), "def");
    ScriviIni("S", "K", "1", dir / "cartella.ini");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "cartella.ini"));
    EXPECT_EQ(LeggiIni("S", "K", "def", ""), "def");
}

TEST_F(Ini, FailedWriteLeavesTheFileAsItWas) {
    dir.write("a.ini", "[S]\r\nK=1\r\n");
    // The final rename fails, so the new content never replaces the file.
    files::testing::failRenames(true);
    ScriviIni("S", "K", "2", dir / "a.ini");
    EXPECT_EQ(LeggiIni("S", "K", "", dir / "a.ini"), "1");
    EXPECT_EQ(dir.read("a.ini"), "[S]\r\nK=1\r\n");
    // Cleared first, so that only the write-count failure acts in the second attempt.
    files::testing::reset();
    files::testing::failWritesAfter(3);
    ScriviIni("S", "K", "2", dir / "a.ini");
    EXPECT_EQ(dir.read("a.ini"), "[S]\r\nK=1\r\n");
}

TEST_F(Ini, KeysWrittenTogetherGoInOneReplaceOrNotAtAll) {
    dir.write("a.ini", "[A]\r\nY=0\r\n[B]\r\nK=1\r\n");
    // Y is set empty in place, and X then Z, absent before, follow it in the given order ahead of
    // [B]; the lower-case "a" matches "[A]".
    ASSERT_TRUE(writeIniKeys("a", {{"X", "1"}, {"Y", ""}, {"Z", "3"}}, dir / "a.ini"));
    EXPECT_EQ(dir.read("a.ini"), "[A]\r\nY=\r\nX=1\r\nZ=3\r\n[B]\r\nK=1\r\n");
    const FileWitness unchanged(dir.path() / "a.ini");
    // "x" matches X without regard to case and the value is the same, so the call succeeds without
    // replacing the file.
    ASSERT_TRUE(writeIniKeys("A", {{"x", "1"}}, dir / "a.ini"));
    EXPECT_TRUE(unchanged.sameFile());

    // A failure partway through a two-key change leaves both old values: the keys are never
    // updated one without the other.
    files::testing::failWritesAfter(5);
    EXPECT_FALSE(writeIniKeys("A", {{"X", "2"}, {"Z", "4"}}, dir / "a.ini"));
    files::testing::reset();
    EXPECT_EQ(dir.read("a.ini"), "[A]\r\nY=\r\nX=1\r\nZ=3\r\n[B]\r\nK=1\r\n");
}

TEST_F(Ini, AFailedKeyWriteNamesTheFile) {
    dir.write("ro.ini", "[S]\r\nK=1\r\n");
    std::filesystem::permissions(dir.path() / "ro.ini", std::filesystem::perms(0444));
    std::filesystem::create_directory(dir.path() / "cartella.ini");
    struct Case {
        std::string file;
        ErrorCode code;
    };
    // Each kind of failure has its own code, and every message carries the file's displayPath.
    const Case cases[] = {
        {dir / "ro.ini", ErrorCode::ReadOnly},
        {dir / "manca/nuovo.ini", ErrorCode::Missing},
        {dir / "cartella.ini", ErrorCode::NotAFile},
    };
    for (const Case& c : cases) {
        const Status s = writeIniKeys("S", {{"K", "2"}}, c.file);
        EXPECT_EQ(s.code, c.code) << c.file;
        EXPECT_NE(s.error.find(displayPath(c.file)), std::string::npos) << s.error;
    }
    EXPECT_EQ(dir.read("ro.ini"), "[S]\r\nK=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "manca"));
    // An empty path yields a failing Status rather than a write anywhere.
    EXPECT_FALSE(writeIniKeys("S", {{"K", "2"}}, ""));
}

TEST_F(Ini, FolderlessNamesLiveInTheSystemFolder) {
    TempFolder system;
    // With this set, a name with no folder resolves inside it, matching an existing file without
    // regard to case.
    setSystemFolder(system.str());
    system.write("Veltra.ini", "[Macchina]\r\nModo=2\r\n");
    EXPECT_EQ(LeggiIni("MACCHINA", "MODO", "0", "VELTRA.INI"), "2");
    EXPECT_EQ(system.read("Veltra.ini"), "[Macchina]\r\nModo=2\r\n" + marker);
    ScriviIni("Finestra", "Sinistra", "10", "DORSEN.INI");
    // A new file keeps the spelling it was given and is created in the system folder, not in the
    // test's own folder.
    EXPECT_EQ(system.read("DORSEN.INI"), "[Finestra]\r\nSinistra=10\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DORSEN.INI"));
}

TEST_F(Ini, PathsWithEitherSeparatorAreFoundWithoutRegardToCase) {
    dir.write("Mac/Punz.ini", "[S]\r\nK=1\r\n");
    // Backslashes and another case reach the same file as the forward-slash name.
    EXPECT_EQ(LeggiIni("S", "K", "", dir.str() + "\\MAC\\PUNZ.INI"), "1");
    ScriviIni("S", "K", "2", dir.str() + "/mac/punz.Ini");
    // The marker comes from the read above; the write alone would not add it, so the order of the
    // two calls matters.
    EXPECT_EQ(dir.read("Mac/Punz.ini"), "[S]\r\nK=2\r\n" + marker);
}

// An accented folder: UTF-8 on the disk, Windows-1252 in the program, read and written in place.
TEST_F(Ini, AnAccentedFolderIsReadAndWrittenInPlace) {
    // The folder is created with its UTF-8 name on disk and then named in the program's encoding
    // and case. The read and the write must both reach the same file, with no second folder made.
    dir.write("Citt\xc3\xa0/Punz.ini", "[S]\r\nK=1\r\n");
    const std::string file = dir.str() + "\\CITT\xc0\\PUNZ.INI";
    EXPECT_EQ(LeggiIni("S", "K", "", file), "1");
    ScriviIni("S", "K", "2", file);
    EXPECT_EQ(dir.read("Citt\xc3\xa0/Punz.ini"), "[S]\r\nK=2\r\n" + marker);
}

} // namespace
