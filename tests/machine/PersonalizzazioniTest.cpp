/*
 * Tests TipoDaTesto, which maps a kind word to an editor kind. It also tests RichiestaDelPulsante,
 * which reads the [PARAMETRO3] definition of a custom button. That call builds the request and its
 * target file, or an error naming the section, the key and the settings file. Each press writes a
 * new ORBA-VANTOR.INI holding one definition and asks for button 3. Fields of stato such as
 * NomeIni can be changed between presses.
 */
#include "machine/Personalizzazioni.h"
#include "machine/LinesHelper.h"
#include "state/StatoApplicazione.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace tipo_editor;

TEST(TipoDaTesto, KindWordsWithoutRegardToCaseOrBlanks) {
    // Blanks and case are ignored. Empty or unknown words, NUMERICO2 included, fall back to
    // Opzioni, as SCELTA does.
    const std::pair<const char*, int> words[] = {
        {"NUMERICO", Lista},
        {" numerico ", Lista},
        {"Opzioni", Opzioni},
        {"STRINGA", Testo},
        {"FOLDER", CartellaSenzaBarra},
        {"folderbslash", CartellaConBarra},
        {"FILE", NomeFile},
        {"SCELTA", Opzioni},
        {"", Opzioni},
        {"NUMERICO2", Opzioni},
    };
    for (const auto& [word, kind] : words) EXPECT_EQ(TipoDaTesto(word), kind) << word;
}

// One custom button defined in a settings file of its own.
struct Definition {
    const char* name;
    const char* kind;
    // The file field is written as the TIPOFILE value, blanks kept.
    const char* values; // null: no NUMVALORI key
    const char* file;
};

class RichiestaTest : public ::testing::Test {
protected:
    RichiestaTest() {
        // The base ends with '/', so the expected paths below join names to it directly.
        stato.PercorsoBase = dir.str() + "/";
        stato.FileImpostazioni = dir / "ORBA-VANTOR.INI";
        stato.NomeTxt = "PRESSA.TXT";
        stato.NomeIni = "CUSTOM.INI";
    }
    Result<RichiestaPersonale> press(const Definition& d) {
        Lines ini = {"[PARAMETRO3]", std::string("NOMEPARAMETRO=") + d.name,
                     std::string("TIPOPARAMETRO=") + d.kind, std::string("TIPOFILE=") + d.file};
        // Leaving values null omits the key, to test a definition without NUMVALORI.
        if (d.values) ini.push_back(std::string("NUMVALORI=") + d.values);
        dir.write("ORBA-VANTOR.INI", crlf(ini));
        // Button 3 reads section [PARAMETRO3], the only one written.
        return RichiestaDelPulsante(3, d.name, stato);
    }

    TempFolder dir;
    StatoApplicazione stato;
};

TEST_F(RichiestaTest, TxtAndIniTargets) {
    // " txt " is accepted with blanks and lower case; the request takes 3 fields from NUMVALORI
    // and a hidden key.
    auto txt = press({"CUSTOMPARFEED", "numerico", "3", " txt "});
    ASSERT_TRUE(txt.ok()) << txt.error();
    EXPECT_EQ(txt->parametro.Nome, "CUSTOMPARFEED"); // a TXT name is kept whole
    EXPECT_EQ(txt->parametro.NumCampi, 3);
    EXPECT_EQ(txt->parametro.TipoEditor, Lista);
    EXPECT_TRUE(txt->parametro.ChiaveNascosta);
    EXPECT_FALSE(txt->parametro.SenzaCommento);
    EXPECT_EQ(txt->file, stato.PercorsoBase + "PRESSA.TXT");

    auto ini = press({"CUSTOMPARLIMITE", "OPZIONI", "8", "INI"});
    ASSERT_TRUE(ini.ok()) << ini.error();
    // For an INI target the leading CUSTOMPAR is dropped from the name, and the file is NomeIni
    // under the base.
    EXPECT_EQ(ini->parametro.Nome, "LIMITE");
    EXPECT_EQ(ini->parametro.TipoEditor, Opzioni);
    EXPECT_EQ(ini->file, stato.PercorsoBase + "CUSTOM.INI");

    // The blank left before a comment of the CUSTOMPAR line does not count.
    stato.NomeIni = "CUSTOM.INI ";
    EXPECT_EQ(press({"LIMITE", "NUMERICO", "2", "INI"})->file, stato.PercorsoBase + "CUSTOM.INI");
    // The "..." of CUSTOMPAR stores a full path.
    stato.NomeIni = "/altrove/CLIENTE.INI";
    EXPECT_EQ(press({"LIMITE", "NUMERICO", "2", "INI"})->file, "/altrove/CLIENTE.INI");
}

TEST_F(RichiestaTest, NoPersonalisationFileConfigured) {
    // An empty name, a blank name, and the text "Parametro inesistente" as NomeIni all count as no
    // personalisation file for an INI target.
    for (const char* nomeIni : {"", "  ", "Parametro inesistente"}) {
        stato.NomeIni = nomeIni;
        const auto r = press({"LIMITE", "NUMERICO", "2", "INI"});
        ASSERT_FALSE(r.ok()) << nomeIni;
        EXPECT_EQ(r.error(), "Nessun CustomPar configurato nel file Txt");
    }
    // A TXT parameter does not need it.
    EXPECT_TRUE(press({"LIMITE", "NUMERICO", "2", "TXT"}).ok());
}

TEST_F(RichiestaTest, DefinitionsThatCannotWorkAreRefusedNamingSectionAndKey) {
    // Refused: a TIPOFILE other than TXT or INI, and NUMVALORI missing, not a whole number, 0, or
    // 14. OPZIONI 9 and STRINGA 3 are refused as well. For an INI target, "CUSTOMPAR" alone leaves
    // no name once the prefix is dropped.
    const std::pair<Definition, const char*> refusals[] = {
        {{"A", "NUMERICO", "2", "DOC"}, "TIPOFILE"},
        {{"A", "NUMERICO", "2", ""}, "TIPOFILE"},
        {{"A", "NUMERICO", nullptr, "TXT"}, "NUMVALORI"},
        {{"A", "NUMERICO", "2.5", "TXT"}, "NUMVALORI"},
        {{"A", "NUMERICO", "tre", "TXT"}, "NUMVALORI"},
        {{"A", "NUMERICO", "0", "TXT"}, "NUMVALORI"},
        {{"A", "NUMERICO", "14", "TXT"}, "NUMVALORI"},
        {{"A", "OPZIONI", "9", "TXT"}, "NUMVALORI"},
        {{"A", "STRINGA", "3", "TXT"}, "NUMVALORI"},
        {{"CUSTOMPAR", "NUMERICO", "2", "INI"}, "NOMEPARAMETRO"},
    };
    for (const auto& [definition, key] : refusals) {
        const auto r = press(definition);
        ASSERT_FALSE(r.ok()) << definition.values << " " << definition.file;
        EXPECT_NE(r.error().find("[PARAMETRO3]"), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(std::string("chiave ") + key), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(stato.FileImpostazioni), std::string::npos) << r.error();
    }
    // The limits themselves are accepted.
    EXPECT_TRUE(press({"A", "NUMERICO", "13", "TXT"}).ok());
    EXPECT_TRUE(press({"A", "STRINGA", "1", "TXT"}).ok());
    EXPECT_TRUE(press({"A", "qualsiasi", " 8 ", "TXT"}).ok());
    // "CUSTOMPAR" alone names the TXT file's own key.
    EXPECT_EQ(press({"CUSTOMPAR", "FILE", "2", "TXT"})->parametro.Nome, "CUSTOMPAR");
}

} // namespace
