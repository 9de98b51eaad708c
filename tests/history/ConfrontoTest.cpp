/*
 * Pins how confrontaRighe and confronta turn two versions of a parameter file into per-parameter
 * differences. Lines are split into parameters by the file kind's separator. Each Differenza
 * carries a name, a kind, an unknown flag and paired rows: table rows pair by position, while
 * block lines are aligned one by one. A table-driven suite of golden pairs covers the kinds of
 * change, and single tests cover listing unchanged parameters, line numbers, reading by kind, and
 * the wording of kinds.
 */
#include "history/Confronto.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using T = TipoDifferenza;

// One expected row: its kind, the old line and the new line ("" = the file lacks the row).
struct Row {
    // Expected rows hold plain strings. rowsOf flattens the optional lines of the result the same
    // way, so the two compare field by field.
    T tipo;
    std::string vecchia;
    std::string nuova;
};

struct Expected {
    std::string nome;
    T tipo;
    // Checked against Differenza::sconosciuto. It is true for lines grouped under a key the file
    // kind does not list, such as NUOVOPARAM or a name preceded by blanks.
    bool sconosciuto;
    std::vector<Row> righe;
};

struct GoldenPair {
    const char* label;
    FileParametri kind;
    Lines vecchie;
    Lines nuove;
    std::vector<Expected> differenze;
};

// Lets gtest name a failing case by its label instead of dumping its bytes.
void PrintTo(const GoldenPair& c, std::ostream* os) {
    *os << c.label;
}

// An absent line becomes "", so a missing side and an empty line read alike. In the post-processor
// case, the removed blank line is expected as {Rimosso, "", ""}.
std::vector<Row> rowsOf(const Differenza& d) {
    std::vector<Row> rows;
    for (const RigaConfronto& r : d.righe)
        rows.push_back({r.tipo, r.vecchia.value_or(""), r.nuova.value_or("")});
    return rows;
}

class GoldenPairs : public ::testing::TestWithParam<GoldenPair> {};

TEST_P(GoldenPairs, EachDifferingParameterWithItsRowsPaired) {
    const GoldenPair& c = GetParam();
    // The default call returns only differing parameters, so contaDifferenze must equal the list's
    // size at the end.
    const auto differenze = confrontaRighe(c.vecchie, c.nuove, c.kind);
    ASSERT_EQ(differenze.size(), c.differenze.size());
    for (size_t i = 0; i < differenze.size(); ++i) {
        // Names the expected parameter in every failure reported below.
        SCOPED_TRACE(c.differenze[i].nome);
        EXPECT_EQ(differenze[i].nome, c.differenze[i].nome);
        EXPECT_EQ(differenze[i].tipo, c.differenze[i].tipo);
        EXPECT_EQ(differenze[i].sconosciuto, c.differenze[i].sconosciuto);
        const auto rows = rowsOf(differenze[i]);
        ASSERT_EQ(rows.size(), c.differenze[i].righe.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].tipo, c.differenze[i].righe[r].tipo) << "row " << r;
            EXPECT_EQ(rows[r].vecchia, c.differenze[i].righe[r].vecchia) << "row " << r;
            EXPECT_EQ(rows[r].nuova, c.differenze[i].righe[r].nuova) << "row " << r;
        }
    }
    EXPECT_EQ(contaDifferenze(differenze), static_cast<int>(c.differenze.size()));
}

// Indices used by the cases: 0 comment, 1 PINZEUP, 2 PINZE, 3 TESTA row 1, 4 BANCALE, 5 TESTA row
// 2, 6 to 9 the BEGINPINZE block, and 10 POSZERO.
const Lines machine = {
    "' clamps",   "PINZEUP|9|9",   "PINZE|1|2|3|4|5|6 'clamps",
    "TESTA|1|A",  "BANCALE|10|20", "TESTA|2|B",
    "BEGINPINZE", "1|0|0",         "2|5|5",
    "ENDPINZE",   "POSZERO|0",
};

