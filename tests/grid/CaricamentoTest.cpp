/*
 * Tests the loader that fills the parameter grid and the table grid from the lines of a parameter
 * file. Loaded builds the catalog of one kind and wraps caricaRighe and caricaRigheTabella, then
 * reads back row values and description slots. Machine and post-processor catalogs are sorted,
 * while the personalisation one keeps list order. referenceLoad restates the loading rules as a
 * slow scan per entry, and a randomised test compares the loader with it. The last tests go
 * through CaricaFile and CaricaTabella to reach files on disk and the missing-file message.
 */
#include "grid/Caricamento.h"

#include "catalog/ListeParametri.h"
#include "common/Percorsi.h"
#include "common/Text.h"
#include "grid/Griglie.h"
#include "paramfile/Formato.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using Lines = std::vector<std::string>;

enum class Kind { Machine, PostProcessor, Personalisation };

struct Loaded {
    StatoApplicazione stato;
    // griglie takes stato, so stato must come first in declaration order.
    Griglie griglie{stato};

    explicit Loaded(Kind kind) {
        // The personalisation catalog returns before sorting and keeps its list order.
        if (kind == Kind::Personalisation) {
            ListaParametriIni(stato.Catalogo);
            return;
        }
        if (kind == Kind::Machine)
            ListaParametriMac(stato.Catalogo);
        else
            ListaParametriTxt(stato.Catalogo);
        // Sorts every entry from index 1 up to the last.
        OrdinaCatalogo(stato.Catalogo, static_cast<int16_t>(stato.Catalogo.size() - 1), 1);
    }
    // Entries start at index 1, so the count is one less than the vector size.
    int voci() const { return static_cast<int>(stato.Catalogo.size()) - 1; }
    int index(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        // An unknown name fails the test but returns 0 instead of aborting, so the remaining
        // checks still run.
        ADD_FAILURE() << nome << " not in the catalog";
        return 0;
    }
    const DefParametro& entry(const std::string& nome) const {
        return stato.Catalogo[static_cast<size_t>(index(nome))];
    }
    // Values of an entry's row, up to the last non-empty cell.
    Lines row(const std::string& nome) const {
        const Griglia& g = griglie.GrigliaParametri;
        const int r = index(nome);
        Lines values;
        // Column 0 holds the name, so values start at column 1; trailing empties are dropped so
        // only loaded cells are compared.
        for (int c = 1; c < g.columnCount(); ++c) values.push_back(g.text(r, c));
        while (!values.empty() && values.back().empty()) values.pop_back();
        return values;
    }
    Lines description(const std::string& nome) const {
        const auto& slots = entry(nome).Commento;
        // Only slots 0 to 5 form the description; later slots can hold catalog text, as slot 6 of
        // TORRETTA_DB shows.
        return Lines(slots.begin(), slots.begin() + 6);
    }
    Lines tableRow(int r) const {
        const Griglia& g = griglie.GrigliaTabella;
        Lines cells;
        // Unlike row, column 0 is kept, because a block line in a table may carry no name.
        for (int c = 0; c < g.columnCount(); ++c) cells.push_back(g.text(r, c));
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        return cells;
    }
    void load(const Lines& lines, const std::string& sep = "|") {
        // voci() passes the entry count, so every entry is looked for.
        caricaRighe(stato, griglie, lines, voci(), sep);
    }
    void loadTable(const Lines& lines, const std::string& nome, const std::string& sep = "|") {
        caricaRigheTabella(stato, griglie, lines, index(nome), sep);
    }
};

Lines slots(std::initializer_list<std::string> first) {
    // Pads the expected texts with empty strings up to the six description slots.
    Lines s(first);
    s.resize(6);
    return s;
}

