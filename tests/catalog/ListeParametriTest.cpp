/*
 * Checks the three built-in catalogs filled by ListaParametriMac, ListaParametriTxt and
 * ListaParametriIni. The tests cover the counts of each field, unique names and sorted order,
 * links that point back where required, the row each name lands on, the shape of single entries
 * and the fixed description texts. Every test rebuilds its catalog through prepared, so no test
 * depends on another. The machine and post-processor catalogs are checked after OrdinaCatalogo
 * with links carried; the personalisation one is checked in fill order.
 */
#include "catalog/ListeParametri.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Chooses which fill function prepared runs.
enum class Kind { Machine, PostProcessor, Personalisation };

// A catalog as the open commands prepare it: filled, and sorted unless it is the personalisation
// one.
Catalogo prepared(Kind kind) {
    Catalogo catalogo;
    switch (kind) {
    case Kind::Machine:
        ListaParametriMac(catalogo);
        break;
    case Kind::PostProcessor:
        ListaParametriTxt(catalogo);
        break;
    // The early return skips the sort, so entries keep fill order. That is why "10" stands at 11
    // right after "9", although in byte order "10" < "9".
    case Kind::Personalisation:
        ListaParametriIni(catalogo);
        return catalogo;
    }
    // Sorts entries 1..size-1 and carries the links, so each Collegato still names its partner
    // after the entries move.
    OrdinaCatalogo(catalogo, static_cast<int16_t>(catalogo.size() - 1), 1);
    return catalogo;
}

// Linear search from index 1. 0 means not found, since entry 0 is never a parameter.
int16_t indexOf(const Catalogo& catalogo, const std::string& nome) {
    for (std::size_t i = 1; i < catalogo.size(); ++i) {
        if (catalogo[i].Nome == nome) return static_cast<int16_t>(i);
    }
    return 0;
}

// A missing name is reported, but catalogo[0] is still returned, so the calling test goes on
// against the blank entry instead of reading out of range.
const DefParametro& named(const Catalogo& catalogo, const std::string& nome) {
    const int16_t i = indexOf(catalogo, nome);
    EXPECT_NE(i, 0) << nome << " missing";
    return catalogo[i];
}

// Expected counts for one catalog. The two maps go from a Tipo or NumValori value to the number of
// entries that have it.
struct Profile {
    const char* label;
    Kind kind;
    int entries;
    std::map<int, int> perTipo;
    std::map<int, int> perNumValori;
    int links;
    int columns;
    int slot6; // -1 where not every text is fixed
    // Number of entries with a slot-5 description.
    int slot5;
};

// Lets gtest print the label for a failing parameter instead of the raw bytes of the struct.
void PrintTo(const Profile& profile, std::ostream* os) {
    *os << profile.label;
}

class CatalogShape : public testing::TestWithParam<Profile> {};

TEST_P(CatalogShape, HoldsTheCountsOfEachField) {
    const Profile& p = GetParam();
    const Catalogo catalogo = prepared(p.kind);
    // One more than the entry count, because entry 0 is a blank placeholder that must equal a
    // default entry.
    ASSERT_EQ(catalogo.size(), static_cast<std::size_t>(p.entries + 1));
    EXPECT_EQ(catalogo[0], DefParametro{});

    std::map<int, int> perTipo, perNumValori;
    int links = 0, columns = 0, slot6 = 0, slot5 = 0;
    for (std::size_t i = 1; i < catalogo.size(); ++i) {
        const DefParametro& voce = catalogo[i];
        ++perTipo[voce.Tipo];
        ++perNumValori[voce.NumValori];
        // Each bool adds 0 or 1.
        links += voce.Collegato != 0;
        columns += voce.ColonnaCollegata != 0;
        slot6 += !voce.Commento[6].empty();
        slot5 += !voce.Commento[5].empty();
        // The fills may write only slots 5 and 6; slots 0 to 4 must be blank.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(voce.Commento[j], "") << voce.Nome;
    }
    EXPECT_EQ(perTipo, p.perTipo);
    EXPECT_EQ(perNumValori, p.perNumValori);
    EXPECT_EQ(links, p.links);
    EXPECT_EQ(columns, p.columns);
    // A negative slot6 skips this check for the post-processor catalog, where
    // DescribedEntriesAreTheNamedOnes checks only a required subset.
    if (p.slot6 >= 0) {
        EXPECT_EQ(slot6, p.slot6);
    }
    EXPECT_EQ(slot5, p.slot5);
}