// Each helper takes the list by value and returns the changed copy. This keeps machine the same
// for every case and lets the helpers nest.
Lines with(Lines lines, size_t at, const std::string& line) {
    lines[at] = line;
    return lines;
}
Lines without(Lines lines, size_t at) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return lines;
}
Lines inserted(Lines lines, size_t at, const Lines& more) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Confronto, GoldenPairs,
    ::testing::Values(
        GoldenPair{"identical files", FileParametri::Macchina, machine, machine, {}},
        GoldenPair{"a value changed; the neighbouring PINZEUP is another parameter",
                   FileParametri::Macchina,
                   machine,
                   with(machine, 2, "PINZE|1|2|9|4|5|6 'clamps"),
                   {{"PINZE",
                     T::Cambiato,
                     false,
                     {{T::Cambiato, "PINZE|1|2|3|4|5|6 'clamps", "PINZE|1|2|9|4|5|6 'clamps"}}}}},
        GoldenPair{"a line removed and another added",
                   FileParametri::Macchina,
                   machine,
                   inserted(without(machine, 10), 4, {"CESOIA|1|2|3|4|5"}),
                   {{"CESOIA", T::Aggiunto, false, {{T::Aggiunto, "", "CESOIA|1|2|3|4|5"}}},
                    {"POSZERO", T::Rimosso, false, {{T::Rimosso, "POSZERO|0", ""}}}}},
        GoldenPair{"a block grown by two lines in its middle",
                   FileParametri::Macchina,
                   machine,
                   inserted(machine, 8, {"3|7|7", "4|8|8"}),
                   {{"BEGINPINZE",
                     T::Cambiato,
                     false,
                     {{T::Uguale, "BEGINPINZE", "BEGINPINZE"},
                      {T::Uguale, "1|0|0", "1|0|0"},
                      {T::Aggiunto, "", "3|7|7"},
                      {T::Aggiunto, "", "4|8|8"},
                      {T::Uguale, "2|5|5", "2|5|5"},
                      {T::Uguale, "ENDPINZE", "ENDPINZE"}}}}},
        GoldenPair{"a table row moved elsewhere keeps its place among the rows",
                   FileParametri::Macchina,
                   machine,
                   inserted(without(machine, 5), 9, {"TESTA|2|B"}),
                   {}},
        GoldenPair{
            "table rows swapped: row k is paired with row k",
            FileParametri::Macchina,
            machine,
            with(with(machine, 3, "TESTA|2|B"), 5, "TESTA|1|A"),
            {{"TESTA",
              T::Cambiato,
              false,
              {{T::Cambiato, "TESTA|1|A", "TESTA|2|B"}, {T::Cambiato, "TESTA|2|B", "TESTA|1|A"}}}}},
        GoldenPair{
            "a trailing comment changed only, and blanks around a value",
            FileParametri::Macchina,
            machine,
            with(with(machine, 2, "PINZE|1|2|3|4|5|6 'pinze"), 4, "BANCALE| 10 |20"),
            {{"BANCALE",
              T::SoloCommento,
              false,
              {{T::SoloCommento, "BANCALE|10|20", "BANCALE| 10 |20"}}},
             {"PINZE",
              T::SoloCommento,
              false,
              {{T::SoloCommento, "PINZE|1|2|3|4|5|6 'clamps", "PINZE|1|2|3|4|5|6 'pinze"}}}}},
        GoldenPair{"a comment line alone is not a parameter",
                   FileParametri::Macchina,
                   machine,
                   with(machine, 0, "' pinze"),
                   {}},
        GoldenPair{
            "unknown lines, grouped by key, and a line with blanks before a name",
            FileParametri::Macchina,
            inserted(machine, 1, {"NUOVOPARAM|1"}),
            inserted(machine, 1, {"NUOVOPARAM|2", " POSZERO|1", "NUOVOPARAM|3"}),
            {{"NUOVOPARAM",
              T::Cambiato,
              true,
              {{T::Cambiato, "NUOVOPARAM|1", "NUOVOPARAM|2"}, {T::Aggiunto, "", "NUOVOPARAM|3"}}},
             {"POSZERO", T::Aggiunto, true, {{T::Aggiunto, "", " POSZERO|1"}}}}},
        GoldenPair{
            "a personalisation file: = separates, a | comment is a comment",
            FileParametri::Personalizzazioni,
            {"[CUSTOM]", "MAXPAR=10=20", "7=A=B|note", "12=X=Y"},
            {"[CUSTOM]", "MAXPAR=10=20", "7=A=B'altra nota", "12=X=Z"},
            {{"7", T::SoloCommento, false, {{T::SoloCommento, "7=A=B|note", "7=A=B'altra nota"}}},
             {"12", T::Cambiato, false, {{T::Cambiato, "12=X=Y", "12=X=Z"}}}}},
        GoldenPair{"a post-processor block removed whole, its lines any text",
                   FileParametri::PostProcessor,
                   {"CUSTOMPAR|PUNZ.INI", "TOPFILEBEGIN", "G90 'absolute", "", "TOPFILEEND"},
                   {"CUSTOMPAR|PUNZ.INI"},
                   {{"TOPFILEBEGIN",
                     T::Rimosso,
                     false,
                     {{T::Rimosso, "TOPFILEBEGIN", ""},
                      {T::Rimosso, "G90 'absolute", ""},
                      {T::Rimosso, "", ""},
                      {T::Rimosso, "TOPFILEEND", ""}}}}}));

