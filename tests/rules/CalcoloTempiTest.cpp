/*
 * Checks how a machine's time-calculation mode is read from, written to and removed from
 * VELTRA.INI in the system folder, and where the window's captions come from. The section is named
 * after the machine, and the two keys UnifiedTimeCalc and NuoviTempi together choose one of three
 * options. Read and write failures come back as a Status naming the file, and the file is left as
 * it was.
 */
#include "rules/CalcoloTempi.h"
#include "rules/InstallazioneRegole.h"
#include "support/FileWitness.h"

#include <gtest/gtest.h>

namespace {

const std::string marcatura = "[CONFIGURA]\r\nAPPLICATION=\r\n";

class CalcoloTempi : public ::testing::Test, protected InstallazioneRegole {
protected:
    std::string veltra() const { return sistema.read("VELTRA.INI"); }
};

// UnifiedTimeCalc=1 gives option 0, UnifiedTimeCalc=0 with NuoviTempi=1 gives option 1, and both 0
// give option 2. A missing key or a non-number counts as set. The option is locked only when both
// keys read 8, whether written so or with the section absent.
TEST_F(CalcoloTempi, TheKeysChooseTheOptionAndMissingKeysLockIt) {
    struct Case {
        const char* sezione;
        int opzione;
        bool modificabile;
    };
    const Case cases[] = {
        {"[PRESSA]\r\nUnifiedTimeCalc=1\r\nNuoviTempi=1\r\n", 0, true},
        {"[PRESSA]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=1\r\n", 1, true},
        {"[Pressa]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=0\r\n", 2, true},
        {"[PRESSA]\r\nNuoviTempi=0\r\n", 0, true}, // u reads 8: set
        {"[PRESSA]\r\nUnifiedTimeCalc=0\r\n", 1, true},
        {"[PRESSA]\r\nUnifiedTimeCalc=si\r\nNuoviTempi=0\r\n", 0, true},
        {"[PRESSA]\r\nUnifiedTimeCalc=8\r\nNuoviTempi=8\r\n", 0, false},
        {"[LASER]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=0\r\n", 0, false},
    };
    for (const Case& c : cases) {
        sistema.write("VELTRA.INI", c.sezione);
        const ModoCalcoloTempi modo = LeggiModoCalcoloTempi("PRESSA");
        EXPECT_EQ(modo.opzione, c.opzione) << c.sezione;
        EXPECT_EQ(modo.modificabile, c.modificabile) << c.sezione;
    }
}

TEST_F(CalcoloTempi, WritesBothKeysOfTheOptionAndSaysWhenItCannot) {
    sistema.write("VELTRA.INI", "[PRESSA]\r\nNuoviTempi=0\r\n[LASER]\r\nNuoviTempi=1\r\n");
    // Only the PRESSA section changes: NuoviTempi stays where it was and UnifiedTimeCalc is
    // appended after it. Option 2 writes 0 to both keys and option 0 writes 1 to both.
    ASSERT_TRUE(ScriviModoCalcoloTempi("PRESSA", 2));
    EXPECT_EQ(veltra(), "[PRESSA]\r\nNuoviTempi=0\r\nUnifiedTimeCalc=0\r\n"
                        "[LASER]\r\nNuoviTempi=1\r\n");
    ASSERT_TRUE(ScriviModoCalcoloTempi("PRESSA", 0));
    EXPECT_EQ(veltra(), "[PRESSA]\r\nNuoviTempi=1\r\nUnifiedTimeCalc=1\r\n"
                        "[LASER]\r\nNuoviTempi=1\r\n");

    const std::string before = veltra();
    std::filesystem::permissions(sistema.path() / "VELTRA.INI", std::filesystem::perms(0444));
    const Status scritto = ScriviModoCalcoloTempi("PRESSA", 1);
    EXPECT_FALSE(scritto);
    EXPECT_NE(scritto.error.find("VELTRA.INI"), std::string::npos) << scritto.error;
    EXPECT_EQ(veltra(), before);
}

// Every section named B in any letter case is removed, with its blank lines, up to the next
// header.
TEST_F(CalcoloTempi, AzzeraRemovesTheMachinesSectionAndNothingElse) {
    struct Case {
        const char* prima;
        const char* dopo;
    };
    const Case cases[] = {
        {"; tempi\r\n[A]\r\nNuoviTempi=1\r\n[B]\r\nUnifiedTimeCalc=0\r\nNuoviTempi=1\r\n\r\n"
         "[C]\r\nNuoviTempi=0\r\n",
         "; tempi\r\n[A]\r\nNuoviTempi=1\r\n[C]\r\nNuoviTempi=0\r\n"},
        // Another case is the same section; every section of that name goes.
        {"[A]\r\nx=1\r\n[b]\r\nx=2\r\n[C]\r\nx=3\r\n[B]\r\nx=4\r\n",
         "[A]\r\nx=1\r\n[C]\r\nx=3\r\n"},
        // The header with blanks around it, or with more text, is not the machine's.
        {"[A]\r\n [B]\r\nx=1\r\n[B] ; note\r\nx=2\r\n", nullptr},
        // But the next header ends the section even with blanks or a tab around it.
        {"[B]\r\nx=1\r\n[C] \r\nx=2\r\n\t[D]\r\nx=3\r\n", "[C] \r\nx=2\r\n\t[D]\r\nx=3\r\n"},
        // The last section goes up to the end; lines ending with LF alone stay so.
        {"[A]\nx=1\n[B]\nx=2\n", "[A]\nx=1\n"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        sistema.write("VELTRA.INI", c.prima);
        // Remembers the file so that, when nothing should change, the test can tell it was not
        // rewritten.
        const FileWitness before(sistema.path() / "VELTRA.INI");
        // Success is expected even when no section matches and when the file is empty.
        EXPECT_TRUE(AzzeraTempiMacchina("B")) << c.prima;
        EXPECT_EQ(veltra(), c.dopo ? c.dopo : c.prima) << c.prima;
        if (!c.dopo) {
            EXPECT_TRUE(before.sameFile()) << "rewritten: " << c.prima;
        }
    }
}

// A missing file is not created, a directory at that path fails, and a read-only file keeps its
// bytes.
TEST_F(CalcoloTempi, AzzeraOnAFileThatCannotBeReadSaysSoAndWritesNothing) {
    Status azzerato = AzzeraTempiMacchina("B");
    EXPECT_FALSE(azzerato);
    EXPECT_NE(azzerato.error.find("VELTRA.INI"), std::string::npos) << azzerato.error;
    EXPECT_FALSE(files::exists(sistema / "VELTRA.INI"));

    std::filesystem::create_directory(sistema.path() / "VELTRA.INI");
    azzerato = AzzeraTempiMacchina("B");
    EXPECT_FALSE(azzerato);
    EXPECT_NE(azzerato.error.find("VELTRA.INI"), std::string::npos) << azzerato.error;

    std::filesystem::remove(sistema.path() / "VELTRA.INI");
    sistema.write("VELTRA.INI", "[B]\r\nx=1\r\n");
    std::filesystem::permissions(sistema.path() / "VELTRA.INI", std::filesystem::perms(0444));
    azzerato = AzzeraTempiMacchina("B");
    EXPECT_FALSE(azzerato);
    EXPECT_NE(azzerato.error.find("VELTRA.INI"), std::string::npos) << azzerato.error;
    EXPECT_EQ(veltra(), "[B]\r\nx=1\r\n");
}

// Captions are read from the settings file for the given language; an unknown language gives empty
// strings, not an error.
TEST_F(CalcoloTempi, CaptionsComeFromTheSettingsFileInTheLanguage) {
    TestiCalcoloTempi testi = LeggiTestiCalcoloTempi("ita", stato.FileImpostazioni);
    EXPECT_EQ(testi.descrizione, "Tipo calcolo tempi");
    EXPECT_EQ(testi.opzioni, (std::array<std::string, 3>{"Unificato", "Nuovo", "Classico"}));
    EXPECT_EQ(testi.comando, "Azzera la macchina");
    testi = LeggiTestiCalcoloTempi("ENG", stato.FileImpostazioni);
    EXPECT_EQ(testi.descrizione, "");
    EXPECT_EQ(testi.opzioni[2], "");
}

} // namespace
