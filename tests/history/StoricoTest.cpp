/*
 * Tests the listing and deletion of a machine's parameter-file copies, without any window. The
 * fixture uses a backslash-terminated base folder and writes files whose modification times are
 * whole minutes after a fixed base moment. listed() maps each CopiaFile path back to a path
 * relative to the temporary folder. The tests cover which names count as copies, newest-first
 * order with ties, the workingCopiesReady switch, selection by age, deletion with errors reported
 * per copy, how a machine's three files are found, and the date format.
 */
#include "history/Storico.h"

#include "common/FileSystem.h"
#include "state/StatoApplicazione.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class Storico : public ::testing::Test {
protected:
    TempFolder tmp;
    StatoApplicazione stato;
    std::time_t base = 1'700'000'000; // a fixed moment, so the order does not hang on the clock

    void SetUp() override {
        stato.PercorsoBase = tmp.str() + "\\";
        stato.CartellaCopie = stato.PercorsoBase + "~ConfigTMP";
        stato.workingCopiesReady = true;
        stato.NomeTxt = "PUNZ.TXT";
        stato.NomeIni = "PUNZ.INI";
    }

    // A file written `minutes` after base.
    void file(const std::string& name, int minutes) {
        // Every file has the same content, so only its name and time decide whether and where it
        // is listed.
        tmp.write(name, "X|1\r\n");
        const auto when = std::chrono::system_clock::from_time_t(base + minutes * 60);
        fs::last_write_time(tmp.path() / name, std::chrono::file_clock::from_sys(when));
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const CopiaFile& c : ElencoCopie(stato, "PRESSA"))
            names.push_back(fs::relative(files::resolve(c.percorso), tmp.path()).generic_string());
        return names;
    }
};

// Copy times: PUNZ.INIOLD 50, PRESSA.MAC.OLD11 40, MACOLD 30, the lowercase timed copy 20, the
// PUNZ.TXT timed copy 10, working copies 0. The current files at 100 are not copies. A lowercase
// name still counts.
TEST_F(Storico, EveryCopyOfTheMachinesThreeFilesNewestFirst) {
    file("MAC/PRESSA.MAC", 100);
    file("PUNZ.TXT", 100);
    file("~ConfigTMP/PRESSA.MAC", 0);
    file("~ConfigTMP/PUNZ.INI", 0);
    file("MAC/PRESSA.MACOLD", 30);
    file("MAC/pressa.mac.old10_15_30", 20);
    file("MAC/PRESSA.MAC.OLD11_00_00", 40);
    file("PUNZ.TXT.OLD09_00_00", 10);
    file("PUNZ.INIOLD", 50);
    // Not copies of these files: another machine's, a name that only looks like a timed copy,
    // another folder of working copies.
    file("MAC/ALTRA.MAC.OLD10_00_00", 60);
    // A one-digit hour or a non-digit character keeps a name from counting as a timed copy.
    file("MAC/PRESSA.MAC.OLD1_00_00", 60);
    file("MAC/PRESSA.MAC.OLD10_00_0x", 60);
    file("~ConfigTMP2/PRESSA.MAC", 60);

    EXPECT_EQ(listed(), (std::vector<std::string>{"PUNZ.INIOLD", "MAC/PRESSA.MAC.OLD11_00_00",
                                                  "MAC/PRESSA.MACOLD", "MAC/pressa.mac.old10_15_30",
                                                  "PUNZ.TXT.OLD09_00_00", "~ConfigTMP/PRESSA.MAC",
                                                  "~ConfigTMP/PUNZ.INI"}));
    const auto copie = ElencoCopie(stato, "PRESSA");
    // PUNZ.INIOLD is the personalization file's untimed OLD copy, listed as a grid copy.
    EXPECT_EQ(copie[0].tipo, FileParametri::Personalizzazioni);
    EXPECT_EQ(copie[0].origine, OrigineCopia::Griglia);
    EXPECT_EQ(copie[1].origine, OrigineCopia::Guidata);
    // A copy refers back to its current file by base folder plus a backslash-separated name.
    EXPECT_EQ(copie[1].file, stato.PercorsoBase + "MAC\\PRESSA.MAC");
    // data is the modification time in seconds: base + 40 × 60 = base + 2400.
    EXPECT_EQ(copie[1].data, base + 40 * 60);
    // Index 5 is the first working copy; of the two equal at 0, the machine file comes first.
    EXPECT_EQ(copie[5].origine, OrigineCopia::Lavoro);
}

