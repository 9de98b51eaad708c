/*
 * Tests opening a parameter file into the main grid. ApriMacchina, ApriPostProcessor,
 * ApriPersonalizzazioni and the generic apri rebuild the catalog of their kind, load the file's
 * values, set column widths and report which restore entries to enable. The Installation fixture
 * writes a minimal install into a temporary folder and points the application state at it: a
 * machine file under MAC, a post-processor text and a customisation ini. ApriTabella is then
 * checked opening one parameter's lines into the table grid.
 */
#include "grid/Apertura.h"

#include "catalog/ListeParametri.h"
#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct Installation {
    TempFolder tmp;
    StatoApplicazione stato;
    // griglie is built from stato, so stato must be declared first; members are constructed in
    // declaration order.
    Griglie griglie{stato};
    DialoghiScriptati dialoghi;

    Installation() {
        // The trailing slash lets relative file names be appended directly.
        stato.PercorsoBase = tmp.str() + "/";
        stato.MacchinaCorrente = "PRESSA";
        stato.NomeTxt = "LASER.TXT";
        stato.NomeIni = "CUSTOM.INI";
        tmp.write("MAC/PRESSA.MAC", "PINZE|1|2|3|4|5|6\r\nTESTA|1\r\n");
        tmp.write("LASER.TXT", "TOPFILEBEGIN\r\nG90\r\nTOPFILEEND\r\nXTORNIO1|4\r\n");
        tmp.write("CUSTOM.INI", "7=A=B|note\r\n");
    }
    // Returns an entry's catalog index, which is also its grid row, or 0 when absent, since the
    // search starts at 1.
    int rowOf(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        return 0;
    }
    const Griglia& grid() const { return griglie.GrigliaParametri; }
};

TEST(Apertura, EachCommandLoadsItsFileWithItsCatalogAndSeparator) {
    Installation in;
    const Apertura mac = ApriMacchina(in.stato, in.griglie, "pressa", in.dialoghi);
    EXPECT_TRUE(mac.caricato);
    // The returned name keeps the machine name as typed, with a backslash, yet loading found
    // MAC/PRESSA.MAC.
    EXPECT_EQ(mac.file, "MAC\\pressa.MAC");
    EXPECT_EQ(mac.ripristino, (VociRipristino{.Macchina = true, .Tutti = true}));
    // 87 rows are row 0 plus 86 machine entries, sorted by name so BEGINPINZE is fourth.
    EXPECT_EQ(in.grid().rowCount(), 87);
    EXPECT_EQ(in.grid().text(4, 0), "BEGINPINZE") << "sorted";
    EXPECT_EQ(in.grid().text(in.rowOf("PINZE"), 6), "6");

    // An empty name makes apri fall back to stato.NomeTxt.
    const Apertura txt = apri(FileParametri::PostProcessor, in.stato, in.griglie, "", in.dialoghi);
    EXPECT_TRUE(txt.caricato);
    EXPECT_EQ(txt.ripristino, (VociRipristino{.PostProcessor = true, .Tutti = true}));
    EXPECT_EQ(in.grid().rowCount(), 359);
    // XTORNIO gets nothing from the XTORNIO1 line, because only whole names match.
    EXPECT_EQ(in.grid().text(in.rowOf("XTORNIO"), 1), "");
    EXPECT_EQ(in.grid().text(in.rowOf("XTORNIO1"), 1), "4");

    const Apertura ini =
        apri(FileParametri::Personalizzazioni, in.stato, in.griglie, "", in.dialoghi);
    // Customisations use = as separator and keep the catalog's own order, so MAXPAR is first. The
    // entry named 7 sits at row 8, and its text after | becomes comment slot 0.
    EXPECT_EQ(ini.separatore, "=");
    EXPECT_EQ(ini.ripristino, (VociRipristino{.Personalizzazioni = true, .Tutti = true}));
    EXPECT_EQ(in.grid().rowCount(), 101);
    EXPECT_EQ(in.grid().text(1, 0), "MAXPAR") << "not sorted";
    EXPECT_EQ(in.grid().text(8, 1), "A");
    EXPECT_EQ(in.grid().text(8, 2), "B");
    EXPECT_EQ(in.stato.Catalogo[8].Commento[0], "note");
    EXPECT_TRUE(in.dialoghi.messages.empty());
}

// The catalog an opening starts from is made once per kind; the comments one file wrote into the
// entries must not show when the next file opens.
TEST(Apertura, EveryOpeningStartsFromTheCleanCatalog) {
    Installation in;
    // The comment run above XTORNIO1 is written into its catalog entry.
    in.tmp.write("COMMENTI.TXT", "' stepping of the head\r\nXTORNIO1|4 'four\r\n");
    ApriPostProcessor(in.stato, in.griglie, "COMMENTI.TXT", in.dialoghi);
    const auto& written = in.stato.Catalogo[static_cast<size_t>(in.rowOf("XTORNIO1"))];
    ASSERT_EQ(written.Commento[0], "' stepping of the head");
    ApriPostProcessor(in.stato, in.griglie, "LASER.TXT", in.dialoghi);
    const auto& fresh = in.stato.Catalogo[static_cast<size_t>(in.rowOf("XTORNIO1"))];
    EXPECT_EQ(fresh.Commento[0], "");
    EXPECT_EQ(fresh.Commento[1], "");
    // The expected catalog is built as an opening builds it: the post-processor list, sorted over
    // postProcessorCatalogSize entries.
    Catalogo expected;
    ListaParametriTxt(expected);
    OrdinaCatalogo(expected, postProcessorCatalogSize, 1);
    EXPECT_EQ(in.stato.Catalogo, expected);
}

