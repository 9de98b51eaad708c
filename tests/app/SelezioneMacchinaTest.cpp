/*
 * Checks machine selection when names are written differently on disk and inside the files.
 * ElencoMacchine, SelezionaMacchina and AvvisaMacchineEscluse all read the same temporary
 * installation, through PercorsoBase.
 */
#include "app/SelezioneMacchina.h"

#include "app/TestInstallation.h"
#include "support/DialoghiScriptati.h"

#include <gtest/gtest.h>

namespace {

// A machine and files named with accents: UTF-8 names on disk, Windows-1252 inside the files.
TEST(SelezioneMacchina, AccentedNamesOnDiskMeetWindows1252NamesInTheFiles) {
    TestInstallation inst;
    inst.write("MAC/PRESS\xc3\x88.MAC",
               "TXTPOST-PROCESSOR|L\xc0SER.TXT|\r\nPOST-PROCESSOR|P.EXE|\r\n");
    inst.write("L\xc3\x80SER.TXT", "CUSTOMPAR|C.INI\r\n");
    inst.write("MAC/\xe6\xa9\x9f.MAC", "x");
    StatoApplicazione stato;
    stato.PercorsoBase = inst.base();
    DialoghiScriptati d;

    const auto macchine = ElencoMacchine(stato.PercorsoBase);
    // The on-disk UTF-8 file name has to come back in its in-file form, because only that form
    // matches the TXTPOST-PROCESSOR line and the later lookups.
    ASSERT_NE(std::find(macchine.begin(), macchine.end(), "PRESS\xc8"), macchine.end());
    SelezionaMacchina(stato, d, "PRESS\xc8", true);
    EXPECT_EQ(stato.NomeTxt, "L\xc0SER.TXT");
    EXPECT_EQ(stato.NomeIni, "C.INI") << "the post-processor file was found by its accented name";
    EXPECT_TRUE(d.messages.empty());

    // Only the third machine file is expected to be reported. Its name appears in the single
    // warning as "?.MAC".
    AvvisaMacchineEscluse(stato.PercorsoBase, d);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_NE(d.messages[0].text.find("?.MAC"), std::string::npos) << d.messages[0].text;
}

TEST(SelezioneMacchina, AnAbsolutePostProcessorNameIsReadWhereItIs) {
    TestInstallation inst, elsewhere;
    elsewhere.write("PP.TXT", "CUSTOMPAR|FAR.INI\r\n");
    inst.write("MAC/ABS.MAC",
               "TXTPOST-PROCESSOR|" + elsewhere.path("PP.TXT") + "|\r\nPOST-PROCESSOR|P.EXE|\r\n");
    StatoApplicazione stato;
    stato.PercorsoBase = inst.base();
    DialoghiScriptati d;
    // The TXTPOST-PROCESSOR value is a full path into a second temporary folder, so CUSTOMPAR
    // comes from that file and not from one under the installation base.
    SelezionaMacchina(stato, d, "ABS", true);
    EXPECT_EQ(stato.NomeIni, "FAR.INI");
}

} // namespace