// With workingCopiesReady false, the working copy in ~ConfigTMP is not listed, and no other copies
// exist here.
TEST_F(Storico, WithoutWorkingCopiesOfItsOwnTheRunListsNone) {
    file("MAC/PRESSA.MAC", 0);
    file("~ConfigTMP/PRESSA.MAC", 0);
    stato.workingCopiesReady = false;
    EXPECT_TRUE(listed().empty());
}

TEST_F(Storico, OnlyTimedCopiesOlderThanTheLimitAreDeleted) {
    file("MAC/PRESSA.MAC", 100);
    file("MAC/PRESSA.MACOLD", 0);
    file("~ConfigTMP/PRESSA.MAC", 0);
    file("MAC/PRESSA.MAC.OLD08_00_00", 10);
    file("MAC/PRESSA.MAC.OLD09_00_00", 20);
    file("MAC/PRESSA.MAC.OLD10_00_00", 30);
    // The limit is base + 1800. The timed copies at 10 and 20 minutes are older; the one at
    // exactly 30 is not. MACOLD and the working copy are never candidates.
    const auto vecchie = copiePiuVecchie(ElencoCopie(stato, "PRESSA"), base + 30 * 60);
    ASSERT_EQ(vecchie.size(), 2u);
    // An empty result means every selected copy was deleted.
    EXPECT_TRUE(eliminaCopieVecchie(vecchie).empty());
    // Copies of the same second: the working copy first.
    EXPECT_EQ(listed(), (std::vector<std::string>{"MAC/PRESSA.MAC.OLD10_00_00",
                                                  "~ConfigTMP/PRESSA.MAC", "MAC/PRESSA.MACOLD"}));
}

TEST_F(Storico, ACopyThatCannotBeDeletedIsNamedAndTheOthersGo) {
    file("MAC/PRESSA.MAC.OLD08_00_00", 10);
    // A folder full of files in a copy's place cannot be deleted, by root either.
    tmp.write("MAC/PRESSA.MAC.OLD07_00_00/x", "x");
    auto vecchie = ElencoCopie(stato, "PRESSA");
    vecchie.insert(vecchie.begin(),
                   {FileParametri::Macchina, "", tmp / "MAC/PRESSA.MAC.OLD07_00_00",
                    OrigineCopia::Guidata, base});
    // One error is returned for the copy that failed, and the copy behind it is still deleted.
    const auto errori = eliminaCopieVecchie(vecchie);
    ASSERT_EQ(errori.size(), 1u);
    EXPECT_NE(errori[0].find("PRESSA.MAC.OLD07_00_00"), std::string::npos);
    // The folder is not listed as a copy, and OLD08 is gone.
    EXPECT_TRUE(listed().empty());
}

// Macchina gives MAC\NAME.MAC. PostProcessor takes the TXTPOST-PROCESSOR value of that file plus
// .TXT. Personalizzazioni takes the CUSTOMPAR value of that TXT, without its trailing comment. A
// missing machine file or a missing post-processor line gives an empty result.
TEST_F(Storico, TheFilesOfAnyMachineAsTheSelectionNamesThem) {
    tmp.write("MAC/LASER.MAC", "TXTPOST-PROCESSOR|LASER|\r\n");
    tmp.write("LASER.TXT", "CUSTOMPAR|LASER.INI| ' personalizzazioni\r\n");
    tmp.write("MAC/VECCHIA.MAC", "' nessun post-processor\r\n");
    EXPECT_EQ(fileDiMacchina(stato.PercorsoBase, "LASER", FileParametri::Macchina),
              "MAC\\LASER.MAC");
    EXPECT_EQ(fileDiMacchina(stato.PercorsoBase, "LASER", FileParametri::PostProcessor),
              "LASER.TXT");
    EXPECT_EQ(fileDiMacchina(stato.PercorsoBase, "LASER", FileParametri::Personalizzazioni),
              "LASER.INI");
    EXPECT_EQ(fileDiMacchina(stato.PercorsoBase, "VECCHIA", FileParametri::PostProcessor), "");
    EXPECT_EQ(fileDiMacchina(stato.PercorsoBase, "ASSENTE", FileParametri::Personalizzazioni), "");
}

TEST(DataOra, DayMonthYearAndTimeInTwoDigits) {
    std::tm ora{};
    ora.tm_year = 2024 - 1900;
    // tm_mon counts from 0, so 2 is March. tm_isdst = -1 lets mktime work out daylight saving, so
    // the round trip gives back 09:07:03.
    ora.tm_mon = 2;
    ora.tm_mday = 5;
    ora.tm_hour = 9;
    ora.tm_min = 7;
    ora.tm_sec = 3;
    ora.tm_isdst = -1;
    EXPECT_EQ(dataOra(std::mktime(&ora)), "05/03/2024 09:07:03");
}

} // namespace
