/*
 * Checks the text rules for parameter-file lines: splitting a line into fields, cleaning a value,
 * telling which key a line belongs to and splitting off a trailing comment, plus the file lookup
 * built on them. Most tests are tables of cases, each run through one function and compared, with
 * the input streamed into the failure message so the failing case is named. The lookup tests use a
 * fixture with a temporary folder and scripted dialogs, whose recorded messages show what the user
 * would have been told.
 */
#include "paramfile/Formato.h"
#include "common/Percorsi.h"
#include "state/FileMessages.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// The cases show that blanks at the start and end of the line are dropped, and so are blanks just
// after a separator, but blanks before a separator stay in the field ("| 2 |" gives "2 "). A
// trailing separator adds no empty field, a lone "|" gives one empty field, and a blank-only line
// gives none.
TEST(DividiCampi, SplitsAtTheSeparatorKeepingBlanksBeforeIt) {
    struct Case {
        std::string text, sep;
        Fields fields;
    };
    const Case cases[] = {
        {"  NAME|1| 2 |3  ", "|", {"NAME", "1", "2 ", "3"}},
        {"A | B|C", "|", {"A ", "B", "C"}},
        {"A||C", "|", {"A", "", "C"}},
        {"A|B|", "|", {"A", "B"}},
        {"NAME", "|", {"NAME"}},
        {"|", "|", {""}},
        {"", "|", {}},
        {"   ", "|", {}},
        {"7=A=B|note", "=", {"7", "A", "B|note"}},
        {"a\t|b", "|", {"a\t", "b"}},
        {"1,2,3", ",", {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Pre-filled so the checks can see that fields are written from index 1, index 0 is left
        // alone, and every slot past the last field is emptied.
        std::vector<std::string> campi = {"zero", "old1", "old2", "old3", "old4", "old5"};
        // Starts at -1 so a call that never sets the count fails the check below.
        int16_t n = -1;
        DividiCampi(text, c.sep, campi, n);
        // DividiCampi consumes its input, so the text is expected to be empty afterwards.
        EXPECT_EQ(text, "");
        ASSERT_EQ(n, static_cast<int16_t>(c.fields.size())) << c.text;
        EXPECT_EQ(campi[0], "zero");
        for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(campi[i + 1], c.fields[i]) << c.text;
        for (size_t i = c.fields.size() + 1; i < campi.size(); ++i)
            EXPECT_EQ(campi[i], "") << c.text;
    }
}

// 40 numbers after "BOTOLA" make 41 fields, but campi starts with only 13 slots, so DividiCampi
// must grow it to at least 42 entries and put "40" at index 41.
TEST(DividiCampi, GrowsForLongLinesWithoutLosingFields) {
    std::string line = "BOTOLA";
    for (int i = 1; i <= 40; ++i) line += "|" + std::to_string(i);
    std::vector<std::string> campi(13);
    int16_t n = 0;
    DividiCampi(line, "|", campi, n);
    ASSERT_EQ(n, 41);
    EXPECT_EQ(campi[41], "40");
}

// Trimming comes before the cuts, so in "ABC 'x" the blank before the apostrophe survives as "ABC
// ". In "A\tB'c" the apostrophe cut leaves "A\tB", and the tab cut then leaves "A".
TEST(PulisciValore, TrimsThenCutsAtApostropheThenTab) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : {Case{"  ABC  ", "ABC"}, Case{"ABC 'x", "ABC "}, Case{"A\tB'c", "A"},
                          Case{"LASER.TXT 'text", "LASER.TXT "}, Case{"'", ""}, Case{"", ""}})
        EXPECT_EQ(PulisciValore(c.in), c.out) << c.in;
}

class LeggiParametroTest : public ::testing::Test {
protected:
    TempFolder dir;
    DialoghiScriptati d;
    // Ends in a backslash; both the file path and the installation folder passed to LeggiParametro
    // are built on it.
    std::string base() const { return dir.str() + "\\"; }
    // index picks which field after the key is returned, and 1 is the first value.
    std::string read(const std::string& name, const std::string& key, int16_t index = 1) {
        return LeggiParametro(base() + name, key, index, base(), d);
    }
};

// The line starting with an apostrophe and the lower-case line are skipped, and the first
// exact-case match wins over the later "SECOND". The file is written as MAC/P.MAC and still found
// as "mac\\p.mac".
TEST_F(LeggiParametroTest, ReadsTheFirstExactCaseMatch) {
    dir.write("MAC/P.MAC", "'TXTPOST-PROCESSOR|NO\r\ntxtpost-processor|LOWER\r\n"
                           "TXTPOST-PROCESSOR|LASER.TXT 'text\r\nTXTPOST-PROCESSOR|SECOND\r\n"
                           "POST-PROCESSOR|PPR.EXE|X\r\n");
    EXPECT_EQ(read("MAC\\P.MAC", "TXTPOST-PROCESSOR"), "LASER.TXT ");
    EXPECT_EQ(read("mac\\p.mac", "POST-PROCESSOR", 2), "X");
    // POST-PROCESSOR has only two values, so index 3 gives an empty string, which differs from the
    // text returned for a key that is absent.
    EXPECT_EQ(read("MAC\\P.MAC", "POST-PROCESSOR", 3), "");
    EXPECT_EQ(read("MAC\\P.MAC", "CUSTOMPAR"), "Parametro inesistente");
    dir.write("l.txt", "txtpost-processor|a\r\n");
    EXPECT_EQ(read("l.txt", "TXTPOST-PROCESSOR"), "Parametro inesistente");
    EXPECT_TRUE(d.messages.empty());
}

