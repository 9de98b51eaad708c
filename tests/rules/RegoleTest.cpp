/*
 * Tests for the rule records in ORBA-GEN.CNF. Each record is 85 bytes: 80 bytes of text followed
 * by the five-byte tail. The header record gives the rule count and a second field, and the rules
 * fill the records right after it. LeggiRegole fills row 0 of TabellaValori with the header
 * fields, rows 1 to n with the rules, and ParametroCorrente.Righe with n. ScriviRegole checks
 * every rule, copies the file to Orba-Gen.OLD_hh_mm_ss, and writes the header and rules in place.
 * The remaining tests cover the field check, colour parsing and the copy's name.
 */
#include "rules/Regole.h"
#include "rules/InstallazioneRegole.h"

#include <gtest/gtest.h>

namespace {

using Campi = std::vector<std::string>;

class Regole : public ::testing::Test, protected InstallazioneRegole {
protected:
    const TabellaValori& tabella() const { return stato.TabellaValori; }
    int righe() const { return stato.ParametroCorrente.Righe; }
};

// The header "3,1" announces rules in records 330 to 332, so 333 is never read. Leading blanks of
// every field are dropped, and trailing blanks are dropped only at the end of the record, so "9999
// " keeps its blank.
TEST_F(Regole, ReadsTheRulesTheHeaderAnnounces) {
    cnf({{329, "3,1"},
         {330, "CERCHIO,0,10,255,PUNZONATURA"},
         {331, "ASOLA,1,5"},
         {332, "  PROFILO, 0,  9999 , 16711680, TAGLIO  "},
         {333, "LEFT,OVER,BEYOND,THE,COUNT"}});
    ASSERT_TRUE(LeggiRegole(stato, 329));
    EXPECT_EQ(righe(), 3);
    EXPECT_EQ(tabella().riga(0), (Campi{"3", "1"}));
    EXPECT_EQ(tabella().riga(1), (Campi{"CERCHIO", "0", "10", "255", "PUNZONATURA"}));
    EXPECT_EQ(tabella().riga(2), (Campi{"ASOLA", "1", "5"})); // the missing fields stay empty
    EXPECT_EQ(tabella().riga(3), (Campi{"PROFILO", "0", "9999 ", "16711680", "TAGLIO"}));
    EXPECT_TRUE(tabella().riga(4).empty());
}

TEST_F(Regole, HeadersThatTheWindowCanShowAndThoseItCannot) {
    struct Case {
        const char* header;
        bool ok;
        int rules;
    };
    // "2.6" rounds to 3 rules, text counts as 0, and 13 is the largest count accepted.
    const Case cases[] = {
        {"", true, 0},      {"abc,1", true, 0}, {"3", true, 3},     {"2.6,1", true, 3},
        {"13,2", true, 13}, {"14,1", false, 0}, {"-1,1", false, 0}, {"99999,1", false, 0},
    };
    for (const Case& c : cases) {
        // Record 342 is the last one a count of 13 reaches from header 329.
        cnf({{329, c.header}, {342, "R,1,2,3,4"}});
        const std::string before = dir.read("ORBA-GEN.CNF");
        const Status letto = LeggiRegole(stato, 329);
        EXPECT_EQ(letto.ok, c.ok) << c.header;
        EXPECT_EQ(righe(), c.rules) << c.header;
        if (!c.ok) {
            EXPECT_EQ(letto.code, ErrorCode::Invalid);
            EXPECT_NE(letto.error.find("ORBA-GEN.CNF"), std::string::npos) << letto.error;
            EXPECT_EQ(tabella().righe(), 0u);
        }
        // Reading never changes the file, even when the header is refused.
        EXPECT_TRUE(dir.read("ORBA-GEN.CNF") == before);
    }
}

TEST_F(Regole, WritesTheHeaderAndFiveFieldsPerRuleAfterACopy) {
    cnf({{329, "4,1"},
         {330, "A,1,2,3,4"},
         {331, "B,1,2,3,4"},
         {332, "C,1,2,3,4"},
         {333, "D,1,2,3,4"},
         {340, "ALTRO"}});
    const std::string before = dir.read("ORBA-GEN.CNF");
    ASSERT_TRUE(LeggiRegole(stato, 329));
    stato.TabellaValori.impostaRiga(0, {"2", "2"});
    // The leading blanks of "  CERCHIO" are dropped on writing, and the missing fields of ASOLA
    // become empty, so every rule carries four commas.
    stato.TabellaValori.impostaRiga(1, {"  CERCHIO", "0", "", "255", "TAGLIO"});
    stato.TabellaValori.impostaRiga(2, {"ASOLA", "1"});
    stato.ParametroCorrente.Righe = 2;
    ASSERT_TRUE(ScriviRegole(stato, 329));

    EXPECT_EQ(record(329), record("2,2"));
    EXPECT_EQ(record(330), record("CERCHIO,0,,255,TAGLIO"));
    EXPECT_EQ(record(331), record("ASOLA,1,,,"));
    // Rules beyond the new count and every other record stay as they were.
    const std::string after = dir.read("ORBA-GEN.CNF");
    // Records 1 to 328 come before the header, and from offset 331*85 on come record 332 and
    // everything after it.
    EXPECT_TRUE(after.substr(0, 328 * 85) == before.substr(0, 328 * 85));
    EXPECT_TRUE(after.substr(331 * 85) == before.substr(331 * 85));
    ASSERT_EQ(copie().size(), 1u);
    EXPECT_TRUE(dir.read(copie()[0]) == before);
    EXPECT_TRUE(LeggiRegole(stato, 329));
    EXPECT_EQ(righe(), 2);
}

TEST_F(Regole, ARuleLongerThanARecordIsRefusedBeforeAnythingIsWritten) {
    cnf({{329, "1,1"}, {330, "A,1,2,3,4"}});
    const std::string before = dir.read("ORBA-GEN.CNF");
    stato.TabellaValori.impostaRiga(0, {"1", "1"});
    // The values add up to 60+1+1+1+14 = 77 characters, and the four commas make 81, one more than
    // the 80 a record holds. The check runs before the copy, so no copy is left behind.
    stato.TabellaValori.impostaRiga(1, {std::string(60, 'x'), "1", "2", "3", std::string(14, 'y')});
    stato.ParametroCorrente.Righe = 1;
    const Status scritto = ScriviRegole(stato, 329);
    EXPECT_FALSE(scritto);
    // The trailing blank keeps "regola 1" from also matching "regola 10".
    EXPECT_NE(scritto.error.find("regola 1 "), std::string::npos) << scritto.error;
    EXPECT_TRUE(dir.read("ORBA-GEN.CNF") == before);
    EXPECT_TRUE(copie().empty());
}

TEST_F(Regole, AFailedWriteLeavesTheFileAsItWasAndNamesIt) {
    // Two rules in the file, four to write: the records that extend the file fail to be written
    // after the header and the first rules went through.
    cnf({{329, "2,1"}, {330, "A,1,2,3,4"}, {331, "B,1,2,3,4"}});
    const std::string before = dir.read("ORBA-GEN.CNF");
    stato.TabellaValori.impostaRiga(0, {"4", "1"});
    for (size_t i = 1; i <= 4; ++i) stato.TabellaValori.impostaRiga(i, {"R", "1", "2", "3", "4"});
    stato.ParametroCorrente.Righe = 4;
    files::testing::failWritesAfter(static_cast<long long>(before.size()));
    Status scritto = ScriviRegole(stato, 329);
    // The failure injection is reset before the file is read back.
    files::testing::reset();
    EXPECT_FALSE(scritto);
    EXPECT_NE(scritto.error.find("ORBA-GEN.CNF"), std::string::npos) << scritto.error;
    EXPECT_TRUE(dir.read("ORBA-GEN.CNF") == before);

    std::filesystem::permissions(dir.path() / "ORBA-GEN.CNF", std::filesystem::perms(0444));
    scritto = ScriviRegole(stato, 329);
    EXPECT_FALSE(scritto);
    EXPECT_NE(scritto.error.find("ORBA-GEN.CNF"), std::string::npos) << scritto.error;
    EXPECT_TRUE(dir.read("ORBA-GEN.CNF") == before);
}

TEST_F(Regole, AMissingFileIsNotWritten) {
    cnf({{329, "1,1"}});
    std::filesystem::remove(dir.path() / "ORBA-GEN.CNF");
    stato.TabellaValori.impostaRiga(0, {"1", "1"});
    stato.ParametroCorrente.Righe = 1;
    const Status scritto = ScriviRegole(stato, 329);
    EXPECT_FALSE(scritto);
    // The expected name is lower case, as the message gives it.
    EXPECT_NE(scritto.error.find("orba-gen.cnf"), std::string::npos) << scritto.error;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ORBA-GEN.CNF"));
}

TEST(ControllaRegola, RefusesACommaNamingRuleAndFieldAndARecordTooLong) {
    const Campi nomi = {"Entit\xe0", "Minimo", "", "Colore", "Lavorazione"};
    const Campi va = {"CERCHIO", "1.5", "", "255", "TAGLIO"};
    // A decimal point is accepted. Only a comma inside a value is refused.
    EXPECT_FALSE(ControllaRegola(1, va, nomi));

    const auto virgola = ControllaRegola(2, {"CERCHIO", "1,5", "", "255", "TAGLIO"}, nomi);
    ASSERT_TRUE(virgola);
    // The field is named by its number and, when the header has one, its name.
    EXPECT_NE(virgola->find("campo 2 (Minimo) della regola 2 "), std::string::npos) << *virgola;
    const auto senzaNome = ControllaRegola(3, {"", "", ",", "", ""}, nomi);
    ASSERT_TRUE(senzaNome);
    EXPECT_NE(senzaNome->find("campo 3 della regola 3 "), std::string::npos) << *senzaNome;

    // Four commas join the five values: 76 characters of values fit in a record, 77 do not.
    const Campi esatto = {std::string(72, 'x'), "1", "2", "3", "4"};
    EXPECT_FALSE(ControllaRegola(1, esatto, nomi));
    const Campi lungo = {std::string(73, 'x'), "1", "2", "3", "4"};
    const auto troppo = ControllaRegola(4, lungo, nomi);
    ASSERT_TRUE(troppo);
    EXPECT_NE(troppo->find("regola 4 "), std::string::npos) << *troppo;
    // Leading blanks are dropped by the record writer, so they do not count.
    EXPECT_FALSE(ControllaRegola(1, {"   " + std::string(72, 'x'), "1", "2", "3", "4"}, nomi));
}

TEST(ColoreRegola, OnlyANumberBetweenBlackAndWhiteIsAColour) {
    struct Case {
        const char* testo;
        std::optional<uint32_t> colore;
        uint32_t inizio; // where the colour dialog starts
    };
    // A missing or invalid colour starts the dialog at 0. "&HFF" reads as hexadecimal 255, and
    // "2,5" reads as 2.5, which rounds to 2.
    const Case cases[] = {
        {"255", 255, 255},
        {" 65280 ", 65280, 65280},
        {"16777215", 16777215, 16777215},
        {"0", 0, 0},
        {"1", 1, 0},
        {"1.0", 1, 0},
        {"2,5", 2, 2}, // halves go to the even neighbour
        {"&HFF", 255, 255},
        {"", std::nullopt, 0},
        {"   ", std::nullopt, 0},
        {"rosso", std::nullopt, 0},
        {"-1", std::nullopt, 0},
        {"16777216", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColoreRegola(c.testo), c.colore) << c.testo;
        EXPECT_EQ(ColoreIniziale(c.testo), c.inizio) << c.testo;
    }
}

TEST(NomeCopiaRegole, NamesTheCopyAfterTheTimeOfDay) {
    std::tm ora{};
    ora.tm_hour = 14;
    ora.tm_min = 5;
    ora.tm_sec = 9;
    // Each part is two digits, so hour 0 becomes "00".
    EXPECT_EQ(NomeCopiaRegole(ora), "Orba-Gen.OLD_14_05_09");
    ora.tm_hour = 0;
    EXPECT_EQ(NomeCopiaRegole(ora), "Orba-Gen.OLD_00_05_09");
}

} // namespace
