#pragma once
// What the program knows about the names of each kind of file: the built-in catalogs and the
// guided form's buttons, looked up by name.
#include "catalog/Catalogo.h"
#include "machine/PulsantiMacchina.h"
#include "paramfile/TipiFile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cli {

// How a parameter stands in its file.
enum class Forma {
    Riga,     // one line
    Tabella,  // repeated lines, each a row
    Blocco,   // a begin line, rows, an end line
    Torretta, // the turret: a header line and the station lines it declares
};

// One name of one kind of file, with everything known about it.
struct Voce {
    std::string nome; // upper case
    Forma forma = Forma::Riga;
    const DefParametro* catalogo = nullptr;      // its catalog entry
    const PulsanteParametro* pulsante = nullptr; // its guided button
    std::string nomeInizio;                      // block: the begin name
    std::string nomeFine; // block: the end name; empty when any first field holding END ends it
    // Values of each row, as the value editor or the guided editor offers them; for a block
    // every field of a row counts. Empty when unknown.
    std::vector<int> valori;
    bool numerica = false; // the value editor takes digits only
    bool conosciuta() const { return catalogo || pulsante; }
};

class Cataloghi {
public:
    Cataloghi();

    // The catalog of a kind, in the order it is filled (entry 0 blank).
    const Catalogo& catalogo(FileParametri tipo) const { return kind(tipo).catalogo; }
    // What is known about a name (any case) in a kind of file; an unknown name gives a Voce
    // without catalog entry nor button, shaped as one line.
    Voce voce(FileParametri tipo, std::string_view nome) const;
    // The kinds whose catalog holds the name.
    std::vector<FileParametri> catalogiCon(std::string_view nome) const;
    // The known name of that kind nearest to the given one, when one is near enough to be a
    // likely slip; empty otherwise.
    std::string vicino(FileParametri tipo, std::string_view nome) const;

private:
    struct Kind {
        Catalogo catalogo;
        std::unordered_map<std::string, int> indice;                        // name -> entry
        std::unordered_map<std::string, const PulsanteParametro*> pulsanti; // name -> button
        std::vector<std::string> nomi; // every known name, for the nearest one
    };
    const Kind& kind(FileParametri tipo) const { return kinds_[static_cast<size_t>(tipo)]; }
    std::array<Kind, 3> kinds_;
};

// The kind of file named by a --file option: "mac", "txt" or "ini", any case.
std::optional<FileParametri> tipoDaNome(std::string_view nome);
// "mac", "txt" or "ini".
const char* nomeTipo(FileParametri tipo);

} // namespace cli