TEST_P(CatalogShape, HasUniqueNamesAndLinksThatHold) {
    const Profile& p = GetParam();
    const Catalogo catalogo = prepared(p.kind);
    std::set<std::string> nomi;
    std::set<int16_t> targets;
    for (std::size_t i = 1; i < catalogo.size(); ++i) {
        const DefParametro& voce = catalogo[i];
        SCOPED_TRACE(voce.Nome);
        // insert returns false in .second for a name already seen.
        EXPECT_TRUE(nomi.insert(voce.Nome).second);
        EXPECT_FALSE(voce.Nome.empty());
        // Sorted catalogs must rise strictly by std::string order. The first entry has no
        // predecessor to compare with.
        if (p.kind != Kind::Personalisation && i > 1) {
            EXPECT_LT(catalogo[i - 1].Nome, voce.Nome);
        }
        // An entry without a link must be neither Tipo 3 nor carry a linked column.
        if (voce.Collegato == 0) {
            EXPECT_NE(voce.Tipo, 3);
            EXPECT_EQ(voce.ColonnaCollegata, 0);
            continue;
        }
        // The link must be a real index from 1 to size-1. ASSERT stops the test before the
        // indexing below can go out of range.
        ASSERT_GE(voce.Collegato, 1);
        ASSERT_LT(static_cast<std::size_t>(voce.Collegato), catalogo.size());
        // No two entries may point at the same index.
        EXPECT_TRUE(targets.insert(voce.Collegato).second) << "index linked twice";
        const DefParametro& partner = catalogo[voce.Collegato];
        // Tipo 3 entries must point at each other. Other links may be one-way, like SCELTACOND to
        // CONDIZIONI.
        if (voce.Tipo == 3) {
            EXPECT_EQ(partner.Tipo, 3);
            EXPECT_EQ(partner.Collegato, static_cast<int16_t>(i));
        }
    }
}

// Counts of each field: Tipo, NumValori, links, linked columns, slot 6 and slot 5 descriptions.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, CatalogShape,
    testing::Values(
        Profile{"machine", Kind::Machine, 86,
                {{-1, 60}, {0, 14}, {1, 10}, {3, 2}},
                {{0, 1}, {1, 61}, {2, 4}, {3, 1}, {4, 4}, {5, 5}, {6, 3}, {7, 2}, {8, 2}, {10, 2}, {11, 1}},
                4, 2, 21, 0},
        Profile{"postProcessor", Kind::PostProcessor, 358,
                {{-1, 318}, {0, 15}, {1, 1}, {3, 24}},
                {{0, 1}, {1, 347}, {2, 3}, {3, 4}, {5, 1}, {6, 1}, {7, 1}},
                24, 8, -1, 2},
        Profile{"personalisation", Kind::Personalisation, 100,
                {{-1, 100}},
                {{2, 100}},
                0, 0, 1, 0}),
    [](const testing::TestParamInfo<Profile>& info) { return std::string(info.param.label); });
// clang-format on

TEST(ListeParametri, RowsStandWhereTheGridShowsThem) {
    // index is the position after prepared, which for the personalisation catalog is fill order.
    struct Row {
        Kind kind;
        int16_t index;
        const char* nome;
    };
    for (const Row& r : {
             // In the machine catalog, '%' puts "%HCOPY" first, and the three TORRETTA names stand
             // at 80 to 82 in byte order.
             Row{Kind::Machine, 1, "%HCOPY"},
             Row{Kind::Machine, 2, "%PASSOMIN"},
             Row{Kind::Machine, 4, "BEGINPINZE"},
             Row{Kind::Machine, 12, "CLASSE-TAB"},
             Row{Kind::Machine, 14, "CONDIZIONI"},
             Row{Kind::Machine, 15, "COND_UTE"},
             Row{Kind::Machine, 24, "ENDPINZE"},
             Row{Kind::Machine, 33, "LINE-TAB"},
             Row{Kind::Machine, 60, "SCELTACOND"},
             Row{Kind::Machine, 80, "TORRETTA-PATH"},
             Row{Kind::Machine, 81, "TORRETTALIMIT"},
             Row{Kind::Machine, 82, "TORRETTA_DB"},
             Row{Kind::Machine, 86, "VINCOLO"},
             Row{Kind::PostProcessor, 1, "%INGRESSOLINEARE"},
             Row{Kind::PostProcessor, 2, "%INGRESSOQUICK"},
             Row{Kind::PostProcessor, 3, "ABILITAG76"},
             Row{Kind::PostProcessor, 4, "ABILITAG77"},
             Row{Kind::PostProcessor, 57, "COORDFORI"},
             Row{Kind::PostProcessor, 84, "ENDCOORD"},
             Row{Kind::PostProcessor, 303, "TOPFILEBEGIN"},
             Row{Kind::PostProcessor, 304, "TOPFILEEND"},
             Row{Kind::PostProcessor, 349, "Z5"},
             Row{Kind::PostProcessor, 350, "Z7.5"},
             Row{Kind::PostProcessor, 351, "ZEROCESTELLO"},
             Row{Kind::PostProcessor, 358, "ZVALORIBOSH"},
             Row{Kind::Personalisation, 1, "MAXPAR"},
             Row{Kind::Personalisation, 2, "1"},
             Row{Kind::Personalisation, 10, "9"},
             Row{Kind::Personalisation, 11, "10"},
             Row{Kind::Personalisation, 100, "99"},
         }) {
        // at() throws on an index past the end, and gtest reports that as a failure rather than
        // reading out of bounds.
        EXPECT_EQ(prepared(r.kind).at(r.index).Nome, r.nome) << "row " << r.index;
    }
}

