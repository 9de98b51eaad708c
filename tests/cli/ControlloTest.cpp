// vantor check: one fixture per finding code, each a small installation with one fault.
#include "cli/Controllo.h"
#include "support/RigaDiComando.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const std::string fixtures = std::string(VANTOR_FIXTURES) + "/cli/check/";

// The clean installation with one of its files replaced by the fixture of that kind.
class Installazione {
public:
    explicit Installazione(const std::string& guasto = {}) {
        fs::copy(fixtures + "base", dir.path(), fs::copy_options::recursive);
        if (guasto.empty()) return;
        const std::string ext = fs::path(guasto).extension().string();
        const std::string bersaglio = ext == ".MAC"   ? "MAC/M.MAC"
                                      : ext == ".TXT" ? "P.TXT"
                                                      : "P.INI";
        fs::copy_file(fixtures + guasto, dir / bersaglio, fs::copy_options::overwrite_existing);
    }
    Uscita check(std::vector<std::string> altri = {}) const {
        std::vector<std::string> args{"check", "--install", dir.str()};
        args.insert(args.end(), altri.begin(), altri.end());
        return vantor(args);
    }
    TempFolder dir;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(Check, TheCleanInstallationHasNoFinding) {
    const Uscita u = Installazione().check({"--strict"});
    EXPECT_EQ(u.codice, 0) << u.out << u.err;
    EXPECT_EQ(u.out, "0 errori, 0 avvisi in 3 file di 1 macchina\n");
}

struct Caso {
    const char* fixture;
    const char* riga; // the one finding, as printed
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.fixture;
}

class CheckCode : public ::testing::TestWithParam<Caso> {};

// Each fixture gives exactly its code's finding, at the right line; an error ends with 1, a
// warning with 0, and with --strict with 1.
TEST_P(CheckCode, FindsTheOneFaultOfItsFixture) {
    const Caso& c = GetParam();
    const Installazione inst(c.fixture);
    const Uscita u = inst.check();
    const auto lines = linesOf(u.out);
    ASSERT_EQ(lines.size(), 2u) << u.out;
    EXPECT_EQ(lines[0], c.riga);

    const std::string codice = fs::path(c.fixture).stem().string();
    EXPECT_NE(lines[0].find(codice), std::string::npos);
    const bool errore = cli::codiceControllo(codice).gravita == cli::Gravita::Errore;
    EXPECT_EQ(lines[0].find(errore ? ": errore " : ": avviso ") != std::string::npos, true);
    EXPECT_EQ(u.codice, errore ? 1 : 0);
    EXPECT_EQ(inst.check({"--strict"}).codice, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Codes, CheckCode, ::testing::Values(
    Caso{"VAN001.MAC", "MAC/M.MAC:5: avviso VAN001: PINZA: nessun catalogo conosce questo nome (forse PINZE?)"},
    Caso{"VAN002.MAC", "MAC/M.MAC:4: avviso VAN002: PINZE ha 3 valori, la voce ne vuole 6"},
    Caso{"VAN003.MAC", "MAC/M.MAC:4: errore VAN003: PINZE: il valore 3 (\"X5\") non \xc3\xa8 un numero"},
    Caso{"VAN004.TXT", "P.TXT:4: errore VAN004: il blocco TOPFILEBEGIN non ha la riga di chiusura TOPFILEEND"},
    Caso{"VAN005.TXT", "P.TXT:7: errore VAN005: il blocco TOPFILEBEGIN c'\xc3\xa8 gi\xc3\xa0 alla riga 4: le finestre ne vedono uno solo"},
    Caso{"VAN006.TXT", "P.TXT:7: avviso VAN006: PRECISION compare di nuovo (la prima volta alla riga 3): la griglia modifica la prima riga, il modulo guidato l'ultima"},
    Caso{"VAN007.MAC", "MAC/M.MAC:10: errore VAN007: TORRETTA-UT dichiara 2 righe di stazioni, ma il file finisce prima"},
    Caso{"VAN008.INI", "P.INI:1: avviso VAN008: 3 righe terminano con LF soltanto, senza CR (la prima \xc3\xa8 questa)"},
    Caso{"VAN009.INI", "P.INI:1: avviso VAN009: il file comincia con il segno UTF-8 di ordine dei byte"},
    Caso{"VAN010.INI", "P.INI:1: errore VAN010: byte 0x81 alla colonna 21: non \xc3\xa8 testo Windows-1252"},
    Caso{"VAN011.INI", "P.INI:3: avviso VAN011: la riga sembra scritta in UTF-8: le sue lettere accentate non sono Windows-1252"},
    Caso{"VAN012.MAC", "MAC/M.MAC:2: errore VAN012: il file del post-processor MANCA.TXT non esiste"}));
// clang-format on

TEST(Check, EveryCodeHasItsFixture) {
    for (const cli::CodiceControllo& c : cli::codiciControllo()) {
        bool trovato = false;
        for (const auto& e : fs::directory_iterator(fixtures))
            trovato = trovato || e.path().stem() == c.codice;
        EXPECT_TRUE(trovato) << c.codice;
    }
}

// The turret's other faults: a header that is no count, a station line that is no station line,
// station lines beyond the count.
TEST(Check, TurretHeaderAgainstItsStationLines) {
    const std::string stazioni = "12:1:A_|12:1:A_" + std::string(24, '|'); // 25 stations
    const struct {
        std::string testo;
        size_t riga;
    } casi[] = {
        {"TORRETTA-UT|X|1\r\n" + stazioni + "\r\n", 1},
        {"TORRETTA-UT|6|1\r\n" + stazioni + "\r\n", 1},
        {"TORRETTA-UT|2|1\r\n" + stazioni + "\r\nPINZE|1|2|3|4|5|6\r\n", 3},
        {"TORRETTA-UT|1|1\r\n" + stazioni + "\r\n" + stazioni + "\r\n", 3},
    };
    for (const auto& c : casi) {
        const ParamFile f = ParamFile::fromBytes("M.MAC", c.testo);
        const auto rilievi = cli::controllaFile(cli::Cataloghi(), FileParametri::Macchina, f, "M");
        ASSERT_EQ(rilievi.size(), 1u) << c.testo;
        EXPECT_EQ(rilievi[0].codice, "VAN007");
        EXPECT_EQ(rilievi[0].riga, c.riga) << rilievi[0].messaggio;
    }
}

// Block lines are data: no unknown names, no counts inside a block; a catalog name whose guided
// form offers another count is accepted with either.
TEST(Check, BlockLinesAndTheGuidedCountsAreNoFault) {
    const ParamFile mac = ParamFile::fromBytes(
        "M.MAC", "BEGINPINZE\r\nXX|1\r\nENDPINZE\r\nCONDIZIONI|3|1|1|2\r\nCONDIZIONI9|1\r\n");
    const auto rilievi = cli::controllaFile(cli::Cataloghi(), FileParametri::Macchina, mac, "M");
    ASSERT_EQ(rilievi.size(), 1u);
    EXPECT_EQ(rilievi[0].nome, "CONDIZIONI9");
    EXPECT_EQ(rilievi[0].suggerimento, "CONDIZIONI");

    const ParamFile txt =
        ParamFile::fromBytes("P.TXT", "PCBEGIN\r\n1|FE|3500\r\nPCEND\r\nENDCOORD|1\r\n");
    const auto txtRilievi =
        cli::controllaFile(cli::Cataloghi(), FileParametri::PostProcessor, txt, "P");
    ASSERT_EQ(txtRilievi.size(), 1u);
    EXPECT_EQ(txtRilievi[0].codice, "VAN004"); // an end line without its block
    EXPECT_EQ(txtRilievi[0].riga, 4u);
}

// The demo installation has a few faults on purpose: exactly these.
TEST(Check, TheDemoInstallation) {
    const DemoCopy demo;
    const Uscita u = vantor({"check", "--install", demo.path()});
    EXPECT_EQ(u.codice, 1);
    const auto lines = linesOf(u.out);
    ASSERT_EQ(lines.size(), 7u) << u.out;
    const char* attesi[] = {"LASER.TXT:69: avviso VAN001",
                            "PLASMA.TXT:19: avviso VAN006",
                            "MAC/PUNZONATRICE.MAC:13: avviso VAN001",
                            "PPRPUNZ.TXT:14: errore VAN003",
                            "PPRPUNZ.TXT:22: avviso VAN001",
                            "PUNZ_CLIENTE.INI:15: avviso VAN001"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[i].rfind(attesi[i], 0), 0u) << lines[i];
    EXPECT_EQ(lines[6], "1 errore, 5 avvisi in 9 file di 3 macchine");

    // One machine alone; a machine that does not exist is a usage error.
    EXPECT_EQ(vantor({"check", "--install", demo.path(), "LASER1"}).codice, 0);
    const Uscita manca = vantor({"check", "--install", demo.path(), "NESSUNA"});
    EXPECT_EQ(manca.codice, 2);
    EXPECT_NE(manca.err.find("NESSUNA"), std::string::npos);
}

} // namespace