TEST_F(LeggiParametroTest, FindsTheLastLineWithOrWithoutLineEnd) {
    dir.write("a.txt", "X|1\r\nCUSTOMPAR|A.INI");
    dir.write("b.txt", "X|1\r\nCUSTOMPAR|B.INI\r\n");
    dir.write("c.txt", "X|1\nCUSTOMPAR|C.INI\n"); // a lone LF ends a line too
    EXPECT_EQ(read("a.txt", "CUSTOMPAR"), "A.INI");
    EXPECT_EQ(read("b.txt", "CUSTOMPAR"), "B.INI");
    EXPECT_EQ(read("c.txt", "CUSTOMPAR"), "C.INI");
}

// A missing file is the only failure that shows a message. Its text names the path as given and
// the installation folder, passed through displayPath.
TEST_F(LeggiParametroTest, MissingFileShowsTheMessageOtherFailuresAreSilent) {
    EXPECT_EQ(read("MAC\\NONE.MAC", "TXTPOST-PROCESSOR"), "");
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].text,
              displayPath("Non esiste il file MAC/NONE.MAC\nTrovarlo e metterlo nella cartella " +
                          dir.str() + "/"));
    EXPECT_EQ(d.messages[0].title, "File non trovato");
    // An empty file and the folder itself both give an empty value, and the message count stays at
    // one.
    dir.write("empty.txt", "");
    EXPECT_EQ(read("empty.txt", "CUSTOMPAR"), "");
    EXPECT_EQ(read("", "CUSTOMPAR"), ""); // the installation folder itself
    EXPECT_EQ(d.messages.size(), 1u);
}

// startsWithName is a case-insensitive prefix test that skips no blanks, while startsWithNameExact
// also compares case. isLineOf needs the name to be the whole key, ended by the separator, a
// blank, a tab, an apostrophe or the end of the line. With "=" as separator, "|" does not end the
// key, and an empty line or empty name never matches.
TEST(LineRules, PrefixKeyAndWholeNameRules) {
    EXPECT_TRUE(startsWithName("pinzeup|1", "PINZE"));
    EXPECT_FALSE(startsWithName(" PINZE|1", "PINZE"));
    EXPECT_FALSE(startsWithNameExact("pinze|1", "PINZE"));
    struct Case {
        std::string line, name, sep;
        bool belongs;
    };
    const Case cases[] = {
        {"PINZE|1", "PINZE", "|", true},     {"pinze |1", "PINZE", "|", true},
        {"PINZEUP|1", "PINZE", "|", false},  {"XTORNIO1|5", "XTORNIO", "|", false},
        {"PINZE", "PINZE", "|", true},       {"PINZE'c", "PINZE", "|", true},
        {"PINZE\t|1", "PINZE", "|", true},   {"12=A=B", "1", "=", false},
        {"1=A=B", "1", "=", true},           {"1|A", "1", "=", false},
        {"ENDPINZE", "ENDPINZE", "|", true}, {"", "PINZE", "|", false},
        {"PINZE|1", "", "|", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isLineOf(c.line, c.name, c.sep), c.belongs) << c.line;
    // ChiaveRiga drops the blanks around the key, upper-cases it and stops at the separator or at
    // a blank.
    EXPECT_EQ(ChiaveRiga("  pinze |1|2", "|"), "PINZE");
    EXPECT_EQ(ChiaveRiga("maxpar=10", "="), "MAXPAR");
    EXPECT_EQ(ChiaveRiga(" BEGINPINZE ", "|"), "BEGINPINZE");
    EXPECT_TRUE(keyIs(" Pinze |1", "PINZE", "|"));
    EXPECT_FALSE(keyIs("PINZEUP|1", "PINZE", "|"));
    EXPECT_FALSE(keyIs("'PINZE|1", "PINZE", "|"));
    // keyIs is ChiaveRiga compared, without making the key.
    for (const char* line : {" Pinze |1", "PINZE", "  ", "", "pinz\xe8|1", "PINZ|1", "A=B", " =x"})
        for (const char* name : {"PINZE", "PINZ\xc8", "PINZ", "A", "", "pinze"})
            for (const char* sep : {"|", "=", ""})
                EXPECT_EQ(keyIs(line, name, sep), ChiaveRiga(line, sep) == name)
                    << line << " " << name << " " << sep;
}

// An apostrophe starts a comment under either separator. With "=", a "|" also starts one, but only
// when there is no apostrophe ("5=A=B|x'y" cuts at the apostrophe). The body keeps the blank
// before the mark, and "PINZE'" gives an empty comment rather than none.
TEST(LineRules, TrailingCommentMark) {
    struct Case {
        std::string line, sep, body;
        std::optional<std::string> comment;
    };
    const Case cases[] = {
        {"PINZE|1|2 'clamps", "|", "PINZE|1|2 ", "clamps"},
        {"PINZE|1|2", "|", "PINZE|1|2", std::nullopt},
        {"5=A=B|note", "=", "5=A=B", "note"},
        {"5=A=B|x'y", "=", "5=A=B|x", "y"},
        {"5|A|B", "|", "5|A|B", std::nullopt},
        {"PINZE'", "|", "PINZE", ""},
    };
    for (const Case& c : cases) {
        const LineParts parts = splitTrailingComment(c.line, c.sep);
        EXPECT_EQ(parts.body, c.body) << c.line;
        EXPECT_EQ(parts.comment, c.comment) << c.line;
    }
}

// The blank line breaks the run, so 'a is dropped, and a line that is not a comment clears what is
// left.
TEST(LineRules, CommentRunKeepsOnlyTheLinesDirectlyAbove) {
    CommentRun run;
    for (const char* l : {"'a", "", "'b", "'c"}) run.feed(l);
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"'b", "'c"}));
    run.feed("OTHER|1");
    EXPECT_TRUE(run.lines().empty());
}

} // namespace
