/*
 * Tests how one parameter's lines are rewritten in a machine, INI or text file. First come the
 * helpers: UnisciRiga joins a table row into a line, MantieniCommento carries the old trailing
 * comment across, and NomeCopiaOld names the timed backup. Table-driven cases then pass a file, a
 * ParametroCorrente request and the editor's rows to RiscriviParametro and compare the whole
 * result. The Riscrivi fixture covers the backup copy, read-only files, injected write failures,
 * lines changed on disk since the read, line endings and a long file. A successful save sets Righe
 * to 0; a failed one leaves it for another try.
 */
#include "machine/Riscrittura.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "machine/LinesHelper.h"
#include "state/ParametroCorrente.h"
#include "state/TabellaValori.h"
#include "support/DialoghiScriptati.h"
#include "support/InjectedFailures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace tipo_editor;

// RigheLette defaults to righe when lette is left at -1; a smaller lette means rows were added,
// and a larger one means rows were dropped. For example request("PINZE", Lista, 3, 0, 1) read one
// line and writes none, deleting it. Only turret requests drop the comment.
ParametroCorrente request(std::string nome, int tipo, int numCampi, int righe, int lette = -1) {
    ParametroCorrente p;
    p.Nome = std::move(nome);
    p.TipoEditor = tipo;
    p.NumCampi = numCampi;
    p.Righe = righe;
    p.RigheLette = lette < 0 ? righe : lette;
    p.SenzaCommento = tipo == Torretta;
    return p;
}

// Row r of the table gets rows[r]; an empty vector leaves that row empty.
TabellaValori table(const std::vector<Lines>& rows) {
    TabellaValori t;
    for (size_t r = 0; r < rows.size(); ++r) t.impostaRiga(r, rows[r]);
    return t;
}

TEST(UnisciRiga, JoinsTheShownFieldsAndKeepsTheFieldsBeyond) {
    const TabellaValori t = table({{"K", "1", "2", "3", "4", "5"}, {"K", "", ""}, {}});
    // NumCampi counts the name: MatriceRighe with 5 shows K and four values, and Lista with 3
    // shows K and two, yet both write all six fields. The empty row 2 gives NumCampi - 1 = 2
    // separators.
    EXPECT_EQ(UnisciRiga(0, "|", request("K", MatriceRighe, 5, 1), t), "K|1|2|3|4|5");
    EXPECT_EQ(UnisciRiga(0, "=", request("K", Lista, 3, 1), t), "K=1=2=3=4=5");
    EXPECT_EQ(UnisciRiga(1, "|", request("K", Lista, 3, 1), t), "K||");
    EXPECT_EQ(UnisciRiga(2, "|", request("K", Lista, 3, 1), t), "||");
    // The turret's rows are rebuilt by its editor: nothing beyond NumCampi.
    EXPECT_EQ(UnisciRiga(0, "|", request("K", Torretta, 3, 1), t), "K|1|2");
}

TEST(MantieniCommento, CarriesTheOldTailFromItsFirstApostrophe) {
    // The carried comment starts at the first apostrophe, so the blanks before it go and later
    // apostrophes stay; with true nothing is carried.
    EXPECT_EQ(MantieniCommento("A|5  'five 'x", "A|6", false), "A|6'five 'x");
    EXPECT_EQ(MantieniCommento("A|5", "A|6", false), "A|6");
    EXPECT_EQ(MantieniCommento("A|5 'c", "A|6", true), "A|6");
}

TEST(NomeCopiaOld, AddsOldAndTheTimeInTwoDigits) {
    std::tm ora{};
    ora.tm_hour = 9;
    ora.tm_min = 7;
    ora.tm_sec = 5;
    // Hour 9, minute 7 and second 5 become 09_07_05 after ".OLD".
    EXPECT_EQ(NomeCopiaOld("/x/M.MAC", ora), "/x/M.MAC.OLD09_07_05");
}

struct WriteCase {
    const char* what;
    const char* fileName;
    Lines before;
    ParametroCorrente request;
    std::vector<Lines> rows;
    Lines after;
};

class RiscriviCases : public ::testing::TestWithParam<WriteCase> {};