TEST(Confronto, EveryParameterOfEitherFileWhenAskedForTheUnchangedOnes) {
    // The trailing true asks for unchanged parameters as well. Only PINZE differs, so
    // contaDifferenze counts 1 among the six entries.
    const auto all =
        confrontaRighe(machine, with(machine, 2, "PINZE|0"), FileParametri::Macchina, true);
    std::vector<std::string> names;
    for (const auto& d : all) names.push_back(d.nome);
    // The catalog's order, as the grid shows it.
    EXPECT_EQ(names, (Lines{"BANCALE", "BEGINPINZE", "PINZE", "PINZEUP", "POSZERO", "TESTA"}));
    EXPECT_EQ(contaDifferenze(all), 1);
    // PINZE and the table parameter TESTA carry different tipoParametro values taken from the
    // catalog, pinned here as -1 and 1.
    EXPECT_EQ(all[2].tipoParametro, -1);
    EXPECT_EQ(all[5].tipoParametro, 1);
    // righeVecchie keeps every old line of the parameter in file order, here both TESTA rows.
    EXPECT_EQ(all[5].righeVecchie, (Lines{"TESTA|1|A", "TESTA|2|B"}));
    EXPECT_EQ(all[1].descrizione.substr(0, 8), "NPinza |") << "the catalog's own description";
}

TEST(Confronto, RowsKnowTheirLinesInBothFiles) {
    // Two lines are prepended, shifting every old line down by two.
    const Lines nuove = inserted(machine, 0, {"' header", ""});
    const auto d = confrontaRighe(machine, with(nuove, 7, "TESTA|2|C"), FileParametri::Macchina);
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0].righe.size(), 2u);
    // Line numbers are zero-based indices in each file. TESTA|2|B is index 5 in machine and, after
    // the two-line header, index 7 in the new file, where it became TESTA|2|C.
    EXPECT_EQ(d[0].righe[1].lineaVecchia, 5u);
    EXPECT_EQ(d[0].righe[1].lineaNuova, 7u);
}

TEST(Confronto, DocumentsAreReadAsTheKindSaysWhateverTheirNames) {
    // A copy of a personalisation file is named ...INIOLD: its lines still split at "=".
    const auto copia = ParamFile::fromBytes("CUSTOM.INIOLD", "7=A=B\r\n");
    const auto attuale = ParamFile::fromBytes("CUSTOM.INI", "7=A=C\r\n");
    const auto d = confronta(copia, attuale, FileParametri::Personalizzazioni);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].nome, "7");
    EXPECT_FALSE(d[0].sconosciuto);
}

TEST(Confronto, KindsInWords) {
    EXPECT_STREQ(testoDifferenza(T::SoloCommento), "solo commento");
    EXPECT_STREQ(testoDifferenza(T::Aggiunto), "aggiunto");
}

} // namespace
