/*
 * Keeps the buttons of the guided machine form as two constant tables and hands them out as spans.
 * The first table holds the parameter buttons of tabs 1 and 2, the second the blank buttons of tab
 * 2. Each parameter row fixes the button's place and width, the key it edits, how many values its
 * editor shows, the editor kind, and whether the value lives in the machine file or the
 * post-processor file. The custom buttons of tab 3 have no table: their rectangle is computed from
 * their index, and their parameter name is read from section PARAMETROn of the settings file.
 * Tooltip names come from a row's suggerimento or its caption; for custom buttons they come from
 * the caption, with its first nine characters cut when it holds CUSTOMPAR.
 */
#include "machine/PulsantiMacchina.h"

#include "machine/Personalizzazioni.h"
#include "state/ParametroCorrente.h"

namespace {

using namespace tipo_editor;
// Short names keep each table row on one line: MAC rows are stored in the machine file, TXT rows
// in the post-processor file. Rows that omit the last two fields are enabled and use their caption
// as tooltip name. CONDIZIONIDISCARICO_B is the only disabled row; it has editor kind Nessuno, and
// its key CONDIZIONISCARICO differs from its caption. The eight block rows of tab 2, from PC_B to
// FEEDRAPIDA_B, give their key as tooltip name, which differs from their caption.
constexpr auto MAC = FileParametri::Macchina;
constexpr auto TXT = FileParametri::PostProcessor;

// clang-format off
constexpr PulsanteParametro pulsanti[] = {
    // controllo, caption, tab, left, top, width, nome, NumCampi, TipoEditor, ChiaveNascosta, file
    {"TESTA_B", "TESTA", 1, 8, 32, 89, "TESTA", 8, MatriceRighe, true, MAC},
    {"POSZERO_B", "POSZERO", 1, 8, 64, 89, "POSZERO", 4, Opzioni, true, MAC},
    {"CARICAMENTO_B", "CARICAMENTO", 1, 8, 88, 89, "CARICAMENTO", 2, Opzioni, true, MAC},
    {"RIFILI_B", "RIFILI", 1, 8, 120, 89, "RIFILI", 5, Lista, true, MAC},
    {"TIPOKERF_B", "TIPOKERF", 1, 8, 152, 89, "TIPOKERF", 5, Opzioni, true, MAC},
    {"GESTSUB_B", "GESTSUB", 1, 8, 184, 89, "GESTSUB", 4, Opzioni, true, MAC},
    {"VERSOPRF_B", "VERSOPRF", 1, 8, 216, 89, "VERSOPRF", 3, Lista, true, MAC},
    {"ICONCLFILEPATH_B", "ICONCLFILEPATH", 1, 112, 32, 105, "ICONCLFILEPATH", 2, CartellaSenzaBarra, true, MAC},
    {"CLFILEPATH_B", "CLFILEPATH", 1, 112, 64, 105, "CLFILEPATH", 2, CartellaSenzaBarra, true, MAC},
    {"TORRETTA_PATH_B", "TORRETTA-PATH", 1, 112, 96, 105, "TORRETTA-PATH", 2, CartellaSenzaBarra, true, MAC},
    {"REPORT_PATH_B", "REPORT-PATH", 1, 112, 128, 105, "REPORT-PATH", 2, CartellaSenzaBarra, true, MAC},
    {"REPORT_B", "REPORT", 1, 112, 160, 105, "REPORT", 2, NomeFile, true, MAC},
    {"DESCRIZIONE_B", "DESCRIZIONE", 1, 112, 192, 105, "DESCRIZIONE", 2, Testo, true, MAC},
    {"CONDIZIONI_B", "CONDIZIONI", 1, 112, 224, 105, "CONDIZIONI", 5, Lista, true, MAC},
    {"SCELTACOND_B", "SCELTACOND", 1, 112, 248, 105, "SCELTACOND", 5, MatriceRighe, true, MAC},
    {"LAVORAZIONIICONAPERANGOLO_B", "lavorazioniiconaperangolo", 1, 232, 32, 137, "LAVORAZIONIICONAPERANGOLO", 3, Opzioni, true, MAC},
    {"BOTOLA_B", "BOTOLA", 1, 232, 64, 137, "BOTOLA", 11, MatriceRighe, true, MAC},
    {"CONDIZIONIDISCARICO_B", "CONDIZIONIDISCARICO", 1, 232, 96, 137, "CONDIZIONISCARICO", 3, Nessuno, true, MAC, false},
    {"PINZE_B", "PINZE", 1, 232, 128, 137, "PINZE", 7, Lista, true, MAC},
    {"BEGINPINZE_B", "BEGINPINZE", 1, 232, 152, 137, "BEGINPINZE", 11, MatriceBlocco, false, MAC},
    {"TORRETTA_UT_B", "TORRETTA-UT", 1, 232, 184, 137, "TORRETTA-UT", 3, Torretta, false, MAC},
    {"TORRETTALIMIT_B", "TORRETTALIMIT", 1, 232, 216, 137, "TORRETTALIMIT", 7, MatriceRighe, true, MAC},
    {"CENTRACARICAMENTO_B", "CENTRACARICAMENTO", 1, 232, 248, 137, "CENTRACARICAMENTO", 2, Opzioni, true, MAC},
    {"ROTAZIONELAMIERA_B", "ROTAZIONELAMIERA", 1, 232, 280, 137, "ROTAZIONELAMIERA", 2, Opzioni, true, MAC},
    {"VINCOLO_B", "VINCOLO", 1, 384, 32, 113, "VINCOLO", 5, MatriceRighe, true, MAC},
    {"PREMITORE_B", "PREMITORE", 1, 384, 64, 113, "PREMITORE", 6, MatriceRighe, true, MAC},
    {"RIPOSIZPNZAUTO_B", "RIPOSIZPNZAUTO", 1, 384, 96, 113, "RIPOSIZPNZAUTO", 2, Opzioni, true, MAC},
    {"NOME_TABELLE_B", "NOME-TABELLE", 1, 384, 128, 113, "NOME-TABELLE", 2, NomeFile, true, MAC},
    {"CLASSE_TAB_EXT_B", "CLASSE-TAB-EXT", 1, 384, 160, 113, "CLASSE-TAB-EXT", 2, Testo, true, MAC},
    {"TAB_UT_B", "TAB-UT", 1, 384, 192, 113, "TAB-UT", 2, PercorsoFile, true, MAC},
    {"PREFORIESPLOSI_B", "PREFORIESPLOSI", 1, 384, 224, 113, "PREFORIESPLOSI", 2, Opzioni, true, MAC},
    {"INGOMBROMINPINZE_B", "INGOMBROMINPINZE", 1, 504, 32, 129, "INGOMBROMINPINZE", 3, Lista, true, MAC},
    {"SOGLIARIPOSIZCONCESOIA_B", "SogliaRiposizconCesoia", 1, 504, 64, 129, "SOGLIARIPOSIZCONCESOIA", 3, Lista, true, MAC},
    {"TIPOCESOIA_B", "TIPOCESOIA", 1, 504, 96, 129, "TIPOCESOIA", 4, Lista, true, MAC},
    {"ALTERNATIVETOOLS_B", "ALTERNATIVETOOLS", 1, 504, 128, 129, "ALTERNATIVETOOLS", 3, Opzioni, true, MAC},

    {"PC_B", "Piano di Contornatura", 2, 8, 32, 113, "PCBEGIN", 13, MatriceBlocco, false, TXT, true, "PCBEGIN"},
    {"TOPFILE_B", "TOPFILE", 2, 8, 64, 113, "TOPFILEBEGIN", 2, MatriceBloccoConRiga, false, TXT, true, "TOPFILEBEGIN"},
    {"TOPMAIN_B", "TOPMAIN", 2, 8, 96, 113, "TOPMAINBEGIN", 2, MatriceBloccoConRiga, false, TXT, true, "TOPMAINBEGIN"},
    {"TOPSUB_B", "TOPSUB", 2, 8, 128, 113, "TOPSUBBEGIN", 2, MatriceBloccoConRiga, false, TXT, true, "TOPSUBBEGIN"},
    {"BOTTOMFILE_B", "BOTTOMFILE", 2, 8, 160, 113, "BOTTOMFILEBEGIN", 2, MatriceBloccoConRiga, false, TXT, true, "BOTTOMFILEBEGIN"},
    {"BOTTOMMAIN_B", "BOTTOMMAIN", 2, 8, 192, 113, "BOTTOMMAINBEGIN", 2, MatriceBloccoConRiga, false, TXT, true, "BOTTOMMAINBEGIN"},
    {"BOTTOMSUB_B", "BOTTOMSUB", 2, 8, 224, 113, "BOTTOMSUBBEGIN", 2, MatriceBloccoConRiga, false, TXT, true, "BOTTOMSUBBEGIN"},
    {"FEEDRAPIDA_B", "FEEDRAPIDA", 2, 8, 248, 113, "FEEDRAPIDABEGIN", 4, MatriceBlocco, false, TXT, true, "FEEDRAPIDABEGIN"},
    {"UNITATEMPI_B", "UNITATEMPI", 2, 8, 272, 113, "UNITATEMPI", 2, Lista, false, TXT},
    {"PRECISION_B", "PRECISION", 2, 128, 32, 113, "PRECISION", 2, Lista, true, TXT},
    {"YNSTEP_B", "YNSTEP", 2, 128, 64, 113, "YNSTEP", 2, Opzioni, true, TXT},
    {"BLOCKSTEP_B", "BLOCKSTEP", 2, 128, 88, 113, "BLOCKSTEP", 2, Lista, true, TXT},
    {"BEGINSTEP_B", "BEGINSTEP", 2, 128, 112, 113, "BEGINSTEP", 2, Lista, true, TXT},
    {"SiNoSottoprogrammi_B", "SiNoSottoprogrammi", 2, 128, 144, 113, "SINOSOTTOPROGRAMMI", 3, Opzioni, true, TXT},
    {"INVERTXY_B", "INVERTXY", 2, 128, 176, 113, "INVERTXY", 2, Opzioni, true, TXT},
    {"INVERTKERF_B", "INVERTKERF", 2, 128, 200, 113, "INVERTKERF", 2, Opzioni, true, TXT},
    {"FlG2G3_B", "FlG2G3", 2, 128, 224, 113, "FLG2G3", 2, Opzioni, true, TXT},
    {"SPEZZACERCHIO_B", "SPEZZACERCHIO", 2, 128, 256, 113, "SPEZZACERCHIO", 2, Opzioni, true, TXT},
    {"PATHCN_B", "PATHCN", 2, 248, 32, 113, "PATHCN", 2, CartellaConBarra, true, TXT},
    {"FILEEXT_B", "FILEEXT", 2, 248, 56, 113, "FILEEXT", 2, Testo, true, TXT},
    {"PATHPIERCING_B", "PATHPIERCING", 2, 248, 88, 113, "PATHPIERCING", 2, CartellaConBarra, true, TXT},
    {"NUMPARTPROG_B", "NUMPARTPROG", 2, 248, 120, 113, "NUMPARTPROG", 2, Testo, true, TXT},
    {"FLAGSUBOT_B", "FLAGSUBOT", 2, 248, 152, 113, "FLAGSUBOT", 2, Opzioni, true, TXT},
    {"CHANNEL_B", "CHANNEL", 2, 248, 184, 113, "CHANNEL", 2, Opzioni, true, TXT},
    {"PREFORI_B", "PREFORI", 2, 248, 216, 113, "PREFORI", 2, Opzioni, true, TXT},
    {"ATTACCO_OPER500_B", "ATTACCO-OPER500", 2, 248, 248, 113, "ATTACCO-OPER500", 3, Lista, true, TXT},
    {"INGRESSOLINEARE_B", "INGRESSOLINEARE", 2, 368, 32, 121, "INGRESSOLINEARE", 6, Opzioni, true, TXT},
    {"PERC_INGRESSOLINEARE_B", "%INGRESSOLINEARE", 2, 368, 56, 121, "%INGRESSOLINEARE", 2, Lista, true, TXT},
    {"SETMULTITOOL_B", "SETMULTITOOL", 2, 368, 88, 121, "SETMULTITOOL", 5, MatriceRighe, true, TXT},
    {"RALLENTAMENTOENTI_B", "RallentamentoEnti", 2, 368, 120, 121, "RALLENTAMENTOENTI", 8, Lista, true, TXT},
    {"SHOWPARTPROGRAM_B", "ShowPartProgram", 2, 368, 152, 121, "SHOWPARTPROGRAM", 2, Opzioni, true, TXT},
    {"EDITORFILE_B", "EDITORFILE", 2, 368, 184, 121, "EDITORFILE", 2, PercorsoFile, true, TXT},
    {"FILEBMP_B", "FILEBMP", 2, 368, 216, 121, "FILEBMP", 2, PercorsoFile, true, TXT},
    {"CUSTOMPAR_B", "CUSTOMPAR", 2, 368, 248, 121, "CUSTOMPAR", 2, PercorsoFile, true, TXT},
    {"COMMENTI_B", "COMMENTI", 2, 496, 32, 113, "COMMENTI", 2, Lista, true, TXT},
    {"TUTTIPREF_B", "TUTTIPREF", 2, 496, 64, 113, "TUTTIPREF", 2, Opzioni, true, TXT},
};

// The blank buttons fill the last column of tab 2 below COMMENTI (top 32) and TUTTIPREF (top 64),
// one every 32 pixels from top 96 to 224. They are listed by position, so Command1 is the lowest,
// not the first.
constexpr PulsanteVuoto vuoti[] = {
    {"Command2", 496, 96}, {"Command3", 496, 128}, {"Command4", 496, 160},
    {"Command5", 496, 192}, {"Command1", 496, 224},
};
// clang-format on

} // namespace