// Each case saves once from a CRLF file and checks the lines read back and the exact bytes; the
// separator is "=" for names ending in INI and "|" otherwise.
TEST_P(RiscriviCases, RewritesOnlyTheParametersLines) {
    const WriteCase& c = GetParam();
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.write(c.fileName, crlf(c.before));
    ParametroCorrente p = c.request;
    DialoghiScriptati d;
    const std::string sep = std::string(c.fileName).ends_with("INI") ? "=" : "|";
    ASSERT_TRUE(RiscriviParametro(dir / c.fileName, sep, p, table(c.rows), d).ok);
    EXPECT_EQ(*files::readLines(dir / c.fileName), c.after);
    EXPECT_EQ(dir.read(c.fileName), crlf(c.after));
    // On success Righe is reset to 0 and no message is shown.
    EXPECT_EQ(p.Righe, 0);
    EXPECT_TRUE(d.messages.empty());
}

// The grown block keeps its two lines read (RigheLette 2) and puts rows 2 and 3 just before
// ENDPINZE. In the matrix cases, the added fourth-value row gets no fifth value, and rows beyond
// Righe lose their lines. A missing kind-11 block is appended as its name line, its rows and
// PCEND. The turret's header keeps only NumCampi fields.
const WriteCase writeCases[] = {
    {"one value keeps its trailing comment",
     "M.MAC",
     {"'c", "BLOCKSTEP|5 'passo", "X|1"},
     request("BLOCKSTEP", Lista, 2, 1),
     {{"BLOCKSTEP", "6"}},
     {"'c", "BLOCKSTEP|6'passo", "X|1"}},
    {"a deleted parameter loses its line",
     "M.MAC",
     {"A|1", "PINZE|1|2", "B|2"},
     request("PINZE", Lista, 3, 0, 1),
     {{"PINZE", "1", "2"}},
     {"A|1", "B|2"}},
    {"an absent parameter is appended",
     "M.MAC",
     {"A|1"},
     request("RIFILI", Lista, 3, 1, 0),
     {{"RIFILI", "4", ""}},
     {"A|1", "RIFILI|4|"}},
    {"a single-line parameter on two lines keeps only the first, edited",
     "M.MAC",
     {"INVERTXY|1 'a", "X|1", "INVERTXY|0 'b"},
     request("INVERTXY", Opzioni, 2, 1),
     {{"INVERTXY", "0"}},
     {"INVERTXY|0'a", "X|1"}},
    {"an INI file is written with =",
     "C.INI",
     {"[S]", "MAXPAR=10=20 'c"},
     request("MAXPAR", Lista, 3, 1),
     {{"MAXPAR", "11", "20"}},
     {"[S]", "MAXPAR=11=20'c"}},
    {"a missing kind-11 block gets its name line and its END line",
     "P.TXT",
     {"X|1"},
     request("PCBEGIN", MatriceBlocco, 2, 2, 0),
     {{"G1", "X"}, {"G2", ""}},
     {"X|1", "PCBEGIN", "G1|X", "G2|", "PCEND"}},
    {"a block that grew gets its new rows before its END line",
     "M.MAC",
     {"BEGINPINZE", "1|A", "2|B", "ENDPINZE", "Z|0"},
     request("BEGINPINZE", MatriceBlocco, 2, 4, 2),
     {{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"}},
     {"BEGINPINZE", "1|A", "2|B", "3|C", "4|D", "ENDPINZE", "Z|0"}},
    {"an existing empty block takes its rows inside, not a second block",
     "M.MAC",
     {"BEGINPINZE", "ENDPINZE", "Z|0"},
     request("BEGINPINZE", MatriceBlocco, 2, 1, 0),
     {{"1", "A"}},
     {"BEGINPINZE", "1|A", "ENDPINZE", "Z|0"}},
    {"an empty line in a block becomes NumCampi - 1 separators",
     "P.TXT",
     {"PCBEGIN", "", "PCEND"},
     request("PCBEGIN", MatriceBlocco, 3, 1),
     {{}},
     {"PCBEGIN", "||", "PCEND"}},
    {"kind 12: the opening line is row 0; an inner BEGIN line alone is kept",
     "P.TXT",
     {"TOPFILEBEGIN|%", "BEGIN PGM 1 MM", "L X0", "TOPFILEEND"},
     request("TOPFILEBEGIN", MatriceBloccoConRiga, 2, 2),
     {{"TOPFILEBEGIN", "%%"}, {"L X1"}},
     {"TOPFILEBEGIN|%%", "BEGIN PGM 1 MM", "L X1|", "TOPFILEEND"}},
    {"values beyond those shown are written back unchanged",
     "M.MAC",
     {"CONDIZIONI|1|2|3|4|5 'c"},
     request("CONDIZIONI", Lista, 5, 1),
     {{"CONDIZIONI", "9", "2", "3", "4", "5"}},
     {"CONDIZIONI|9|2|3|4|5'c"}},
    {"matrix rows keep theirs; a row the editor added has none",
     "M.MAC",
     {"SCELTACOND|1|2|3|4|5", "SCELTACOND|6|7|8|9|10", "X"},
     request("SCELTACOND", MatriceRighe, 5, 3, 2),
     {{"SCELTACOND", "1", "2", "3", "4", "5"},
      {"SCELTACOND", "6", "7", "8", "9", "10"},
      {"SCELTACOND", "a", "b", "c", "d"}},
     {"SCELTACOND|1|2|3|4|5", "SCELTACOND|6|7|8|9|10", "SCELTACOND|a|b|c|d", "X"}},
    {"matrix rows the editor dropped lose their lines",
     "M.MAC",
     {"TESTA|1", "A", "TESTA|2", "TESTA|3"},
     request("TESTA", MatriceRighe, 2, 1, 3),
     {{"TESTA", "1"}},
     {"TESTA|1", "A"}},
    {"turret: header and declared station lines replaced, no comment, no old fields",
     "M.MAC",
     {"A|1", "TORRETTA-UT|2|1|9 'c", "1:A_|2|", "3:B_|4|", "B|2"},
     request("TORRETTA-UT", Torretta, 3, 3, 2),
     {{"TORRETTA-UT", "2", "5", "9"}, {"1:AR", "2", "|"}, {"3:B_", "4", "|"}},
     {"A|1", "TORRETTA-UT|2|5", "1:AR|2||", "3:B_|4||", "B|2"}},
    {"turret rows added go after the declared ones",
     "M.MAC",
     {"TORRETTA-UT|1|1", "a|", "Z"},
     request("TORRETTA-UT", Torretta, 3, 3, 1),
     {{"TORRETTA-UT", "2", "1"}, {"a", "", "|"}, {"b", "", "|"}},
     {"TORRETTA-UT|2|1", "a|||", "b|||", "Z"}},
    {"an absent turret is appended",
     "M.MAC",
     {"Z"},
     request("TORRETTA-UT", Torretta, 3, 2, 0),
     {{"TORRETTA-UT", "1", "0"}, {"s", "", "|"}},
     {"Z", "TORRETTA-UT|1|0", "s|||"}},
};
INSTANTIATE_TEST_SUITE_P(Machine, RiscriviCases, ::testing::ValuesIn(writeCases));

class Riscrivi : public ::testing::Test {
protected:
    // Every test starts from the same three-line CRLF file.
    void SetUp() override { dir.write("M.MAC", crlf(before)); }
    // Clears failures injected into files so they do not reach the next test.
    void TearDown() override { files::testing::reset(); }

    // The clock passed always returns ora, so the copy name is fixed: 09:07:05 gives
    // M.MAC.OLD09_07_05.
    Status save(int value = 7) {
        return RiscriviParametro(file, "|", p, table({{"PINZE", std::to_string(value)}}), d,
                                 [this] { return ora; });
    }
    Lines entries() const { return allEntries(dir.path()); }

    TempFolder dir;
    const Lines before = {"'c", "PINZE|1 'x", "Z"};
    const std::string file = dir / "M.MAC";
    ParametroCorrente p = request("PINZE", Lista, 2, 1);
    DialoghiScriptati d;
    std::tm ora = [] {
        std::tm t{};
        t.tm_hour = 9;
        t.tm_min = 7;
        t.tm_sec = 5;
        return t;
    }();
};

TEST_F(Riscrivi, KeepsACopyNamedWithTheTimeOfTheSave) {
    ASSERT_TRUE(save().ok);
    // One save leaves the file and a single timed copy holding the bytes from before the save.
    EXPECT_EQ(entries(), (Lines{"M.MAC", "M.MAC.OLD09_07_05"}));
    EXPECT_EQ(dir.read("M.MAC.OLD09_07_05"), crlf(before));
}

// A second save names its copy with its own time: within the same second it replaces the first
// copy, a second later both copies stay. Either way the newest copy holds the file as the first
// save left it.
TEST_F(Riscrivi, ASecondSaveCopiesTheFileAsTheFirstLeftIt) {
    // The bytes the first save leaves, which the second save's copy must hold.
    const std::string afterFirst = crlf({"'c", "PINZE|7'x", "Z"});
    struct Case {
        int secondsLater;
        std::map<std::string, std::string> copies; // name, content
    };
    const Case cases[] = {
        {0, {{"M.MAC.OLD09_07_05", afterFirst}}},
        {1, {{"M.MAC.OLD09_07_05", crlf(before)}, {"M.MAC.OLD09_07_06", afterFirst}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        // A fresh folder for each case, so copies left by the previous case are not counted.
        TempFolder fresh;
        fresh.write("M.MAC", crlf(before));
        const std::string path = fresh / "M.MAC";
        std::tm first = ora, second = ora;
        // One second later turns 09:07:05 into 09:07:06, a separate copy name.
        second.tm_sec += c.secondsLater;
        for (const auto& [value, at] : {std::pair{7, first}, std::pair{8, second}}) {
            // Without this the second save would run with Righe 0 and delete the PINZE line, as in
            // the deleted-parameter case.
            p.Righe = 1; // as each reading sets it
            ASSERT_TRUE(RiscriviParametro(path, "|", p, table({{"PINZE", std::to_string(value)}}),
                                          d, [at = at] { return at; })
                            .ok);
        }
        Lines expected = {"M.MAC"};
        for (const auto& [name, content] : c.copies) {
            expected.push_back(name);
            EXPECT_EQ(fresh.read(name), content) << name;
        }
        EXPECT_EQ(allEntries(fresh.path()), expected);
        EXPECT_EQ(fresh.read("M.MAC"), crlf({"'c", "PINZE|8'x", "Z"}));
    }
}

TEST_F(Riscrivi, ReadOnlyFileIsMadeWritableAfterTellingTheUser) {
    // The user is told first, then the file is made writable and saved, and it stays writable
    // afterwards.
    ASSERT_TRUE(files::setReadOnly(file).ok);
    ASSERT_TRUE(save().ok);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].text,
              "Il file \xe8 sola lettura, cambio il parametro in normal per modificarlo");
    EXPECT_EQ(d.messages[0].title, "Attention");
    EXPECT_FALSE(files::isReadOnly(file));
    EXPECT_EQ(*files::readLines(file), (Lines{"'c", "PINZE|7'x", "Z"}));
}

TEST_F(Riscrivi, FailedCopyLeavesTheFileAndSaysWhich) {
    // Failing after zero bytes fails the first write, the copy's; the folder then holds only
    // M.MAC, and Righe stays 1.
    files::testing::failWritesAfter(0);
    EXPECT_FALSE(save().ok);
    files::testing::reset();
    EXPECT_EQ(dir.read("M.MAC"), crlf(before));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_NE(d.messages[0].text.find("PINZE"), std::string::npos);
    EXPECT_NE(d.messages[0].text.find(".OLD"), std::string::npos) << d.messages[0].text;
    EXPECT_EQ(p.Righe, 1);
}

// A failure at any step of the timed copy or of the file's own replace: the file is as it was,
// byte for byte, nothing is left beside it but a copy finished before the failure, and one
// message names the parameter and the file that could not be written.
TEST_F(Riscrivi, AFailureAtAnyStepLeavesTheFileNoTemporaryAndOneMessage) {
    const std::string copy = file + ".OLD09_07_05";
    // With 1 each step of backupSteps fails in turn during the copy; with 2 each step of
    // replaceSteps fails during the file's own replace, after the copy has finished and stays.
    for (const int replace : {1, 2}) {
        for (const InjectedFailure& failure : replace == 1 ? backupSteps() : replaceSteps()) {
            SCOPED_TRACE(std::string(replace == 1 ? "copy / " : "file / ") + failure.step);
            // Removes the copy left by the previous try, so entries() sees only this try's files.
            std::filesystem::remove(copy);
            d.messages.clear();
            files::testing::failOnlyReplace(replace);
            failure.inject();
            EXPECT_FALSE(save().ok);
            files::testing::reset();
            EXPECT_EQ(dir.read("M.MAC"), crlf(before));
            EXPECT_EQ(entries(),
                      replace == 1 ? Lines{"M.MAC"} : (Lines{"M.MAC", "M.MAC.OLD09_07_05"}));
            ASSERT_EQ(d.messages.size(), 1u);
            EXPECT_EQ(d.messages[0].title, "File Error");
            const std::string named = "Il parametro PINZE non \xe8 stato salvato.\n"
                                      "Impossibile scrivere il file " +
                                      displayPath(replace == 1 ? copy : file) + ": ";
            // Starts-with check on the exact prefix; the text after ": " is not checked.
            EXPECT_EQ(d.messages[0].text.rfind(named, 0), 0u) << d.messages[0].text;
            EXPECT_EQ(p.Righe, 1) << "the editor's rows stay for another try";
        }
    }
}

TEST_F(Riscrivi, FailedWriteLeavesTheFileAsItWasReadOnlyMarkIncluded) {
    ASSERT_TRUE(files::setReadOnly(file).ok);
    // The copy writes the old bytes; the new content is longer, so only the rewrite fails.
    files::testing::failWritesAfter(static_cast<long long>(crlf(before).size()));
    // Two messages: messages[0] is left unchecked and messages[1] is the File Error naming the
    // file; the file ends with the same bytes and still read-only.
    EXPECT_FALSE(save(123456).ok);
    files::testing::reset();
    EXPECT_EQ(dir.read("M.MAC"), crlf(before));
    EXPECT_TRUE(files::isReadOnly(file));
    ASSERT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(d.messages[1].title, "File Error");
    EXPECT_NE(d.messages[1].text.find(displayPath(file)), std::string::npos) << d.messages[1].text;
}

TEST_F(Riscrivi, MissingFileIsReportedAndNotCreated) {
    const std::string missing = dir / "NONE.MAC";
    // A missing file is an error and is not created; the message names its display path.
    EXPECT_FALSE(RiscriviParametro(missing, "|", p, table({{"PINZE", "1"}}), d).ok);
    EXPECT_FALSE(files::exists(missing));
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_NE(d.messages[0].text.find(displayPath(missing)), std::string::npos) << d.messages[0].text;
}

TEST_F(Riscrivi, RefusesWhenTheParametersLinesChangedSinceTheEditorRead) {
    // LineeLette holds the parameter's lines as the editor read them; the save compares them with
    // the file's current lines.
    p.LineeLette = Lines{"PINZE|1 'x"};
    // Another line changed: the parameter's own line is still the one read, so the save goes on.
    dir.write("M.MAC", crlf({"'other", "PINZE|1 'x", "Z"}));
    ASSERT_TRUE(save().ok);
    EXPECT_EQ(*files::readLines(file), (Lines{"'other", "PINZE|7'x", "Z"}));
    // Its own line changed: nothing is written and the user is told which file.
    p.Righe = 1;
    const std::string theirs = crlf({"'other", "PINZE|3 'x", "Z"});
    dir.write("M.MAC", theirs);
    const Status refused = save(8);
    // The ChangedOnDisk code marks this refusal, and the other side's bytes stay exactly as
    // written.
    EXPECT_EQ(refused.code, ErrorCode::ChangedOnDisk);
    EXPECT_EQ(dir.read("M.MAC"), theirs);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_NE(d.messages[0].text.find("M.MAC \xe8 stato modificato"), std::string::npos)
        << d.messages[0].text;
}

TEST_F(Riscrivi, KeepsTheFilesLfEndingsAndMark) {
    // The file starts with a UTF-8 byte-order mark and uses LF endings; both survive the save.
    dir.write("M.MAC", "\xEF\xBB\xBFPINZE|1 'x\nZ\n");
    ASSERT_TRUE(save().ok);
    EXPECT_EQ(dir.read("M.MAC"), "\xEF\xBB\xBFPINZE|7'x\nZ\n");
}

TEST_F(Riscrivi, LongFilesAreHandledWhole) {
    Lines lines;
    // 1500 lines with PINZE at index 1400; only that line changes.
    for (int i = 0; i < 1500; ++i)
        lines.push_back("L" + std::to_string(i) + "|" + std::to_string(i));
    lines[1400] = "PINZE|1";
    dir.write("M.MAC", crlf(lines));
    ASSERT_TRUE(save().ok);
    lines[1400] = "PINZE|7";
    EXPECT_EQ(*files::readLines(file), lines);
}

} // namespace
