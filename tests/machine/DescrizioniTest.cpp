/*
 * Tests two things. LeggiDescrizioni reads a parameter's descriptions from the settings-file
 * section NAME_LANGUAGE. descrizioneVoce picks one description from the settings file, the catalog
 * or the file's comment lines.
 */
#include "machine/Descrizioni.h"
#include "catalog/Catalogo.h"
#include "common/Ini.h"
#include "machine/LinesHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(LeggiDescrizioni, ReadsTheSectionOfNameAndLanguageInUpperCase) {
    TempFolder dir;
    dir.write("ORBA-VANTOR.INI", crlf({"[PINZE_ITA]", "DESGENERALE=Pinze", "DESPARAMETRO_00=Numero",
                                       "DESPARAMETRO_06=Settimo", "DESPARAMETRO_12=Tredicesimo",
                                       "[PINZE_ENG]", "DESGENERALE=Clamps"}));
    // Name and language are put in upper case to find the section. A count of 12 gives 13 entries,
    // and keys that are missing give empty strings.
    const auto d = LeggiDescrizioni("pinze", 12, "ita", dir / "ORBA-VANTOR.INI");
    EXPECT_EQ(d.DesGenerale, "Pinze");
    ASSERT_EQ(d.DesValore.size(), 13u);
    EXPECT_EQ(d.DesValore[0], "Numero");
    EXPECT_EQ(d.DesValore[1], "");
    EXPECT_EQ(d.DesValore[6], "Settimo");
    EXPECT_EQ(d.DesValore[12], "Tredicesimo");

    EXPECT_EQ(LeggiDescrizioni("PINZE", 0, "ENG", dir / "ORBA-VANTOR.INI").DesGenerale, "Clamps");
    // A missing section gives an empty description, and a count of -1 gives no entries.
    const auto none = LeggiDescrizioni("ALTRO", -1, "ITA", dir / "ORBA-VANTOR.INI");
    EXPECT_EQ(none.DesGenerale, "");
    EXPECT_TRUE(none.DesValore.empty());
}

TEST(DescrizioneVoce, SettingsFileThenCatalogThenFirstCommentLine) {
    TempFolder dir;
    dir.write("ORBA-VANTOR.INI", crlf({"[PINZE_ITA]", "DESGENERALE= Pinze di presa ", "[VUOTA_ITA]",
                                       "DESGENERALE=  "}));
    const IniLetto ini = IniLetto::read(dir / "ORBA-VANTOR.INI");
    // Commento[6] holds the catalog text; Commento[0] and [1] hold the comment lines found in the
    // file.
    const auto voce = [](const char* nome, std::string catalogo, std::string file0,
                         std::string file1) {
        DefParametro v;
        v.Nome = nome;
        v.Commento[6] = std::move(catalogo);
        v.Commento[0] = std::move(file0);
        v.Commento[1] = std::move(file1);
        return v;
    };
    // The order is: the trimmed DESGENERALE of the section; if there is no section or it is blank,
    // the catalog text; if that is blank, the first non-blank comment line without its leading
    // apostrophes.
    const struct {
        DefParametro voce;
        const char* lingua;
        const char* expected;
    } cases[] = {
        {voce("PINZE", "clamps", "'file", ""), "ita", "Pinze di presa"},
        {voce("pinze", "clamps", "", ""), "ITA", "Pinze di presa"},
        {voce("PINZE", "clamps", "", ""), "ENG", "clamps"},
        {voce("VUOTA", "catalogo", "", ""), "ITA", "catalogo"},
        {voce("ALTRO", "", "'' prima riga", "'seconda"), "ITA", "prima riga"},
        {voce("ALTRO", " ", "", "in coda"), "ITA", "in coda"},
        {voce("ALTRO", "", "", ""), "ITA", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(descrizioneVoce(c.voce, c.lingua, ini), c.expected) << c.voce.Nome << c.lingua;
}

} // namespace
