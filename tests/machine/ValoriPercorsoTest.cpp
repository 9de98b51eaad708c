/*
 * Tests how a typed path is stored for each editor kind, and where the file chooser starts from
 * the field's text. CartellaConBarra adds one separator, "/" when the text contains "/" and "\"
 * otherwise. CartellaSenzaBarra, NomeFile and PercorsoFile drop one trailing separator but keep a
 * lone root such as "C:\" or "/". Testo drops a trailing backslash but keeps a trailing "/".
 */
#include "machine/ValoriPercorso.h"
#include "state/ParametroCorrente.h"

#include <gtest/gtest.h>

namespace {

using namespace tipo_editor;

TEST(ValorePercorso, EachKindStoresItsOwnForm) {
    struct Case {
        int kind;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {CartellaConBarra, "C:\\CN", "C:\\CN\\"},
        {CartellaConBarra, "C:\\CN\\", "C:\\CN\\"},
        {CartellaConBarra, "/srv/cn", "/srv/cn/"},
        {CartellaConBarra, "/srv/cn/", "/srv/cn/"},
        {CartellaConBarra, "CN", "CN\\"},
        {CartellaConBarra, "C:", "C:\\"},
        {CartellaSenzaBarra, "C:\\REPORT\\", "C:\\REPORT"},
        {CartellaSenzaBarra, "/srv/report/", "/srv/report"},
        {CartellaSenzaBarra, "C:\\REPORT\\\\", "C:\\REPORT\\"}, // one separator only
        {CartellaSenzaBarra, "C:\\", "C:\\"},
        {CartellaSenzaBarra, "d:/", "d:/"},
        {CartellaSenzaBarra, "/", "/"},
        {CartellaSenzaBarra, "\\", "\\"},
        {NomeFile, "C:\\", "C:\\"},
        {PercorsoFile, "/", "/"},
        {PercorsoFile, "/dati/ut/", "/dati/ut"},
        {Testo, "testo\\", "testo"},
        {Testo, "a/", "a/"},
        {Testo, "C:\\", "C:"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValorePercorso(c.typed, c.kind), c.stored) << c.typed;
}

// With a point in its text, the start folder is the text up to its last separator and the name is
// the text. Without a separator it starts in the install folder with the text as name. Without a
// point it starts there with "*.*".
TEST(PartenzaScegliFile, FromTheBoxText) {
    const auto withFolder = PartenzaScegliFile("C:\\Dati\\x.txt", "/inst/");
    EXPECT_EQ(withFolder.cartella, "C:\\Dati\\");
    EXPECT_EQ(withFolder.nome, "C:\\Dati\\x.txt");
    const auto slash = PartenzaScegliFile("/dati/ut/UT.DB", "/inst/");
    EXPECT_EQ(slash.cartella, "/dati/ut/");
    const auto bare = PartenzaScegliFile("mod.rpt", "/inst/");
    EXPECT_EQ(bare.cartella, "/inst/");
    EXPECT_EQ(bare.nome, "mod.rpt");
    const auto noPoint = PartenzaScegliFile("C:\\Dati\\modelli", "/inst/");
    EXPECT_EQ(noPoint.cartella, "/inst/");
    EXPECT_EQ(noPoint.nome, "*.*");
}

} // namespace
