#include "machine/Descrizioni.h"
#include "machine/LinesHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(LeggiDescrizioni, ReadsTheSectionOfNameAndLanguageInUpperCase) {
    TempFolder dir;
    dir.write("ORBA-VANTOR.INI", crlf({"[PINZE_ITA]", "DESGENERALE=Pinze", "DESPARAMETRO_00=Numero",
                                       "DESPARAMETRO_06=Settimo", "DESPARAMETRO_12=Tredicesimo",
                                       "[PINZE_ENG]", "DESGENERALE=Clamps"}));
    const auto d = LeggiDescrizioni("pinze", 12, "ita", dir / "ORBA-VANTOR.INI");
    EXPECT_EQ(d.DesGenerale, "Pinze");
    ASSERT_EQ(d.DesValore.size(), 13u);
    EXPECT_EQ(d.DesValore[0], "Numero");
    EXPECT_EQ(d.DesValore[1], "");
    EXPECT_EQ(d.DesValore[6], "Settimo");
    EXPECT_EQ(d.DesValore[12], "Tredicesimo");

    EXPECT_EQ(LeggiDescrizioni("PINZE", 0, "ENG", dir / "ORBA-VANTOR.INI").DesGenerale, "Clamps");
    const auto none = LeggiDescrizioni("ALTRO", -1, "ITA", dir / "ORBA-VANTOR.INI");
    EXPECT_EQ(none.DesGenerale, "");
    EXPECT_TRUE(none.DesValore.empty());
}

} // namespace
