// The subcommands on a copy of the demo installation: what they print, what they change on disk
// and how they end.
#include "common/FileSystem.h"
#include "support/RigaDiComando.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// An empty vector stands for a file that could not be read, so a missing file compares as having
// no lines instead of stopping the test.
Lines lines(const std::string& path) {
    auto l = files::readLines(path);
    return l ? *l : Lines{};
}

// The timed copies a set leaves beside a file.
std::vector<fs::path> copiesOf(const std::string& file) {
    // Only the file's own directory is scanned, not its subfolders. A name counts when it begins
    // with the file's name followed by ".OLD", so for PUNZONATRICE.MAC a name like
    // PUNZONATRICE.MAC.OLD plus any suffix is found, while the file itself is not.
    std::vector<fs::path> found;
    const fs::path p(file);
    for (const auto& e : fs::directory_iterator(p.parent_path()))
        if (e.path().filename().string().starts_with(p.filename().string() + ".OLD"))
            found.push_back(e.path());
    return found;
}

// Each test gets its own demo copy. TearDown clears any files::testing hook, such as a
// beforeRename callback, so it cannot fire in a later test.
class Cli : public ::testing::Test {
protected:
    void TearDown() override { files::testing::reset(); }
    // Puts "--install <demo dir>" right after the subcommand, so {"get", "X"} becomes {"get",
    // "--install", dir, "X"}. It needs at least the subcommand in args.
    Uscita run(std::vector<std::string> args) const {
        args.insert(args.begin() + 1, {"--install", demo.path()});
        return vantor(args);
    }
    DemoCopy demo;
};

TEST_F(Cli, ListNamesEachMachineWithItsThreeFiles) {
    const Uscita u = run({"list"});
    EXPECT_EQ(u.codice, 0);
    // The output is one line per machine: its machine file, post-processor file and settings file
    // in space-aligned columns.
    EXPECT_EQ(u.out, "LASER1        MAC/LASER1.MAC        LASER.TXT    LASER_CLIENTE.INI\n"
                     "PLASMA        MAC/PLASMA.MAC        PLASMA.TXT   PLASMA_CLIENTE.INI\n"
                     "PUNZONATRICE  MAC/PUNZONATRICE.MAC  PPRPUNZ.TXT  PUNZ_CLIENTE.INI\n");

    // A missing settings file does not stop list: the machine is still listed and the file is
    // marked "(manca)".
    fs::remove(demo.path("LASER_CLIENTE.INI"));
    EXPECT_NE(run({"list"}).out.find("LASER_CLIENTE.INI (manca)"), std::string::npos);
}

TEST_F(Cli, GetPrintsEveryRowOfTheParameter) {
    // Each case checks that exit code 0 comes with exactly this stdout. Values are tab-separated,
    // and without --row every row is printed, one per line. The second case shows that machine and
    // parameter names match regardless of case.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } casi[] = {
        {{"get", "PUNZONATRICE", "PINZE"}, "3\t80\t25\t100\t30\t200\n"},
        {{"get", "punzonatrice", "pinze"}, "3\t80\t25\t100\t30\t200\n"},
        {{"get", "PUNZONATRICE", "TESTA", "--row", "2"}, "2\t250.5\t0\t3\t20\t300\t1\n"},
        {{"get", "PUNZONATRICE", "TESTA"},
         "1\t0\t0\t0\t114\t900\t1\n2\t250.5\t0\t3\t20\t300\t1\n3\t-180\t35\t0\t31\t600\t0\n"},
        {{"get", "PUNZONATRICE", "BEGINPINZE", "--row", "3"},
         "3\t2\t-40\t40\t0\t1\t0\t1500\t700\t2200\t1\n"},
        {{"get", "PUNZONATRICE", "TOPFILEBEGIN", "--row", "1"}, "%\n"},
        {{"get", "PUNZONATRICE", "7"}, "1\t0\n"}, // the INI's comment after "|" is no value
        {{"get", "LASER1", "PCBEGIN", "--file", "txt", "--row", "3"},
         "5\tINOX\t1400\t3000\t2000\t100\tN2\t14\t-2.5\t2\t0.8\t1.2\t0\n"},
        {{"get", "PUNZONATRICE", "MATRICOLA", "--file", "MAC"}, "PZ-2041-B\n"},
    };
    for (const auto& c : casi) {
        const Uscita u = run(c.args);
        // The parameter name and stderr are attached so a failing case can be identified.
        EXPECT_EQ(u.codice, 0) << c.args[2] << u.err;
        EXPECT_EQ(u.out, c.out) << c.args[2];
    }
}

