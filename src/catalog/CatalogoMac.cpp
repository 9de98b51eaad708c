// The machine file's catalog ("MAC\" + machine + ".MAC"), one row per parameter in grid order.
#include "catalog/CatalogRow.h"
#include "catalog/ListeParametri.h"

#include <iterator>

namespace {

// Tipo: -1 numeric, 0 text, 1 table of repeated lines, 3 block (begin and end entry).
// N is NumValori, Col ColonnaCollegata; Collegato names the linked entry.
// clang-format off
constexpr CatalogRow righe[] = {
//   Nome                     N   Tipo Collegato    Col Descrizione (slot 6)
    {"%HCOPY",                1,  -1},
    {"%PASSOMIN",             1,  -1},
    {"BANCALE",               4,  -1},
    {"BEGINPINZE",            1,  3,  "ENDPINZE",   0, "NPinza | NLimite | Dx-   |  Dx+  | Dy    | TipoTorretta | OffsetTavola |"},
    {"BLOCCAMEMORIA",         1,  -1},
    {"BOTOLA",                11, 1},
    {"CALLSUBMULTG92",        1,  -1},
    {"CAMBIOUT",              4,  -1},
    {"CARICAMENTO",           1,  -1},
    {"CENTRACARICAMENTO",     1,  -1},
    {"CESOIA",                5,  -1},
    {"CLASSE-TAB",            2,  0,  "",           0, "selezione tipo della macchina"},
    {"CLFILEPATH",            1,  0},
    {"CONDIZIONI",            5,  0},
    {"COND_UTE",              5,  1,  "",           0, "gestione condizioni utensili"},
    {"CONTROLLOSCARICO",      1,  -1},
    {"CTRLUTPNZ",             1,  -1},
    {"CUTPUNCH",              1,  -1},
    {"CUTTERDIA",             1,  -1},
    {"DESCRIZIONE",           1,  0},
    {"DIAMETROTESTA",         1,  -1},
    {"DISPDELTAMATR",         1,  -1, "",           0, "visualizza nella lista torretta il delta della matrice invece delle dimensioni reali"},
    {"DTORUGUALEDUT",         1,  -1, "",           0, "vincola a montare utensili con lo stesso diametro della torretta"},
    {"ENDPINZE",              10, 3,  "BEGINPINZE", 0},
    {"FLATTACCO32",           1,  -1, "",           0, "Abilita i comandi speciali per il controllo Trumpf"},
    {"FLCANNELLI",            3,  -1},
    {"FMAXVENTOSA",           1,  -1, "",           0, "discriminazione selezione ventose"},
    {"GESTMULTIPLO",          1,  -1},
    {"GESTSUB",               1,  -1},
    {"ICONCLFILEPATH",        1,  0},
    {"LASERTAB",              2,  0},
    {"LINE-PIERC",            8,  1},
    {"LINE-TAB",              8,  1,  "CLASSE-TAB", 3},
    {"LISTACOMPLETAUT",       1,  -1, "",           0, "abilitazione rotazione lamiera"},
    {"MACRORIPETIZIONE",      1,  -1},
    {"MAN-VER-RIP-MICRO",     1,  -1, "",           0, "Mantieni verso nelle ripetizioni di microgiunzioni"},
    {"MINDISTANZAPINZE",      1,  -1},
    {"NOCHKLOADSHEET",        1,  -1},
    {"NOME-TABELLE",          1,  0},
    {"ORDINAMENTO",           1,  -1},
    {"ORDINAPUNZONI",         1,  -1},
    {"PINZE",                 6,  -1},
    {"PINZEUP",               1,  -1},
    {"POSHOME",               1,  -1, "",           0, "Fa parte della gestione delle condizioni utensili"},
    {"POST-PROCESSOR",        1,  0},
    {"POSZERO",               1,  -1},
    {"PREMITORE",             6,  1,  "",           0, "         | n |   Dx   |  Dy   |  Diam | Colore"},
    {"REPORT",                1,  0},
    {"REPORT-PATH",           1,  0},
    {"RESETTESTAALTA",        1,  -1},
    {"RICALCOLOPASSO",        1,  -1, "",           0, "ricalcolo del passo di roditura"},
    {"RIFILI",                4,  -1},
    {"RIPOSIZPNZAUTO",        1,  -1},
    {"ROTAZIONELAMIERA",      1,  -1, "",           0, "abilitazione rotazione lamiera"},
    {"SCAR-CENTRO-BOT",       1,  -1, "",           0, "Scarica i pezzi al centro della botola"},
    {"SCARICOBT",             2,  -1},
    {"SCARICOLIMIT",          6,  1,  "",           0, "limiti di scarico"},
    {"SCARICOMANUALE",        1,  -1},
    {"SCARICOPNZ",            1,  -1},
    {"SCELTACOND",            5,  1,  "CONDIZIONI", 4},
    {"SELEZ-TAB",             1,  0},
    {"SEMIROTANTE",           1,  -1},
    {"SHADE",                 4,  -1},
    {"SOVRASTIMATEMPI",       1,  -1, "",           0, "percentuale di sovrastimatempi"},
    {"SPAZIOALZOTESTA",       1,  -1, "",           0, "spazio percorso a testa bassa nel tempo necessario ad alzare od abbassare la testa"},
    {"STATITESTA",            1,  -1},
    {"SVMULTIPLO",            1,  -1},
    {"SWNOLIMITI",            1,  -1, "",           0, "Se vale 1 non controlla i limiti di lavoro"},
    {"TAB-UT",                1,  0},
    {"TABELLEPLASMA",         1,  -1},
    {"TABTECNOID",            10, -1, "",           0, "Se ne servono pi\xf9 di 10 inserirle a mano"},
    {"TECNOLOGIA",            1,  -1},
    {"TECNOTAB",              1,  -1},
    {"TEMPOCAMBIOUT",         1,  -1},
    {"TEMPOCOLPOPUNZONE",     1,  -1},
    {"TEMPORIPOSIZIONAMENTO", 1,  -1},
    {"TESTA",                 7,  1},
    {"TIPOKERF",              1,  -1},
    {"TIPOTORRETTA",          1,  -1},
    {"TORRETTA-PATH",         1,  0},
    {"TORRETTALIMIT",         7,  1,  "",           0, "TORRETTALIMIT|n.id|Testa|Lim inf X|Lim sup X|Lim Inf Y|Lim sup Y|"},
    {"TORRETTA_DB",           0,  -1, "",           0, "gestione torretta su db, non servono valori"},
    {"TXTPOST-PROCESSOR",     1,  0},
    {"UTIL_VECCHI_ATTACCHI",  1,  -1},
    {"VERSOPRF",              2,  -1},
    {"VINCOLO",               5,  1},
};
// clang-format on

static_assert(std::size(righe) == machineCatalogSize);

} // namespace

// Re-creates the catalog from the 86 rows above; the static_assert stops the build when the table
// and machineCatalogSize disagree in count. Links are written here by Nome, not by index:
// BEGINPINZE and ENDPINZE name each other, LINE-TAB names CLASSE-TAB with column 3, and SCELTACOND
// names CONDIZIONI with column 4. Through fromCatalog in the command line, BEGINPINZE reads as a
// block whose rows carry ENDPINZE's 10 values plus one, so 11. TORRETTA_DB has NumValori 0, so its
// line carries no values.
void ListaParametriMac(Catalogo& catalogo) {
    // The whole build is left to fillCatalog, row by row in table order. The description column
    // ends up in Commento[6], the slot the catalog keeps for its own text, so the loader's slots 0
    // to 5 stay free. Rows that give only Nome, N and Tipo keep Collegato and ColonnaCollegata at
    // 0, which DefParametro reads as no link. Per ListeParametri.h, the machine catalog is meant
    // to be sorted next with OrdinaCatalogo and collegamenti 1, so that every link still names the
    // same record after the entries move.
    fillCatalog(catalogo, righe);
}
