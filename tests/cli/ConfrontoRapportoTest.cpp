// vantor diff and vantor report on the demo installation; the set of the command line against
// the guided editors' write-back.
#include "cli/Comandi.h"
#include "common/FileSystem.h"
#include "machine/Riscrittura.h"
#include "state/ParametroCorrente.h"
#include "state/TabellaValori.h"
#include "support/DialoghiScriptati.h"
#include "support/RigaDiComando.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The kind comes from the extension, ignoring case and the directory. A copy's suffix is skipped
// whether it is glued on ("MACOLD", "TXTOLD") or written as ".OLD" plus digit groups. The groups
// "01_02_03" are accepted while "1_2_3" yields no kind. Earlier dots do not matter:
// "a.b.ini.OLD01_02_03" is still a settings file.
TEST(DiffKind, TakenFromTheNameBeforeACopysSuffix) {
    const struct {
        const char* nome;
        std::optional<FileParametri> tipo;
    } casi[] = {
        {"PRESSA.MACOLD", FileParametri::Macchina},
        {"/x/MAC/pressa.mac", FileParametri::Macchina},
        {"LASER.TXT.OLD14_05_09", FileParametri::PostProcessor},
        {"LASER.TXTOLD", FileParametri::PostProcessor},
        {"PUNZ_CLIENTE.INI", FileParametri::Personalizzazioni},
        {"a.b.ini.OLD01_02_03", FileParametri::Personalizzazioni},
        {"LASER.TXT.OLD1_2_3", std::nullopt},
        {"README", std::nullopt},
        {"NOTE.DOC", std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(cli::tipoDelNomeFile(c.nome), c.tipo) << c.nome;
}

// Each diff test works on its own demo copy.
class Diff : public ::testing::Test {
protected:
    DemoCopy demo;
};

TEST_F(Diff, TwoFilesByParameterWithTheirLines) {
    const std::string mac = demo.path("MAC/PUNZONATRICE.MAC");
    const std::string copia = demo.path("MAC/PUNZONATRICE.MACOLD");
    // An identical copy diffs with 0.
    fs::copy_file(mac, copia);
    EXPECT_EQ(vantor({"diff", copia, mac}).codice, 0);

    // Changing PINZE on the live file makes the two files differ by exactly that line.
    ASSERT_EQ(vantor({"set", "--install", demo.path(), "PUNZONATRICE", "PINZE", "4", "80", "25",
                      "100", "30", "200"})
                  .codice,
              0);
    const Uscita u = vantor({"diff", copia, mac});
    EXPECT_EQ(u.codice, 1) << u.err;
    EXPECT_EQ(u.out, "--- " + copia + "\n+++ " + mac +
                         "\n"
                         "PINZE: cambiato\n"
                         "  - riga 73: PINZE|3|80|25|100|30|200 'pinze pneumatiche\n"
                         "  + riga 73: PINZE|4|80|25|100|30|200'pinze pneumatiche\n");

    // A name that tells nothing needs --file; two kinds are refused.
    const std::string senza = demo.path("copia");
    // A copy without an extension, so its kind cannot come from its name.
    fs::copy_file(copia, senza);
    // Refused with 2 even though both sides are the same file, because the kind is unknown.
    EXPECT_EQ(vantor({"diff", senza, senza}).codice, 2);
    // --file supplies the kind; the files differ, so it ends with 1.
    EXPECT_EQ(vantor({"diff", senza, mac, "--file", "mac"}).codice, 1);
    // A machine file against a post-processor file is refused, as is a file that does not exist.
    EXPECT_EQ(vantor({"diff", mac, demo.path("PPRPUNZ.TXT")}).codice, 2);
    EXPECT_EQ(vantor({"diff", mac, demo.path("NESSUNO.MAC")}).codice, 2);
}

// --machines pairs the two machines' files kind by kind, with headers relative to the
// installation. A machine against itself ends with 0, and an unknown machine with 2.
TEST_F(Diff, TwoMachinesFileByFile) {
    const Uscita u = vantor({"diff", "--machines", "LASER1", "PLASMA", "--install", demo.path()});
    EXPECT_EQ(u.codice, 1);
    for (const char* intestazione :
         {"--- MAC/LASER1.MAC\n+++ MAC/PLASMA.MAC\n", "--- LASER.TXT\n+++ PLASMA.TXT\n",
          "--- LASER_CLIENTE.INI\n+++ PLASMA_CLIENTE.INI\n"})
        EXPECT_NE(u.out.find(intestazione), std::string::npos) << intestazione;
    EXPECT_EQ(vantor({"diff", "--machines", "LASER1", "LASER1", "--install", demo.path()}).codice,
              0);
    EXPECT_EQ(vantor({"diff", "--machines", "LASER1", "NESSUNA", "--install", demo.path()}).codice,
              2);
}

// Each report test works on its own demo copy.
class Report : public ::testing::Test {
protected:
    DemoCopy demo;
};

// The page must open with the doctype and must refer to nothing outside itself: no src, href,
// link, import, url or script. Its print rule sets the A4 page size.
TEST_F(Report, ThePageStandsAloneAndHoldsEveryPart) {
    const Uscita u = vantor({"report", "--install", demo.path(), "PUNZONATRICE"});
    ASSERT_EQ(u.codice, 0) << u.err;
    const std::string& p = u.out;
    EXPECT_EQ(p.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* esterno : {"src=", "href=", "<link", "@import", "url(", "<script"})
        EXPECT_EQ(p.find(esterno), std::string::npos) << esterno;
    EXPECT_NE(p.find("@page { size: A4"), std::string::npos);
    for (const char* parte :
         {"Configurazione della macchina PUNZONATRICE", "MAC/PUNZONATRICE.MAC", "PPRPUNZ.TXT",
          "PUNZ_CLIENTE.INI",
          // a value with its trailing comment, the settings file's and the catalog's texts
          "3 | 80 | 25 | 100 | 30 | 200 <span class=\"nota\">'pinze pneumatiche</span>",
          "Pinze di presa della lamiera", "Se vale 1 non controlla i limiti di lavoro",
          // a table, a block, the turret, lines no catalog knows
          "<h3>TESTA</h3>", "<h3>BEGINPINZE</h3>", "<h3>TORRETTA-UT</h3>",
          "Righe che nessun catalogo conosce", "MATRICOLA | PZ-2041-B",
          "Velocit\xc3\xa0"}) // Windows-1252 of the files written as UTF-8
        EXPECT_NE(p.find(parte), std::string::npos) << parte;
    // Without working copies nothing is marked.
    EXPECT_EQ(p.find("&#x2260;"), std::string::npos);
}

// After working copies are taken, the two sets below are the only differences. The report goes to
// the -o file, so stdout stays empty, and exactly the two changed rows are marked with the
// not-equal sign.
TEST_F(Report, MarksWhatDiffersFromTheWorkingCopy) {
    demo.takeWorkingCopies();
    // Only the second field of TESTA row 2 changes, 250.5 to 250.
    ASSERT_EQ(vantor({"set", "--install", demo.path(), "PUNZONATRICE", "TESTA", "--row", "2", "2",
                      "250", "0", "3", "20", "300", "1"})
                  .codice,
              0);
    // The settings entry 7 gets the values 5 and 6.
    ASSERT_EQ(vantor({"set", "--install", demo.path(), "PUNZONATRICE", "7", "5", "6"}).codice, 0);
    const std::string html = demo.path("rapporto.html");
    const Uscita u = vantor({"report", "--install", demo.path(), "PUNZONATRICE", "-o", html});
    ASSERT_EQ(u.codice, 0) << u.err;
    EXPECT_TRUE(u.out.empty());
    const std::string p = demo.read("rapporto.html");
    EXPECT_NE(p.find("<h3>TESTA &#x2260; cambiato</h3>"), std::string::npos);
    EXPECT_NE(p.find("<tr class=\"diff\"><td class=\"m\">&#x2260;</td><td>53</td>"),
              std::string::npos);
    EXPECT_NE(p.find("<tr class=\"diff\"><td class=\"m\">&#x2260;</td><td class=\"n\">7</td>"),
              std::string::npos);
    // Two rows changed, nothing else: the turret, PINZE and the other TESTA rows are not marked.
    size_t segni = 0;
    // Each search starts one character past the last match, so every marked row is counted once.
    for (size_t at = p.find("<tr class=\"diff\">"); at != std::string::npos;
         at = p.find("<tr class=\"diff\">", at + 1))
        ++segni;
    EXPECT_EQ(segni, 2u);
}

// The command line's set gives the file the guided editors' write-back gives, for one-line
// parameters of the machine and post-processor files.
TEST(SetLikeTheGuidedEditors, SameBytesAsRiscriviParametro) {
    const struct {
        const char* file;
        const char* nome;
        std::vector<std::string> valori;
    } casi[] = {
        {"MAC/PUNZONATRICE.MAC", "PINZE", {"4", "80", "25", "100", "30", "200"}},
        {"MAC/PUNZONATRICE.MAC", "BANCALE", {"0", "0", "3000", "1500"}},
        {"MAC/PUNZONATRICE.MAC", "RIFILI", {"1", "2", "3", "4"}},
        {"PPRPUNZ.TXT", "PRECISION", {"2"}},
        {"PPRPUNZ.TXT", "CUSTOMPAR", {"ALTRO.INI"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DemoCopy riga, guidata;
        std::vector<std::string> args{"set", "--install", riga.path(), "PUNZONATRICE", c.nome};
        args.insert(args.end(), c.valori.begin(), c.valori.end());
        ASSERT_EQ(vantor(args).codice, 0);

        ParametroCorrente p;
        p.Nome = c.nome;
        p.TipoEditor = tipo_editor::Lista;
        // The field count includes the name, so PINZE with six values has 7 fields.
        p.NumCampi = static_cast<int>(c.valori.size()) + 1;
        p.Righe = 1;
        TabellaValori t;
        std::vector<std::string> campi{c.nome};
        campi.insert(campi.end(), c.valori.begin(), c.valori.end());
        // Row 0 holds the name followed by the values, as one line of the file.
        t.impostaRiga(0, campi);
        DialoghiScriptati dialoghi;
        ASSERT_TRUE(RiscriviParametro(guidata.path(c.file), "|", p, t, dialoghi));
        // The whole file is compared, so line endings, separators and kept comments must all
        // match.
        EXPECT_EQ(riga.read(c.file), guidata.read(c.file));
    }
}

} // namespace