TEST(ListeParametri, LinkedEntriesNameTheirPartners) {
    struct Link {
        Kind kind;
        const char* from;
        const char* to;
        int16_t colonna;
    };
    for (const Link& l : {
             // These are the machine catalog's four links. BEGINPINZE and ENDPINZE are the Tipo 3
             // pair. SCELTACOND and LINE-TAB point one way and name columns 4 and 3, which are the
             // profile's two linked columns.
             Link{Kind::Machine, "SCELTACOND", "CONDIZIONI", 4},
             Link{Kind::Machine, "LINE-TAB", "CLASSE-TAB", 3},
             Link{Kind::Machine, "BEGINPINZE", "ENDPINZE", 0},
             Link{Kind::Machine, "ENDPINZE", "BEGINPINZE", 0},
         }) {
        const Catalogo catalogo = prepared(l.kind);
        EXPECT_EQ(named(catalogo, l.from).Collegato, indexOf(catalogo, l.to)) << l.from;
        EXPECT_EQ(named(catalogo, l.from).ColonnaCollegata, l.colonna) << l.from;
    }
    // The ENDPINZE row holds ten values.
    EXPECT_EQ(named(prepared(Kind::Machine), "ENDPINZE").NumValori, 10);
}

// Twelve pairs give the post-processor profile's 24 links. Every Tipo 3 entry must be linked and
// there are 24 of them, so every key below is Tipo 3. The eight blocks with endColumn 1 are the
// profile's eight linked columns.
TEST(ListeParametri, PostProcessorBlocksPairTheirKeys) {
    struct Block {
        const char* begin;
        const char* end;
        int16_t valuesPerRow;
        int16_t endColumn;
    };
    const Catalogo catalogo = prepared(Kind::PostProcessor);
    for (const Block& b : {
             Block{"TOPFILEBEGIN", "TOPFILEEND", 1, 1},
             Block{"BOTTOMFILEBEGIN", "BOTTOMFILEEND", 1, 1},
             Block{"TOPMAINBEGIN", "TOPMAINEND", 1, 1},
             Block{"BOTTOMMAINBEGIN", "BOTTOMMAINEND", 1, 1},
             Block{"TOPSUBBEGIN", "TOPSUBEND", 1, 1},
             Block{"BOTTOMSUBBEGIN", "BOTTOMSUBEND", 1, 1},
             Block{"TOPMIDFILEBEGIN", "TOPMIDFILEEND", 1, 1},
             Block{"BOTTOMMIDFILEBEGIN", "BOTTOMMIDFILEEND", 1, 1},
             Block{"FEEDRAPIDABEGIN", "FEEDRAPIDAEND", 3, 0},
             Block{"TABAREAPRFBEGIN", "TABAREAPRFEND", 2, 0},
             Block{"DATAPLASMABEGIN", "DATAPLASMAEND", 3, 0},
             Block{"COORDFORI", "ENDCOORD", 3, 0},
         }) {
        SCOPED_TRACE(b.begin);
        const DefParametro& begin = named(catalogo, b.begin);
        const DefParametro& end = named(catalogo, b.end);
        EXPECT_EQ(begin.Collegato, indexOf(catalogo, b.end));
        EXPECT_EQ(end.Collegato, indexOf(catalogo, b.begin));
        // The begin key holds one value and no linked column. The end key holds the row width and
        // has no slot-6 text.
        EXPECT_EQ(begin.NumValori, 1);
        EXPECT_EQ(begin.ColonnaCollegata, 0);
        EXPECT_EQ(end.NumValori, b.valuesPerRow);
        EXPECT_EQ(end.ColonnaCollegata, b.endColumn);
        EXPECT_EQ(end.Commento[6], "");
    }
}

