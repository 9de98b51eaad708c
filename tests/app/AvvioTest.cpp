/*
 * Tests the start-up helpers: the program title, extension taking, the version check against
 * ORBA-VANTOR.INI, reading and writing the 85-byte records of ORBA-GEN.CNF, the search for the
 * base folder with scripted dialogs, and the logo lookup. Cases that touch files each build their
 * own temporary folder or installation, so no file carries over from one case to the next. The
 * record tests move the current folder into the installation and rely on a guard to move it back.
 */
#include "app/Avvio.h"
#include "app/TestInstallation.h"
#include "support/DialoghiScriptati.h"

#include <gtest/gtest.h>

namespace {

TEST(TitoloProgramma, WritesTheMinorNumberWithTwoDigits) {
    // Without arguments the version is 8.16; the minor number is padded to two digits, so 5 gives
    // "05".
    EXPECT_EQ(TitoloProgramma(), "Configurazione Macchina Versione 8.16");
    EXPECT_EQ(TitoloProgramma(8, 5), "Configurazione Macchina Versione 8.05");
    EXPECT_EQ(TitoloProgramma(10, 0), "Configurazione Macchina Versione 10.00");
}

TEST(EstensioneFile, TakesTheTextAfterTheFirstPointRaisingEveryCodeAbove96) {
    struct Case {
        std::string nome, estensione;
    };
    // The extension is everything after the first point, so "a.b.ini" gives "B.INI"; a name with
    // no point is its own extension, and a trailing point gives an empty one. Codes above 96 are
    // lowered by 32, so "~" becomes "^", while "_" (95) stays.
    for (const Case& c :
         {Case{"Punz1.mac", "MAC"}, Case{"Laser.Txt", "TXT"}, Case{"a.b.ini", "B.INI"},
          Case{"mac", "MAC"}, Case{"X.MAC", "MAC"}, Case{"x.m_1", "M_1"}, Case{"y.t~t", "T^T"},
          Case{"z.\xe8", "\xc8"}, Case{"vuoto.", ""}})
        EXPECT_EQ(EstensioneFile(c.nome), c.estensione) << c.nome;
}

TEST(ControllaVersione, ComparesMajorAndMinorNumbersOfTheVersionKey) {
    struct Case {
        std::string contenuto;
        int16_t major, minor;
        bool uguale;
    };
    // The key is ORBA-Vantor in section VERSIONI, with lines ending in CR LF.
    const std::string chiave = "[VERSIONI]\r\nORBA-Vantor=";
    // The minor number is compared as a number, so "8.5" and "8.05" both match 5 but "8.50" does
    // not; a missing minor reads as 0, blanks around the value are ignored, and a third part is
    // dropped. A major that is not a number reads as 0, and a file without the key matches only
    // 1.0.
    const Case cases[] = {
        {chiave + "8.16\r\n", 8, 16, true},    {chiave + "8.15\r\n", 8, 16, false},
        {chiave + "8\r\n", 8, 16, false},      {chiave + "8\r\n", 8, 0, true},
        {chiave + "8.5\r\n", 8, 5, true},      {chiave + "8.05\r\n", 8, 5, true},
        {chiave + "8.50\r\n", 8, 5, false},    {chiave + " 8.16\t\r\n", 8, 16, true},
        {"[VERSIONI]\r\n", 8, 16, false},      {"[VERSIONI]\r\n", 1, 0, true},
        {chiave + "9.16\r\n", 8, 16, false},   {chiave + "8.16.2\r\n", 8, 16, true},
        {chiave + "otto.16\r\n", 0, 16, true},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so one case's file cannot be read by the next.
        TempFolder folder;
        folder.write("ORBA-VANTOR.INI", c.contenuto);
        EXPECT_EQ(ControllaVersione(c.major, c.minor, folder / "ORBA-VANTOR.INI"), c.uguale)
            << c.contenuto << " against " << c.major << "." << c.minor;
    }
}

TEST(ControllaVersione, AMissingFileMatchesOnlyVersionOne) {
    TempFolder folder;
    // A missing file behaves like a missing key: only version 1.0 matches.
    EXPECT_FALSE(ControllaVersione(8, 16, folder / "ORBA-VANTOR.INI"));
    EXPECT_TRUE(ControllaVersione(1, 0, folder / "ORBA-VANTOR.INI"));
}

// Each test starts with the current folder inside a fresh installation, and PercorsoBase pointing
// at it, which is where writes go.
class RecordCnf : public ::testing::Test {
protected:
    TestInstallation inst;
    CurrentFolderGuard cwd;
    StatoApplicazione stato;