// Both spans view arrays with static storage, so callers may keep them for the whole run; they
// follow the table order above.
std::span<const PulsanteParametro> PulsantiParametri() {
    return pulsanti;
}

std::span<const PulsanteVuoto> PulsantiVuoti() {
    return vuoti;
}

// A row with a suggerimento gives that name, otherwise its caption: PC_B gives "PCBEGIN" rather
// than "Piano di Contornatura", and TESTA_B gives "TESTA".
std::string NomeSuggerimento(const PulsanteParametro& pulsante) {
    return pulsante.suggerimento ? pulsante.suggerimento : pulsante.caption;
}

// The column is n / 8 and the row n % 8, with columns 112 pixels apart and rows 32 apart. Button
// 10 is column 1, row 2, so left is 8 + 112 = 120 and top is 32 + 64 = 96, with width 107 and
// height AltezzaPulsante. For n from 0 to NumeroPersonali - 1, the lefts are 8, 120, 232 and 344
// and the tops run from 32 to 256.
Rettangolo PosizionePersonale(int n) {
    return {8 + 112 * (n / 8), 32 + 32 * (n % 8), 107, AltezzaPulsante};
}

// The name sits under key NOMEPARAMETRO of section PARAMETRO + n; an empty result means button n
// is undefined.
std::string NomePersonale(int n, const std::string& fileImpostazioni) {
    return LeggiPersonale(n, "NOMEPARAMETRO", fileImpostazioni);
}

// The match may stand anywhere in the caption, but the cut always removes the first nine
// characters, the length of "CUSTOMPAR": "CUSTOMPARSPESSORE" gives "SPESSORE". A caption without
// the match is returned whole.
std::string NomeSuggerimentoPersonale(const std::string& caption) {
    return caption.find("CUSTOMPAR") != std::string::npos
               ? caption.substr(std::min<size_t>(9, caption.size()))
               : caption;
}