TEST(ListeParametri, SingleEntriesTakeTheirOwnShape) {
    struct Shape {
        Kind kind;
        const char* nome;
        int16_t numValori;
        int16_t tipo;
    };
    for (const Shape& s : {
             // Each entry here differs from the common shape of one value and Tipo -1, so each is
             // checked on its own.
             Shape{Kind::Machine, "TORRETTA_DB", 0, -1},
             Shape{Kind::Machine, "TABTECNOID", 10, -1},
             Shape{Kind::Machine, "BOTOLA", 11, 1},
             Shape{Kind::Machine, "PINZE", 6, -1},
             Shape{Kind::Machine, "PINZEUP", 1, -1},
             Shape{Kind::Machine, "TXTPOST-PROCESSOR", 1, 0},
             Shape{Kind::PostProcessor, "NOTXTTEST", 0, 0},
             Shape{Kind::PostProcessor, "CUSTOMPAR", 1, 0},
             Shape{Kind::PostProcessor, "SETMULTITOOL", 5, 1},
             Shape{Kind::PostProcessor, "RALLENTAMENTOENTI", 7, -1},
         }) {
        // The catalog must outlive the entry taken from it.
        const Catalogo catalogo = prepared(s.kind);
        const DefParametro& voce = named(catalogo, s.nome);
        EXPECT_EQ(voce.NumValori, s.numValori) << s.nome;
        EXPECT_EQ(voce.Tipo, s.tipo) << s.nome;
    }
}

TEST(ListeParametri, DescriptionsStandAsWritten) {
    struct Text {
        Kind kind;
        const char* nome;
        int slot;
        const char* testo;
    };
    for (const Text& t : {
             Text{Kind::Machine, "BEGINPINZE", 6,
                  "NPinza | NLimite | Dx-   |  Dx+  | Dy    | TipoTorretta | OffsetTavola |"},
             Text{Kind::Machine, "PREMITORE", 6, "         | n |   Dx   |  Dy   |  Diam | Colore"},
             Text{Kind::Machine, "TORRETTALIMIT", 6,
                  "TORRETTALIMIT|n.id|Testa|Lim inf X|Lim sup X|Lim Inf Y|Lim sup Y|"},
             Text{Kind::Machine, "TABTECNOID", 6, "Se ne servono pi\xf9 di 10 inserirle a mano"},
             Text{Kind::Machine, "LISTACOMPLETAUT", 6, "abilitazione rotazione lamiera"},
             Text{Kind::PostProcessor, "FLCAVA", 5,
                  "Se il primo valore \xe8 1 richiama la sub MacroCavaRettangolare altrimenti "
                  "esplode in set lineari"},
             Text{Kind::PostProcessor, "FLCAVA", 6,
                  "Se il secondo valore \xe8 1 richiama la sub MacroCavaCircolare altrimenti "
                  "esplode in set circolari"},
             Text{Kind::PostProcessor, "CNTRG", 5,
                  "Segnala un errore (Warning) quando i fori sono di raggio <= al valore di "
                  "questo parametro"},
             Text{Kind::PostProcessor, "CNTRG", 6, "Se vale -1 il ctrl \xe8 disabilitato"},
             Text{Kind::PostProcessor, "NOTXTTEST", 6,
                  "Se c'\xe8 la descrizione->SwNoErrorMsg% = True, altrimenti False"},
             Text{Kind::PostProcessor, "TABAREAPRFBEGIN", 6,
                  "Tabella Velocita' di spostamento in rapida vincolata al peso lamiera"},
             Text{Kind::PostProcessor, "BOTTOMMIDFILEBEGIN", 6,
                  "Coda Prrogramma intermedio - CL-FILE Agganciati"},
             Text{Kind::PostProcessor, "RALLENTAMENTOENTI", 6,
                  "abilita|LenInizioEnte|LenFineEnte|LenFineUltimoEnte|LenInizioPrfAperto|"
                  "PercentRiduzione|NumeroDivisioni"},
             Text{Kind::PostProcessor, "NAME", 6, "Non Usato nel PPR"},
             Text{Kind::PostProcessor, "NEXTPPR", 6, "NON USATO NEL PPR"},
             Text{Kind::Personalisation, "MAXPAR", 6,
                  "Numero massimo di parametri letti, quelli superiori non vengono letti"},
         }) {
        // The text must match byte for byte, spaces and single high bytes included. The catalog is
        // rebuilt for each row.
        EXPECT_EQ(named(prepared(t.kind), t.nome).Commento[t.slot], t.testo) << t.nome;
    }
}