TEST(CaricaFile, PutsEveryEntryInItsRowWithTheValuesOfItsLine) {
    Loaded m(Kind::Machine);
    // Names match regardless of case, values reach the grid upper-cased and every field is shown.
    // The trailing 'clamps becomes PINZE's description without its mark.
    m.load({"pinze|1|2|3|4|5|6 'clamps", "BANCALE|a|b", "DESCRIZIONE|uno|due|tre", "SHADE"});
    const Griglia& g = m.griglie.GrigliaParametri;
    ASSERT_EQ(g.rowCount(), 87);
    // These are the first and last rows after sorting.
    EXPECT_EQ(g.text(1, 0), "%HCOPY");
    EXPECT_EQ(g.text(86, 0), "VINCOLO");
    EXPECT_EQ(m.row("PINZE"), (Lines{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(m.row("BANCALE"), (Lines{"A", "B"})) << "values reach the grid in upper case";
    EXPECT_EQ(m.row("DESCRIZIONE"), (Lines{"UNO", "DUE", "TRE"})) << "every field is shown";
    // A name with no values and an entry absent from the file both give an empty row.
    EXPECT_EQ(m.row("SHADE"), Lines{});
    EXPECT_EQ(m.row("VINCOLO"), Lines{});
    EXPECT_EQ(m.description("PINZE"), slots({"clamps"}));
}

TEST(CaricaFile, TakesOnlyTheLinesOfTheWholeName) {
    // Each of these names begins another catalog entry's name.
    Loaded m(Kind::Machine);
    // PINZEUP comes before PINZE in the lines and must not be taken for it, nor may it feed PINZE
    // when alone.
    m.load({"PINZEUP|9", "PINZE|1|2|3|4|5|6", "TESTA|7"});
    EXPECT_EQ(m.row("PINZE"), (Lines{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(m.row("PINZEUP"), Lines{"9"});

    Loaded onlyLonger(Kind::Machine);
    onlyLonger.load({"PINZEUP|9"});
    EXPECT_EQ(onlyLonger.row("PINZE"), Lines{});

    Loaded t(Kind::PostProcessor);
    t.load({"XTORNIO1|5", "FTRIDVELF|6", "FTRIDVEL 'x", "XTORNIO\t|7"});
    EXPECT_EQ(t.row("XTORNIO1"), Lines{"5"});
    EXPECT_EQ(t.row("FTRIDVEL"), Lines{}) << "the name alone, then a comment";
    EXPECT_EQ(t.description("FTRIDVEL"), slots({"x"}));
    EXPECT_EQ(t.row("XTORNIO"), Lines{"7"}) << "the name ends at a tab";

    Loaded p(Kind::Personalisation);
    // Here = separates fields. 12=1=2 must not match entry 1, and a blank before the separator
    // still ends the name MAXPAR.
    p.load({"12=1=2", "1=3=4", "MAXPAR =5"}, "=");
    EXPECT_EQ(p.row("1"), (Lines{"3", "4"}));
    EXPECT_EQ(p.row("12"), (Lines{"1", "2"}));
    EXPECT_EQ(p.row("MAXPAR"), Lines{"5"});
}

TEST(CaricaFile, DescriptionIsTheCommentRunDirectlyAbove) {
    Loaded m(Kind::Machine);
    // Only comment lines directly above the entry count, plus the text after a mark on its own
    // line. The blank lines cut off 'far and 'gap, and 'x joins own for SHADE. Comment lines keep
    // their mark; inline text loses it.
    m.load({"'far", "", "'one", "'two", "PINZE|1", "'gap", "", "BANCALE|1", "'x", "SHADE|1'own",
            "'end of file", "'really"});
    EXPECT_EQ(m.description("PINZE"), slots({"'one", "'two"}));
    EXPECT_EQ(m.description("BANCALE"), slots({}));
    EXPECT_EQ(m.description("SHADE"), slots({"'x", "own"}));
    EXPECT_EQ(m.description("VINCOLO"), slots({})) << "an absent entry gets no description";
    // Slot 6 keeps its catalog text after a load.
    EXPECT_EQ(m.entry("TORRETTA_DB").Commento[6], "gestione torretta su db, non servono valori");
}

TEST(CaricaFile, KeepsTheLastSixDescriptionTexts) {
    Loaded m(Kind::Machine);
    // Seven comment lines and one inline comment are eight texts: the oldest two drop out, and the
    // six slots hold the rest in order.
    m.load({"'1", "'2", "'3", "'4", "'5", "'6", "'7", "PINZE|1'trailing"});
    EXPECT_EQ(m.description("PINZE"), (Lines{"'3", "'4", "'5", "'6", "'7", "trailing"}));
}

TEST(CaricaFile, PersonalisationCommentAfterBar) {
    Loaded p(Kind::Personalisation);
    // In a personalisation line the first | or ' ends the values, and everything after it, further
    // marks included, is the comment.
    p.load({"7=A=B|note", "8=C=D'x|y", "9=E|F"}, "=");
    EXPECT_EQ(p.row("7"), (Lines{"A", "B"}));
    EXPECT_EQ(p.description("7"), slots({"note"}));
    EXPECT_EQ(p.row("8"), (Lines{"C", "D"}));
    EXPECT_EQ(p.description("8"), slots({"x|y"}));
    EXPECT_EQ(p.row("9"), Lines{"E"});
    Loaded m(Kind::Machine);
    m.load({"BANCALE|A|B|note"});
    EXPECT_EQ(m.row("BANCALE"), (Lines{"A", "B", "NOTE"})) << "in a machine file | separates";
}

TEST(CaricaFile, LongAndOddLinesAreLoadedWhole) {
    Loaded m(Kind::Machine);
    std::string botola = "BOTOLA";
    // BOTOLA gets 14 values, which widens the grid to 15 columns.
    for (int i = 1; i <= 14; ++i) botola += "|" + std::to_string(i);
    const std::string longValue(10000, 'x');
    const std::string withNul = std::string("A\0B", 3);
    // An embedded NUL, a 10000-character value and bytes above 127 survive; upper turns the
    // accented bytes into their upper-case forms.
    m.load({botola, "PINZE|" + longValue + "|2", "BANCALE|" + withNul + "|\xe8\xe0"});
    const Griglia& g = m.griglie.GrigliaParametri;
    EXPECT_EQ(g.columnCount(), 15);
    EXPECT_EQ(m.row("BOTOLA").size(), 14u);
    EXPECT_EQ(m.row("BOTOLA")[13], "14");
    EXPECT_EQ(m.row("PINZE")[0], std::string(10000, 'X'));
    EXPECT_EQ(m.row("BANCALE"), (Lines{std::string("A\0B", 3), "\xc8\xc0"}));
}

// The loader's result must be that of scanning the file from the top once per entry, with the
// whole-name rule and no description for an absent entry.
void referenceLoad(StatoApplicazione& stato, std::vector<Lines>& rows, const Lines& lines,
                   const std::string& sep) {
    // Each entry scans the lines from the top on its own, so the result cannot depend on where
    // other entries matched.
    for (size_t i = 1; i < stato.Catalogo.size(); ++i) {
        DefParametro& voce = stato.Catalogo[i];
        // The comments are saved so that an entry not found gets them back unchanged, even if its
        // scan collected a run on the way.
        const auto before = voce.Commento;
        int16_t conta = 0;
        bool found = false;
        for (size_t k = 0; k < lines.size() && !found; ++k) {
            // A run that a non-comment line ended is cleared, and conta is reset before the next
            // one starts, so only the run directly above the match survives.
            if (conta > 0 && k > 0 && !isCommentLine(lines[k - 1])) {
                PulisciCommenti(voce, 6);
                conta = 0;
            }
            if (isCommentLine(lines[k])) AggiungiCommento(lines[k], voce, conta, 6);
            // isLineOf applies the whole-name rule; lines of other names still go through the run
            // handling above.
            if (!isLineOf(lines[k], voce.Nome, sep)) continue;
            found = true;
            std::string line = lines[k];
            // A comment mark on the matched line adds its text after the run and cuts it from the
            // values.
            if (auto mark = commentMark(line, sep); mark != std::string::npos) {
                AggiungiCommento(line.substr(mark + 1), voce, conta, 6);
                line.resize(mark);
            }
            auto fields = splitFields(upper(line), sep);
            // Values begin at field index 2 of splitFields' result; the min keeps a short line
            // from pointing past the end.
            rows[i] = Lines(fields.begin() + std::min<size_t>(2, fields.size()), fields.end());
            while (!rows[i].empty() && rows[i].back().empty()) rows[i].pop_back();
        }
        if (!found) voce.Commento = before;
    }
}

TEST(CaricaFile, GivesThePerEntryScanResult) {
    // Comment lines come in runs of one to eight, so that runs longer than the description's six
    // slots and interrupted runs occur in a few dozen files; CNTRG and FLCAVA carry a catalog text
    // in slot 5 that a scan interrupted by a comment run blanks. Each kind draws its own files.
    const Lines vocabulary = {
        "'comment",  "'other",         "'third",        "'fourth",      "",
        "  PINZE|1", "PINZE|1|2|3 'c", "pinze|4",       "PINZEUP|5",    "PINZE 'alone",
        "TESTA|1|2", "TESTA|3",        "BANCALE|a'b|c", "VINCOLO",      "VINCOLO2|1",
        "junk line", "CESOIA|1|2'",    "BEGINPINZE",    "1|2|3",        "ENDPINZE|x",
        "%HCOPY|9",  "MAXPAR=1=2",     "1=3=4|note",    "12=5",         "1 =6",
        "99=7'z",    "SHADE\t|1",      "CNTRG|1",       "FLCAVA|1|2'x", "XTORNIO1|3",
        "XTORNIO 'y"};
    for (Kind kind : {Kind::Machine, Kind::PostProcessor, Kind::Personalisation}) {
        // A fixed seed per kind makes every round repeatable.
        std::mt19937 random(12345 + static_cast<unsigned>(kind));
        const std::string sep = kind == Kind::Personalisation ? "=" : "|";
        for (int round = 0; round < 40; ++round) {
            Lines lines;
            const size_t length = random() % 40;
            while (lines.size() < length) {
                // The eight picks past the vocabulary insert a run of 1 to 8 comment lines.
                const size_t pick = random() % (vocabulary.size() + 8);
                if (pick < vocabulary.size())
                    lines.push_back(vocabulary[pick]);
                else // runs longer than the six description slots, and runs cut short
                    lines.insert(lines.end(), 1 + random() % 8, "'run");
            }
            // fast uses the real loader and slow the reference scan, each on its own fresh
            // catalog.
            Loaded fast(kind), slow(kind);
            fast.load(lines, sep);
            std::vector<Lines> expected(slow.stato.Catalogo.size());
            referenceLoad(slow.stato, expected, lines, sep);
            for (int i = 1; i <= fast.voci(); ++i) {
                const std::string& nome = fast.stato.Catalogo[static_cast<size_t>(i)].Nome;
                // ASSERT stops the test at the first differing entry, naming it and the round.
                ASSERT_EQ(fast.row(nome), expected[static_cast<size_t>(i)]) << nome;
                ASSERT_EQ(fast.stato.Catalogo[static_cast<size_t>(i)].Commento,
                          slow.stato.Catalogo[static_cast<size_t>(i)].Commento)
                    << nome << " in round " << round;
            }
        }
    }
}

TEST(CaricaTabella, TableRowsAreTheLinesOfTheNameInFileOrder) {
    Loaded m(Kind::Machine);
    // Each line of the name becomes a table row in file order, with the name in column 0; TESTAX
    // does not count. The description takes 'head and the inline texts, but not 'c.
    m.loadTable({"'head", "TESTA|1|2 'first", "PINZE|1", "testa|3", "TESTAX|9", "'c", "TESTA 'x"},
                "TESTA");
    const Griglia& g = m.griglie.GrigliaTabella;
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(m.tableRow(1), (Lines{"TESTA", "1", "2"}));
    EXPECT_EQ(m.tableRow(2), (Lines{"TESTA", "3"}));
    EXPECT_EQ(m.tableRow(3), (Lines{"TESTA"}));
    EXPECT_EQ(m.description("TESTA"), slots({"'head", "first", "x"}));
}

TEST(CaricaTabella, BlockFromBeginLineToEndLine) {
    Loaded m(Kind::Machine);
    // A BEGIN name opens a block that runs to the line starting with its END name. Every line
    // between takes a row as it stands, upper-cased. A comment line's text also goes to the
    // description without its mark.
    m.loadTable({"PINZE|1", "BEGINPINZE|4", "1|2|3", "", "'note", "ENDPINZE and more", "AFTER|1"},
                "BEGINPINZE");
    const Griglia& g = m.griglie.GrigliaTabella;
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(m.tableRow(1), (Lines{"BEGINPINZE", "4"}));
    EXPECT_EQ(m.tableRow(2), (Lines{"1", "2", "3"}));
    EXPECT_EQ(m.tableRow(3), Lines{});
    EXPECT_EQ(m.tableRow(4), Lines{}) << "a comment inside a block takes a row";
    EXPECT_EQ(m.tableRow(5), Lines{"ENDPINZE AND MORE"});
    EXPECT_EQ(m.description("BEGINPINZE")[0], "note");
}

TEST(CaricaTabella, BlockEndingOnTheLastLineOrRunningToTheEnd) {
    Loaded m(Kind::PostProcessor);
    // A block closing on the last line ends there. A block opened at an END name runs to the next
    // BEGIN line, which is included, leaving Y out.
    m.loadTable({"TOPFILEBEGIN", "G90", "TOPFILEEND"}, "TOPFILEBEGIN");
    EXPECT_EQ(m.griglie.GrigliaTabella.rowCount(), 4);
    EXPECT_EQ(m.tableRow(3), Lines{"TOPFILEEND"});

    Loaded fromEnd(Kind::PostProcessor);
    fromEnd.loadTable({"TOPFILEBEGIN", "G90", "TOPFILEEND", "X", "TOPFILEBEGIN", "Y"},
                      "TOPFILEEND");
    EXPECT_EQ(fromEnd.griglie.GrigliaTabella.rowCount(), 4);
    EXPECT_EQ(fromEnd.tableRow(1), Lines{"TOPFILEEND"});
    EXPECT_EQ(fromEnd.tableRow(3), Lines{"TOPFILEBEGIN"});
}

TEST(CaricaTabella, AbsentParameterGivesOneRowWithItsName) {
    Loaded m(Kind::Machine);
    // TESTAX does not match, so the table holds only the name, and the trailing comment with no
    // line below is not taken.
    m.loadTable({"TESTAX|1", "'trailing"}, "TESTA");
    EXPECT_EQ(m.griglie.GrigliaTabella.rowCount(), 2);
    EXPECT_EQ(m.tableRow(1), Lines{"TESTA"});
    EXPECT_EQ(m.description("TESTA"), slots({}));
}

TEST(CaricaFile, MissingOrEmptyNameShowsTheMessage) {
    TempFolder tmp;
    Loaded m(Kind::Personalisation);
    m.stato.PercorsoBase = tmp.str() + "/";
    DialoghiScriptati dialoghi;
    // An empty name still gives the message, with the name blank in it; CaricaTabella with a
    // missing file gives the second one.
    EXPECT_FALSE(CaricaFile(m.stato, m.griglie, "", m.voci(), "=", dialoghi));
    EXPECT_FALSE(CaricaTabella(m.stato, m.griglie, "NOPE.INI", 1, "=", dialoghi));
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    EXPECT_EQ(dialoghi.messages[0].text,
              displayPath("Non esiste il file \nTrovarlo e metterlo nella cartella " +
                          m.stato.PercorsoBase));
    EXPECT_EQ(dialoghi.messages[1].text,
              displayPath("Non esiste il file NOPE.INI\nTrovarlo e metterlo nella cartella " +
                          m.stato.PercorsoBase));
    EXPECT_EQ(dialoghi.messages[1].title, "File non trovato");
}

TEST(CaricaFile, ReadsTheLastLineWithOrWithoutLineEnd) {
    TempFolder tmp;
    for (const std::string& content :
         {std::string("X|1\r\nPINZE|1|2\r\n"), std::string("X|1\r\nPINZE|1|2"),
          std::string("X|1\rPINZE|1|2")}) {
        tmp.write("MAC/M.MAC", content);
        Loaded m(Kind::Machine);
        m.stato.PercorsoBase = tmp.str() + "/";
        DialoghiScriptati dialoghi;
        // The lower-case name with a backslash must still find the file written as MAC/M.MAC.
        ASSERT_TRUE(CaricaFile(m.stato, m.griglie, "MAC\\m.mac", m.voci(), "|", dialoghi));
        EXPECT_EQ(m.row("PINZE"), (Lines{"1", "2"}));
        EXPECT_TRUE(dialoghi.messages.empty());
    }
}

} // namespace