TEST(Apertura, ColumnWidthsAreSetPerCommandAndOthersKept) {
    Installation in;
    ApriPostProcessor(in.stato, in.griglie, "LASER.TXT", in.dialoghi);
    EXPECT_EQ(in.grid().columnWidth(0), 3000);
    EXPECT_EQ(in.grid().columnWidth(8), 500);
    // Customisations set columns 0, 1 and 9 of those checked; column 2 keeps its earlier width.
    ApriPersonalizzazioni(in.stato, in.griglie, "CUSTOM.INI", in.dialoghi);
    EXPECT_EQ(in.grid().columnWidth(0), 1000);
    EXPECT_EQ(in.grid().columnWidth(1), 500);
    EXPECT_EQ(in.grid().columnWidth(2), 500) << "kept from the earlier command";
    EXPECT_EQ(in.grid().columnWidth(9), 0);
    ApriMacchina(in.stato, in.griglie, "PRESSA", in.dialoghi);
    EXPECT_EQ(in.grid().columnWidth(0), 2500);
    EXPECT_EQ(in.grid().columnWidth(1), 3000);
}

TEST(Apertura, ItalicRowsAreThoseOfTheCatalogInUse) {
    Installation in;
    ApriPostProcessor(in.stato, in.griglie, "LASER.TXT", in.dialoghi);
    ApriMacchina(in.stato, in.griglie, "PRESSA", in.dialoghi);
    ASSERT_EQ(in.grid().rowCount(), 87);
    // An entry with Tipo 1 or more is italic in columns 0 to 10, and the post-processor opened
    // first must leave no italics on the machine rows.
    for (int r = 1; r <= 86; ++r) {
        const bool multi = in.stato.Catalogo[static_cast<size_t>(r)].Tipo >= 1;
        for (int c = 0; c <= 10; ++c)
            ASSERT_EQ(in.grid().isItalic(r, c), multi) << in.grid().text(r, 0) << " column " << c;
    }
}

TEST(Apertura, MissingFileIsReportedAndStillEnablesTheRestoreEntries) {
    Installation in;
    // With no name given and an empty NomeIni there is no file to open.
    in.stato.NomeIni = "";
    const Apertura esito =
        apri(FileParametri::Personalizzazioni, in.stato, in.griglie, "", in.dialoghi);
    EXPECT_FALSE(esito.caricato);
    // The restore entry is enabled even though nothing was loaded.
    EXPECT_TRUE(esito.ripristino.Personalizzazioni);
    ASSERT_EQ(in.dialoghi.messages.size(), 1u);
    EXPECT_EQ(in.dialoghi.messages[0].title, "File non trovato");
}

TEST(Apertura, EmptyFileShowsTheCatalogWithoutValues) {
    Installation in;
    in.tmp.write("MAC/PRESSA.MAC", "");
    // An empty file still counts as loaded and gives no message.
    EXPECT_TRUE(ApriMacchina(in.stato, in.griglie, "PRESSA", in.dialoghi).caricato);
    EXPECT_EQ(in.grid().rowCount(), 87);
    EXPECT_EQ(in.grid().text(in.rowOf("PINZE"), 1), "");
    EXPECT_TRUE(in.dialoghi.messages.empty());
}

TEST(ApriTabella, ShowsOnlyTheOpenedParameterStartingAtItsFirstRow) {
    Installation in;
    ApriPostProcessor(in.stato, in.griglie, "LASER.TXT", in.dialoghi);
    // ApriTabella takes the entry's catalog index and keeps it as ParametroTabella.
    const int16_t begin = static_cast<int16_t>(in.rowOf("TOPFILEBEGIN"));
    ASSERT_TRUE(ApriTabella(in.stato, in.griglie, "LASER.TXT", begin, in.dialoghi));
    EXPECT_EQ(in.stato.ParametroTabella, begin);
    const Griglia& table = in.griglie.GrigliaTabella;
    // That is one row more than the three lines of the TOPFILEBEGIN to TOPFILEEND block.
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), 0);
    EXPECT_EQ(table.columnWidth(0), 2500);
    EXPECT_EQ(table.columnWidth(10), 1000);
    // A bold cell set here must be gone after the next opening.
    in.griglie.GrigliaTabella.setBold(2, 0, true);

    const int16_t xtornio = static_cast<int16_t>(in.rowOf("XTORNIO"));
    ASSERT_TRUE(ApriTabella(in.stato, in.griglie, "LASER.TXT", xtornio, in.dialoghi));
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.text(1, 0), "XTORNIO");
    EXPECT_FALSE(table.isBold(2, 0));
    // A missing file makes ApriTabella return false.
    EXPECT_FALSE(ApriTabella(in.stato, in.griglie, "NONE.TXT", xtornio, in.dialoghi));
}

} // namespace
