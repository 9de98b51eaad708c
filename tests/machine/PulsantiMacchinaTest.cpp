/*
 * Checks the machine form's parameter buttons. It checks how many there are, that each fits within
 * 649 by 313, and that only CONDIZIONIDISCARICO_B is disabled. It also checks the tooltip names
 * derived from each button, the grid the custom buttons are laid out in, and the names the custom
 * buttons read from a settings file by section number.
 */
#include "machine/PulsantiMacchina.h"
#include "machine/LinesHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(PulsantiMacchina, SeventyOneButtonsInsideTheTabControl) {
    const auto pulsanti = PulsantiParametri();
    ASSERT_EQ(pulsanti.size(), 71u);
    std::set<std::string> names;
    // Counts buttons by tab index; tabs 1 and 2 hold 35 and 36, which together make all 71, so
    // none is left for tab 0.
    int perTab[3] = {};
    for (const auto& p : pulsanti) {
        names.insert(p.controllo);
        ++perTab[p.scheda];
        EXPECT_LE(p.left + p.width, 649) << p.controllo;
        EXPECT_LE(p.top + AltezzaPulsante, 313) << p.controllo;
        EXPECT_EQ(p.abilitato, std::string(p.controllo) != "CONDIZIONIDISCARICO_B");
    }
    // A set size of 71 proves that no two buttons share a control name.
    EXPECT_EQ(names.size(), 71u);
    EXPECT_EQ(perTab[1], 35);
    EXPECT_EQ(perTab[2], 36);
}

TEST(PulsantiMacchina, TooltipNamesFollowTheCaptionButForTheBlocks) {
    std::map<std::string, std::string> tooltip;
    for (const auto& p : PulsantiParametri()) tooltip[p.controllo] = NomeSuggerimento(p);
    EXPECT_EQ(tooltip["PC_B"], "PCBEGIN");
    EXPECT_EQ(tooltip["FEEDRAPIDA_B"], "FEEDRAPIDABEGIN");
    EXPECT_EQ(tooltip["CONDIZIONIDISCARICO_B"], "CONDIZIONIDISCARICO");
    EXPECT_EQ(tooltip["SOGLIARIPOSIZCONCESOIA_B"], "SogliaRiposizconCesoia");
    EXPECT_EQ(NomeSuggerimentoPersonale("CUSTOMPARLIMITE"), "LIMITE");
    EXPECT_EQ(NomeSuggerimentoPersonale("XCUSTOMPAR"), "R"); // the first nine characters go
    EXPECT_EQ(NomeSuggerimentoPersonale("LIMITE"), "LIMITE");
}

TEST(PulsantiMacchina, CustomButtonsStandInFourColumnsOfEight) {
    // Index 31 is column 3, row 7: left 8 + 3 * 112 = 344, top 32 + 7 * 32 = 256; index 8 starts
    // column 1 at left 120, top 32.
    const Rettangolo last = PosizionePersonale(31);
    EXPECT_EQ(last.left, 8 + 3 * 112);
    EXPECT_EQ(last.top, 32 + 7 * 32);
    EXPECT_EQ(PosizionePersonale(8).left, 120);
    EXPECT_EQ(PosizionePersonale(8).top, 32);
    EXPECT_EQ(last.width, 107);
}

TEST(PulsantiMacchina, CustomNamesComeFromTheSettingsFile) {
    TempFolder dir;
    dir.write("S.INI", crlf({"[PARAMETRO5]", "NOMEPARAMETRO=LIMITE", "[PARAMETRO12]",
                             "NOMEPARAMETRO=CUSTOMPARX"}));
    EXPECT_EQ(NomePersonale(5, dir / "S.INI"), "LIMITE");
    EXPECT_EQ(NomePersonale(12, dir / "S.INI"), "CUSTOMPARX");
    // Section 0 is absent from the file, so its name is empty.
    EXPECT_EQ(NomePersonale(0, dir / "S.INI"), "");
}

} // namespace