// Exit code 1 means the machine and file exist but the named parameter or row does not. Exit code
// 2 means the request itself cannot be served: a name needing --file, a bad --file or --row value,
// or an unknown machine.
TEST_F(Cli, GetOfWhatIsNotThereEndsWithOneAndOfWhatCannotBeAskedWithTwo) {
    const struct {
        std::vector<std::string> args;
        int codice;
        // Only a fragment of stderr is compared, so wording around it may change freely.
        std::string err; // a part of the message
    } casi[] = {
        {{"get", "PUNZONATRICE", "ALTERNATIVETOOLS", "--file", "mac"},
         1,
         "ALTERNATIVETOOLS non c'\xc3\xa8 in MAC/PUNZONATRICE.MAC"},
        {{"get", "PUNZONATRICE", "PINZE", "--row", "2"}, 1, "la riga 2 di PINZE"},
        {{"get", "PUNZONATRICE", "TORRETTA-UT"}, 2, "indicare il file con --file"},
        {{"get", "PUNZONATRICE", "PINZE", "--file", "doc"}, 2, "--file vuole mac, txt o ini"},
        {{"get", "NESSUNA", "PINZE"}, 2, "La macchina NESSUNA non c'\xc3\xa8"},
        {{"get", "PLASMA", "CUSTOMPAR", "--row", "0"}, 2, "--row vuole un numero"},
    };
    for (const auto& c : casi) {
        const Uscita u = run(c.args);
        EXPECT_EQ(u.codice, c.codice) << c.args[2];
        // A find against npos is a substring check on stderr.
        EXPECT_NE(u.err.find(c.err), std::string::npos) << u.err;
    }
    // With the settings file deleted, a get on that machine ends with 2 and the message names the
    // missing file.
    fs::remove(demo.path("PLASMA_CLIENTE.INI"));
    const Uscita u = run({"get", "PLASMA", "MAXPAR"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_NE(u.err.find("Non esiste il file PLASMA_CLIENTE.INI"), std::string::npos) << u.err;
    // Called directly instead of through run, with --install pointing at the MAC subfolder rather
    // than the installation root, which is refused with 2.
    EXPECT_EQ(vantor({"get", "--install", demo.path("MAC"), "PLASMA", "PINZE"}).codice, 2);
}

// Sentinel for Giro::linea meaning after the current last line. It is turned into the line count
// before use, so a file of N lines gets its new line at index N.
constexpr size_t allaFine = SIZE_MAX;

// One set-then-get round: which file changes, which 0-based line it touches, and what get prints
// afterwards.
struct Giro {
    const char* file; // relative to the installation
    std::vector<std::string> set;
    // 0-based, so the PINZE line at 72 is reported as "riga 73" by the dry run and by diff.
    size_t linea;      // from 0: the line that changes or is added; allaFine: a last line
    bool aggiunta;     // the line is new
    std::string nuova; // its text
    // Arguments for get after the installation option; g.valori is its expected stdout.
    std::vector<std::string> get;
    std::string valori; // what get prints afterwards
};

// set then get, for each kind of file: only the addressed line changes (or is added), it keeps
// its trailing comment, a timed copy holds the file as it was.
TEST_F(Cli, SetThenGetForEachKindOfFile) {
    // The new text shows how a rewritten line looks. The PINZE line keeps its trailing comment but
    // loses the space before it ("200 'pinze" becomes "200'pinze"). An INI line uses "=" between
    // values and keeps its "|" comment. A text-block row ends with an empty field ("G91|"). The
    // DESCRIZIONE argument arrives as a two-byte UTF-8 sequence, the file holds one byte, and get
    // prints it back as UTF-8.
    const Giro giri[] = {
        {"MAC/PUNZONATRICE.MAC",
         {"PUNZONATRICE", "PINZE", "4", "80", "25", "100", "30", "200"},
         72,
         false,
         "PINZE|4|80|25|100|30|200'pinze pneumatiche",
         {"PUNZONATRICE", "PINZE"},
         "4\t80\t25\t100\t30\t200\n"},
        {"MAC/PUNZONATRICE.MAC",
         {"PUNZONATRICE", "TESTA", "--row", "4", "4", "0", "0", "0", "50", "100", "1"},
         54,
         true,
         "TESTA|4|0|0|0|50|100|1",
         {"PUNZONATRICE", "TESTA", "--row", "4"},
         "4\t0\t0\t0\t50\t100\t1\n"},
        {"MAC/PUNZONATRICE.MAC",
         {"PUNZONATRICE", "BEGINPINZE", "--row", "4", "4", "1", "-40", "40", "0", "1", "0", "2000",
          "1500", "2500", "1"},
         83,
         true,
         "4|1|-40|40|0|1|0|2000|1500|2500|1",
         {"PUNZONATRICE", "BEGINPINZE", "--row", "4"},
         "4\t1\t-40\t40\t0\t1\t0\t2000\t1500\t2500\t1\n"},
        {"PPRPUNZ.TXT",
         {"PUNZONATRICE", "PRECISION", "4"},
         29,
         false,
         "PRECISION|4",
         {"PUNZONATRICE", "PRECISION"},
         "4\n"},
        // A text block's row takes as many fields as the end entry has values, plus one.
        {"PPRPUNZ.TXT",
         {"PUNZONATRICE", "TOPFILEBEGIN", "--row", "4", "G91"},
         126,
         false,
         "G91|",
         {"PUNZONATRICE", "TOPFILEBEGIN", "--row", "4"},
         "G91\n"},
        {"PUNZ_CLIENTE.INI",
         {"PUNZONATRICE", "7", "5", "6"},
         10,
         false,
         "7=5=6|abilita lo scarico sulla botola",
         {"PUNZONATRICE", "7"},
         "5\t6\n"},
        {"MAC/PUNZONATRICE.MAC",
         {"PUNZONATRICE", "DESCRIZIONE", "Punzonatrice \xc3\xa8 nuova"},
         7,
         false,
         "DESCRIZIONE|Punzonatrice \xe8 nuova",
         {"PUNZONATRICE", "DESCRIZIONE"},
         "Punzonatrice \xc3\xa8 nuova\n"},
        // Absent: appended at the end of the file, as the guided editors do.
        {"MAC/PUNZONATRICE.MAC",
         {"PUNZONATRICE", "ALTERNATIVETOOLS", "1", "--file", "mac"},
         allaFine,
         true,
         "ALTERNATIVETOOLS|1",
         {"PUNZONATRICE", "ALTERNATIVETOOLS", "--file", "mac"},
         "1\n"},
    };
    // Each round uses a fresh copy, so earlier rounds' changes and timed copies do not add up and
    // exactly one copy is expected.
    for (const Giro& g : giri) {
        // Names the parameter in any failure inside this round.
        SCOPED_TRACE(g.set[1]);
        DemoCopy copia;
        const std::string file = copia.path(g.file);
        // The bytes before the set, which the timed copy must match exactly.
        const std::string prima = copia.read(g.file);
        Lines attese = lines(file);
        const size_t linea = g.linea == allaFine ? attese.size() : g.linea;
        // The expected file is the old file with only the addressed line replaced or inserted.
        // Comparing the whole file proves every other line is untouched.
        if (g.aggiunta)
            attese.insert(attese.begin() + static_cast<std::ptrdiff_t>(linea), g.nuova);
        else
            attese[linea] = g.nuova;

        // Built by hand instead of with run, because the round's copy is not the fixture's demo.
        std::vector<std::string> set{"set", "--install", copia.path()};
        set.insert(set.end(), g.set.begin(), g.set.end());
        const Uscita u = vantor(set);
        ASSERT_EQ(u.codice, 0) << u.err;
        EXPECT_EQ(lines(file), attese);
        // Exactly one timed copy must exist beside the file, holding the bytes read before the
        // set.
        const auto copie = copiesOf(file);
        ASSERT_EQ(copie.size(), 1u);
        EXPECT_EQ(*files::readAll(copie[0].string()), prima);

        std::vector<std::string> get{"get", "--install", copia.path()};
        get.insert(get.end(), g.get.begin(), g.get.end());
        EXPECT_EQ(vantor(get).out, g.valori);
    }
}

// A refused set ends with 2, names the reason and leaves the machine file byte for byte as it was.
// Only refusals marked forzabile succeed when --force is added.
TEST_F(Cli, SetRefusesWhatTheEditorsWouldRefuseUnlessForced) {
    const struct {
        std::vector<std::string> args;
        std::string err;
        // Whether adding --force turns the refusal into a successful write.
        bool forzabile;
    } casi[] = {
        {{"set", "PUNZONATRICE", "%PASSOMIN", "0.7"},
         "E' valido solo un valore numerico: \"0.7\"",
         true},
        {{"set", "PUNZONATRICE", "PINZE", "-1", "2", "3", "4", "5", "6"},
         "valore numerico: \"-1\"",
         true},
        {{"set", "PUNZONATRICE", "RIFILI", "1", "2", "3", "4", "5"}, "RIFILI vuole 4 valori", true},
        {{"set", "PUNZONATRICE", "TESTA", "1"},
         "TESTA compare su 3 righe: indicare quale con --row",
         false},
        {{"set", "PUNZONATRICE", "TESTA", "--row", "5", "1"}, "--row 4 ne aggiunge una", false},
        {{"set", "PUNZONATRICE", "DESCRIZIONE", "a|b"}, "non pu\xc3\xb2 contenere \"|\"", false},
        {{"set", "PUNZONATRICE", "DESCRIZIONE", "l'altra"},
         "non pu\xc3\xb2 contenere \"'\"",
         false},
        {{"set", "PUNZONATRICE", "DESCRIZIONE", "a\tb"}, "contenere una tabulazione", false},
        {{"set", "PUNZONATRICE", "DESCRIZIONE", "\xe2\x82\xac \xe2\x88\x9e"},
         "l'argomento \"\xe2\x82\xac ?\" ha caratteri che Windows-1252 non ha",
         false},
        {{"set", "PUNZONATRICE", "TORRETTA-UT", "--file", "mac", "--row", "3", "1"},
         "TORRETTA-UT ha 2 righe",
         false},
    };
    for (const auto& c : casi) {
        // Read again on each pass, because forced cases earlier in the loop have already changed
        // the file.
        const std::string prima = demo.read("MAC/PUNZONATRICE.MAC");
        const Uscita u = run(c.args);
        EXPECT_EQ(u.codice, 2) << c.args[2];
        EXPECT_NE(u.err.find(c.err), std::string::npos) << u.err;
        EXPECT_TRUE(demo.read("MAC/PUNZONATRICE.MAC") == prima) << c.args[2];
        if (!c.forzabile) continue;
        auto forzata = c.args;
        forzata.push_back("--force");
        // The forced write must end with 0; the lines after the loop confirm what it wrote.
        EXPECT_EQ(run(forzata).codice, 0) << c.args[2];
    }
    // The forced values really landed, including RIFILI with five values although the catalog
    // wants four.
    EXPECT_EQ(run({"get", "PUNZONATRICE", "%PASSOMIN"}).out, "0.7\n");
    EXPECT_EQ(run({"get", "PUNZONATRICE", "RIFILI"}).out, "1\t2\t3\t4\t5\n");
}

// Setting fewer values than RIFILI takes pads the line with empty fields: one value 7 gives
// "RIFILI|7|||". Setting those same four fields explicitly is reported as already present and
// writes nothing.
TEST_F(Cli, SetFillsTheBoxesLeftEmptyAndLeavesAnUnchangedFileAlone) {
    ASSERT_EQ(run({"set", "PUNZONATRICE", "RIFILI", "7"}).codice, 0);
    EXPECT_EQ(lines(demo.path("MAC/PUNZONATRICE.MAC"))[24], "RIFILI|7|||");
    // The number of copies after the first set, so the second set can be shown to make none.
    const size_t copie = copiesOf(demo.path("MAC/PUNZONATRICE.MAC")).size();
    const Uscita u = run({"set", "PUNZONATRICE", "RIFILI", "7", "", "", ""});
    EXPECT_EQ(u.codice, 0);
    EXPECT_EQ(u.out, "MAC/PUNZONATRICE.MAC: RIFILI ha gi\xc3\xa0 questi valori\n");
    EXPECT_EQ(copiesOf(demo.path("MAC/PUNZONATRICE.MAC")).size(), copie);
}

// A dry run prints the 1-based line number, the old line after "- " and the new one after "+ ",
// and leaves neither a change nor a timed copy.
TEST_F(Cli, DryRunPrintsTheLinesThatWouldChangeAndWritesNothing) {
    const std::string prima = demo.read("MAC/PUNZONATRICE.MAC");
    const Uscita u =
        run({"set", "PUNZONATRICE", "PINZE", "4", "80", "25", "100", "30", "200", "--dry-run"});
    EXPECT_EQ(u.codice, 0) << u.err;
    EXPECT_EQ(u.out, "MAC/PUNZONATRICE.MAC, riga 73:\n"
                     "- PINZE|3|80|25|100|30|200 'pinze pneumatiche\n"
                     "+ PINZE|4|80|25|100|30|200'pinze pneumatiche\n");
    EXPECT_EQ(demo.read("MAC/PUNZONATRICE.MAC"), prima);
    EXPECT_TRUE(copiesOf(demo.path("MAC/PUNZONATRICE.MAC")).empty());
}

// Someone else saves the file between our reading it and our replacing it: nothing of ours is
// written, the message says why, the exit code is 2.
TEST_F(Cli, SetIsRefusedWhenTheFileChangedOnDisk) {
    const std::string mac = demo.path("MAC/PUNZONATRICE.MAC");
    // CRLF content standing for another program's save.
    const std::string altrui = "PINZE|9|9|9|9|9|9\r\n";
    // The hook runs just before the tool replaces the file, overwriting it as a concurrent save
    // would. The tool must notice the change and give up instead of overwriting.
    files::testing::beforeRename([&] { demo.dir.write("MAC/PUNZONATRICE.MAC", altrui); });
    const Uscita u = run({"set", "PUNZONATRICE", "PINZE", "4", "80", "25", "100", "30", "200"});
    // Cleared right after the one run, so the hook affects nothing else.
    files::testing::reset();
    EXPECT_EQ(u.codice, 2);
    EXPECT_NE(u.err.find("File Error: Il parametro PINZE non \xc3\xa8 stato salvato."),
              std::string::npos)
        << u.err;
    // The other writer's bytes survive untouched.
    EXPECT_EQ(demo.read("MAC/PUNZONATRICE.MAC"), altrui);
}

// A read-only file is not a refusal: the warning goes to stderr, the exit code stays 0 and the
// value is written.
TEST_F(Cli, SetOnAReadOnlyFileSaysSoOnStandardErrorAndWrites) {
    const std::string txt = demo.path("PPRPUNZ.TXT");
    ASSERT_TRUE(files::setReadOnly(txt));
    const Uscita u = run({"set", "PUNZONATRICE", "PRECISION", "5"});
    EXPECT_EQ(u.codice, 0) << u.err;
    EXPECT_EQ(u.err, "vantor: Attention: Il file \xc3\xa8 sola lettura, cambio il parametro in "
                     "normal per modificarlo\n");
    EXPECT_EQ(run({"get", "PUNZONATRICE", "PRECISION"}).out, "5\n");
}

// Called without --install. Each malformed command line ends with 2 and prints the usage text on
// stderr.
TEST_F(Cli, UsageErrorsEndWithTwoAndShowTheUsage) {
    const std::vector<std::vector<std::string>> casi = {
        {"get"},
        {"get", "PUNZONATRICE"},
        {"set", "PUNZONATRICE"},
        {"list", "x"},
        {"list", "--bogus"},
        {"check", "--row", "1"},
        {"diff", "a"},
        {"report"},
        {"get", "A", "B", "--row"},
        {"help", "nessuno"},
        {"list", "--json=1"},
    };
    for (const auto& args : casi) {
        const Uscita u = vantor(args);
        EXPECT_EQ(u.codice, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(u.err.find("Uso: vantor"), std::string::npos) << u.err;
    }
    // An --install folder that does not exist, or one that is not an installation root, is also a
    // usage error.
    EXPECT_EQ(vantor({"list", "--install", demo.path("nessuna")}).codice, 2);
    EXPECT_EQ(vantor({"list", "--install", demo.path("MAC")}).codice, 2);
}

// "help s" and "s --help" must print the same text. rfind with position 0 checks that the text
// starts with "Uso: vantor s".
TEST_F(Cli, HelpForEverySubcommand) {
    for (const char* s : {"list", "get", "set", "check", "diff", "report"}) {
        const Uscita help = vantor({"help", s});
        EXPECT_EQ(help.codice, 0);
        EXPECT_EQ(help.out.rfind(std::string("Uso: vantor ") + s, 0), 0u) << help.out;
        EXPECT_EQ(vantor({s, "--help"}).out, help.out);
    }
    // The check help lists the finding codes with their severity.
    EXPECT_NE(vantor({"help", "check"}).out.find("VAN012  errore"), std::string::npos);
    const Uscita tutto = vantor({"help"});
    EXPECT_EQ(tutto.codice, 0);
    EXPECT_NE(tutto.out.find("vantor report"), std::string::npos);
}

// cli::run returns false when argv[1] is not a subcommand: an option, a folder path, or nothing
// after the program name.
TEST(CliDispatch, OnlyASubcommandAsFirstArgumentTakesTheCommandLine) {
    const char* finestre[] = {"vantor", "--system-dir", "list"};
    EXPECT_FALSE(cli::run(3, const_cast<char**>(finestre)));
    const char* cartella[] = {"vantor", "/tmp"};
    EXPECT_FALSE(cli::run(2, const_cast<char**>(cartella)));
    const char* nulla[] = {"vantor"};
    EXPECT_FALSE(cli::run(1, const_cast<char**>(nulla)));
}

} // namespace