    RecordCnf() {
        files::changeFolder(inst.path());
        stato.PercorsoBase = inst.base();
    }
    // Records are numbered from 1 and are 85 bytes long, so record 4 starts at byte 255.
    std::string record(int n) const { return inst.read("ORBA-GEN.CNF").substr((n - 1) * 85, 85); }
};

TEST_F(RecordCnf, ReadsTheTextOfARecordTrimmed) {
    // Record 15 holds the language; a record past the end reads as empty; blanks on both sides are
    // trimmed on reading.
    EXPECT_EQ(LeggiRecordCnf(15), "ITA");
    EXPECT_EQ(LeggiRecordCnf(3), "RECORD 3");
    EXPECT_EQ(LeggiRecordCnf(200), "");
    inst.cnf("  ita  ");
    EXPECT_EQ(LeggiRecordCnf(15), "ita");
}

TEST_F(RecordCnf, AMissingFileReadsEmpty) {
    std::filesystem::remove(inst.path("ORBA-GEN.CNF"));
    EXPECT_EQ(LeggiRecordCnf(15), "");
}

TEST_F(RecordCnf, WritesEightyCharactersAndLeavesTheRestOfTheRecord) {
    const std::string before = inst.read("ORBA-GEN.CNF");
    ASSERT_TRUE(ScriviRecordCnf(stato, 4, "   ENG  "));
    // Leading blanks are dropped and the text is padded with blanks to 80 characters; the last
    // five bytes of the record keep what they held before.
    EXPECT_EQ(record(4), "ENG  " + std::string(75, ' ') + "\x01\x02\x03\x04\x05");
    // A text longer than 80 characters is cut to 80.
    ASSERT_TRUE(ScriviRecordCnf(stato, 5, std::string(90, 'x')));
    EXPECT_EQ(record(5), std::string(80, 'x') + "\x01\x02\x03\x04\x05");
    const std::string after = inst.read("ORBA-GEN.CNF");
    // Records 1 to 3, and those from 6 on, are left byte for byte.
    EXPECT_EQ(after.substr(0, 3 * 85), before.substr(0, 3 * 85));
    EXPECT_EQ(after.substr(5 * 85), before.substr(5 * 85));
}

TEST_F(RecordCnf, WritesIntoThePercorsoBaseFileWhateverTheCurrentFolder) {
    TempFolder altrove;
    // The current folder moves away, so the write must follow PercorsoBase alone.
    files::changeFolder(altrove.str());
    ASSERT_TRUE(ScriviRecordCnf(stato, 329, "2"));
    const std::string bytes = inst.read("ORBA-GEN.CNF");
    // Writing record 329 grows the file to 329 × 85 = 27965 bytes.
    ASSERT_EQ(bytes.size(), 329u * 85);
    EXPECT_EQ(bytes.substr(328 * 85, 80), "2" + std::string(79, ' '));
    EXPECT_EQ(bytes.substr(20 * 85, 85), std::string(85, ' ')); // the gap is filled with blanks
    EXPECT_FALSE(files::exists(altrove / "ORBA-GEN.CNF"));
}

// From inside an installation, both a closed browser (empty answer) and a folder without
// configuration keep the installation; only the empty answer counts as a cancel. No message is
// shown, and the browser opens once per case.
TEST(CercaCartellaBase, AskingFromAnInstallationKeepsItWhenTheChoiceIsWrong) {
    TestInstallation inst;
    CurrentFolderGuard cwd;
    files::changeFolder(inst.path());
    TempFolder altrove;
    StatoApplicazione stato;
    DialoghiScriptati dialoghi;
    for (const std::string& scelta : {std::string(), altrove.str()}) {
        dialoghi.folderAnswers = {scelta};
        const auto cartella = CercaCartellaBase(stato, dialoghi, true);
        ASSERT_TRUE(cartella);
        EXPECT_TRUE(std::filesystem::equivalent(cartella->cartella, inst.path()));
        EXPECT_EQ(cartella->annullata, scelta.empty()) << "only a closed browser is a cancel";
    }
    EXPECT_EQ(dialoghi.folderTitles.size(), 2u);
    EXPECT_TRUE(dialoghi.messages.empty());
}

// The file in the LOGO folder wins over the one at the root, and the name is matched whatever its
// case.
TEST(FileLogo, PrefersTheLogoFolder) {
    TestInstallation inst;
    EXPECT_EQ(FileLogo(inst.base()), "");
    inst.write("ppr_imagelogoorba.JPG", "b");
    EXPECT_EQ(FileLogo(inst.base()), inst.path("ppr_imagelogoorba.JPG"));
    inst.write("LOGO/PPR_ImageLogoOrba.jpg", "a");
    EXPECT_EQ(FileLogo(inst.base()), inst.path("LOGO/PPR_ImageLogoOrba.jpg"));
}

} // namespace
