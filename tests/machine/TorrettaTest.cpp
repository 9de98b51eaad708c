/*
 * Tests the reading of a turret table and the text of its stations. LeggiTorretta takes the first
 * line named as asked, puts its fields in row 0, and reads the declared count of station lines
 * after it. Each station line becomes 25 rows, one station each, split on ':'; an empty station
 * gives an empty row. Counts it cannot edit whole are refused with the file name and the reason.
 * TestoStazione builds a station's text from its parts and flag, StazioneDaParti goes the other
 * way, and TestoLetto gives back the text a row was read with.
 */
#include "machine/Torretta.h"
#include "state/TabellaValori.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

std::string stationLine(const Lines& stations) {
    std::string line;
    for (const auto& s : stations) line += s + "|";
    return line;
}

Lines twentyFive(Lines first) {
    first.resize(25);
    return first;
}

TEST(LeggiTorretta, ReadsTheHeaderAndOneRowPerStation) {
    const Lines file = {
        "A|1",
        "TORRETTA-UT|2|1 'priorita",
        stationLine(twentyFive({"12:3:AR", "", "12:3:_", "12:3:AB_", "3:A", "0:3:A"})),
        "1:A_|2:B_| 'corta", // fewer stations: the others are empty
        "TORRETTA-UT|9|9",
        "B|2",
    };
    TabellaValori t;
    const auto letti = LeggiTorretta(file, "TORRETTA-UT", t, "M.MAC");
    ASSERT_TRUE(letti.ok()) << letti.error();
    EXPECT_EQ(letti->righe, 2);
    EXPECT_EQ(t.riga(0), (Lines{"TORRETTA-UT", "2", "1"}));
    EXPECT_EQ(t.riga(1), (Lines{"12", "3", "AR"}));
    EXPECT_TRUE(t.riga(2).empty());
    EXPECT_EQ(t.riga(3), (Lines{"12", "3", "_"}));
    EXPECT_EQ(t.riga(5), (Lines{"3", "A"}));
    EXPECT_EQ(t.riga(26), (Lines{"1", "A_"}));
    EXPECT_EQ(t.riga(27), (Lines{"2", "B_"}));
    EXPECT_TRUE(t.riga(28).empty());
    // Only the first header counts: the second is not read over the stations.
    EXPECT_EQ(t.righe(), 51u);
    // Each form, including "1::" with empty parts, comes back from TestoLetto exactly as read.
    for (const char* text : {"12:3:AR", "12:3:_", "12:3:AB_", "12:3:A", "3:A", "0:3:A", "1::"}) {
        TabellaValori one;
        LeggiTorretta({"TORRETTA-UT|1|0", text}, "TORRETTA-UT", one, "M.MAC");
        EXPECT_EQ(TestoLetto(one.riga(1)), text);
    }
}

TEST(LeggiTorretta, AbsentTableGivesNoRows) {
    TabellaValori t;
    const auto letti = LeggiTorretta({"A|1", "TORRETTALIMIT|1|2"}, "TORRETTA-UT", t, "M.MAC");
    ASSERT_TRUE(letti.ok());
    EXPECT_EQ(letti->righe, 0);
    EXPECT_EQ(t.righe(), 0u);
}

struct Refusal {
    const char* what;
    Lines lines;
    const char* reason;
};

TEST(LeggiTorretta, RefusesATableItCannotEditWhole) {
    const Refusal refusals[] = {
        {"six rows", {"TORRETTA-UT|6|1", "", "", "", "", "", ""}, "dichiara 6 righe di stazioni"},
        {"negative count", {"TORRETTA-UT|-1|1", "X|1"}, "dichiara -1 righe di stazioni"},
        {"more rows than lines", {"TORRETTA-UT|3|1", "a|", "b|"}, "ne contiene solo 2"},
        {"26 stations", {"TORRETTA-UT|1|1", stationLine(Lines(26, "1:A_"))}, "26 stazioni"},
    };
    // A count of 6 or -1, fewer station lines than declared, or 26 stations is refused as Invalid,
    // and the error names the file and the reason.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        TabellaValori t;
        const auto letti = LeggiTorretta(r.lines, "TORRETTA-UT", t, "/inst/MAC/P.MAC");
        ASSERT_FALSE(letti.ok());
        EXPECT_EQ(letti.code(), ErrorCode::Invalid);
        EXPECT_NE(letti.error().find("/inst/MAC/P.MAC"), std::string::npos) << letti.error();
        EXPECT_NE(letti.error().find(r.reason), std::string::npos) << letti.error();
    }
    // Exactly 25 stations, the last one followed by "|", is a full row.
    TabellaValori t;
    EXPECT_TRUE(
        LeggiTorretta({"TORRETTA-UT|1|1", stationLine(Lines(25, "1:A_"))}, "TORRETTA-UT", t, "M")
            .ok());
}