TEST(ListeParametri, DescribedEntriesAreTheNamedOnes) {
    // These 21 names must be exactly the machine entries with slot-6 text, matching the profile's
    // slot6 count of 21.
    const std::set<std::string> machine{"BEGINPINZE",      "CLASSE-TAB",        "COND_UTE",
                                        "DISPDELTAMATR",   "DTORUGUALEDUT",     "FMAXVENTOSA",
                                        "LISTACOMPLETAUT", "MAN-VER-RIP-MICRO", "PREMITORE",
                                        "RICALCOLOPASSO",  "ROTAZIONELAMIERA",  "SCARICOLIMIT",
                                        "SOVRASTIMATEMPI", "SPAZIOALZOTESTA",   "TABTECNOID",
                                        "TORRETTALIMIT",   "TORRETTA_DB",       "FLATTACCO32",
                                        "POSHOME",         "SCAR-CENTRO-BOT",   "SWNOLIMITI"};
    std::set<std::string> described;
    for (const DefParametro& voce : prepared(Kind::Machine)) {
        if (!voce.Commento[6].empty()) described.insert(voce.Nome);
    }
    EXPECT_EQ(described, machine);

    // The post-processor texts that must be there; others may be added.
    const Catalogo txt = prepared(Kind::PostProcessor);
    for (const char* nome : {"TOPFILEBEGIN",
                             "TOPMAINBEGIN",
                             "TOPSUBBEGIN",
                             "BOTTOMFILEBEGIN",
                             "BOTTOMMAINBEGIN",
                             "BOTTOMSUBBEGIN",
                             "TOPMIDFILEBEGIN",
                             "BOTTOMMIDFILEBEGIN",
                             "FEEDRAPIDABEGIN",
                             "TABAREAPRFBEGIN",
                             "SETMULTITOOL",
                             "RALLENTAMENTOENTI",
                             "DATIXT8",
                             "FLCAVA",
                             "CNTRG",
                             "CUSTOMPAR",
                             "FILEEXT",
                             "PATHCN",
                             "PATHPIERCING",
                             "PATHSOLONUMERI",
                             "SOFT-VERS",
                             "NUMPARTPROG",
                             "NOTXTTEST",
                             "CORSAACCELL",
                             "FATTORESCHLEPP",
                             "ZEROTESTA",
                             "ANGMAXTESTA",
                             "ANGMINTESTA",
                             "SOGLIATANGENZA",
                             "TOPNUMER",
                             "NUMEROZERIINCODA",
                             "POSIZIONEXCARICO",
                             "POSIZIONEYCARICO",
                             "CONTAPEZZI",
                             "FUNCTION90",
                             "FLAGG92",
                             "FLAGG21",
                             "AREACORRET2",
                             "NEXTPPR",
                             "NAME",
                             "PCEND",
                             "PATHTABPROD",
                             "SENSORE",
                             "POSIZIONEPREFORO",
                             "FERMAMACCHINA",
                             "SEQMAINSUB",
                             "MACROPUNZONE",
                             "FLM90M91",
                             "ENDPRGG53"}) {
        EXPECT_NE(named(txt, nome).Commento[6], "") << nome;
    }
    // Unlike the other ten block begin keys, these two carry no slot-6 text.
    for (const char* nome : {"DATAPLASMABEGIN", "COORDFORI"}) {
        EXPECT_EQ(named(txt, nome).Commento[6], "") << nome;
    }
}

TEST(ListeParametri, FillingStartsFromABlankCatalog) {
    // Filling a catalog that already holds entries must give the same result as filling a new one.
    // After the Txt fill and a stray comment, the Mac fill must equal a fresh one, and the Ini
    // fill gives 101 entries, 100 plus entry 0, with the comment gone.
    Catalogo reused;
    ListaParametriTxt(reused);
    reused[3].Commento[0] = "'left from an earlier file";
    ListaParametriMac(reused);
    Catalogo fresh;
    ListaParametriMac(fresh);
    EXPECT_EQ(reused, fresh);
    ListaParametriIni(reused);
    EXPECT_EQ(reused.size(), 101u);
    EXPECT_EQ(reused[3].Commento[0], "");
}

} // namespace
