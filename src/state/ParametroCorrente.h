#pragma once
// The request a guided button hands to the typed editors: which parameter, how its rows look,
// which editor, and whether the editor asked for the parameter to be written back.
#include <optional>
#include <string>
#include <vector>

// Editor kinds: below 10 single-line parameters, 10 and above multi-line ones.
namespace tipo_editor {
constexpr int Opzioni = 0;
constexpr int Lista = 1;
constexpr int Testo = 2;
constexpr int CartellaSenzaBarra = 3;
constexpr int CartellaConBarra = 4;
constexpr int NomeFile = 5;
constexpr int PercorsoFile = 6;
constexpr int MatriceRighe = 10;
constexpr int MatriceBlocco = 11;
constexpr int MatriceBloccoConRiga = 12;
constexpr int Nessuno = 13;
constexpr int MatriceTorretta = 20;
constexpr int Torretta = 21;
} // namespace tipo_editor

struct ParametroCorrente {
    // The key that begins the parameter's lines; upper-cased before reading.
    std::string Nome;
    // Rows the editor holds: 0 absent or deleted, 1 for single-line kinds, else the lines
    // (for the turret, the station rows, plus one for the header after SALVA).
    // Counts are plain ints: a parameter of any length is held whole.
    int Righe = 0;
    // Righe as found when the file was read (the turret write-back needs it).
    int RigheLette = 0;
    // Fields per row, key included; for the option editor the number of options.
    int NumCampi = 0;
    int TipoEditor = 0;
    // Field 0 of every row is the parameter name and is not shown for editing.
    bool ChiaveNascosta = false;
    // Set by an editor's SALVA; the write-back runs only then.
    bool DaSalvare = false;
    // The write-back does not carry the old lines' trailing comments over (turret).
    bool SenzaCommento = false;
    // The parameter's lines as the editor was given them; the write-back refuses when the file
    // holds other lines for the parameter by then. Nothing when unknown.
    std::optional<std::vector<std::string>> LineeLette;
};