TEST(LeggiTorretta, AnotherNameIsReadAsItsLinesWithTheCountOfTheFirst) {
    TabellaValori t;
    // For a name other than the turret's, the lines named K are read in order with their comments
    // dropped. righe is 2, the first line's count, which here also equals the two K lines.
    // larghezza is 3, the widest line's fields. A negative count is refused with "negativo".
    const auto letti = LeggiTorretta({"K|2|a", "x|1", "K|5 'c", "y"}, "K", t, "M");
    ASSERT_TRUE(letti.ok()) << letti.error();
    EXPECT_EQ(letti->righe, 2);
    EXPECT_EQ(letti->larghezza, 3);
    EXPECT_EQ(t.riga(0), (Lines{"K", "2", "a"}));
    EXPECT_EQ(t.riga(1), (Lines{"K", "5"}));
    EXPECT_EQ(t.righe(), 2u);
    const auto negativo = LeggiTorretta({"K|-2"}, "K", t, "M");
    ASSERT_FALSE(negativo.ok());
    EXPECT_NE(negativo.error().find("negativo"), std::string::npos);
}

TEST(Stazione, TextsAsTheTurretWritesThem) {
    // With the flag set the letter gets R, otherwise "_" (an empty letter becomes "_"). With first
    // part 0 or empty, no suffix is added. Empty parts are left out, and all-empty parts give
    // empty text.
    const std::pair<Stazione, std::string> cases[] = {
        {{{"12", "3", "A"}, true}, "12:3:AR"},
        {{{"12", "3", "A"}, false}, "12:3:A_"},
        {{{"0", "3", "A"}, true}, "0:3:A"},
        {{{"", "3", "A"}, false}, "3:A"},
        {{{"1", "3", ""}, false}, "1:3:_"},
        {{{"1,5", "", "B"}, true}, "1,5:BR"},
        {{{"", "", ""}, true}, ""},
    };
    for (const auto& [station, text] : cases) EXPECT_EQ(TestoStazione(station), text);
}

TEST(Stazione, WhatAStationAsReadShows) {
    // A trailing R or "_" on the third part sets or clears the flag and is removed, but a lone "_"
    // stays as the letter. Two parts leave the third empty, and no parts give a default Stazione.
    EXPECT_EQ(StazioneDaParti({"12", "3", "AR"}), (Stazione{{"12", "3", "A"}, true}));
    EXPECT_EQ(StazioneDaParti({"12", "3", "A_"}), (Stazione{{"12", "3", "A"}, false}));
    EXPECT_EQ(StazioneDaParti({"12", "3", "_"}), (Stazione{{"12", "3", "_"}, false}));
    EXPECT_EQ(StazioneDaParti({"3", "A"}), (Stazione{{"3", "A", ""}, false}));
    EXPECT_EQ(StazioneDaParti({}), Stazione{});
    // Rebuilt from what it shows, "3:A" would become "3:A:_": an untouched station is written
    // with the text it was read with instead (TestoLetto).
    EXPECT_EQ(TestoStazione(StazioneDaParti({"3", "A"})), "3:A:_");
}

TEST(Stazione, ARowIsTheStationsJoinedWithAFinalSeparator) {
    Lines stations;
    for (int i = 1; i <= 25; ++i) stations.push_back(std::to_string(i));
    // The 25 stations make three fields: "1" to "23" joined, then "24", then "25|", so joining
    // them with "|" gives the station line.
    const auto fields = CampiFila(stations);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], "24");
    EXPECT_EQ(fields[0] + "|" + fields[1] + "|" + fields[2], stationLine(stations));
}

} // namespace
